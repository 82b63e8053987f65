/*
 * Connects audio files and components to the content system, with loaders that turn a failure into
 * a logged error and a null asset, so that one bad file does not throw into the code that asked
 * for it.
 */
#include "engine/audio/AudioContent.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The resource path goes unused because LoadWav names the clip after the file itself.
std::shared_ptr<Asset> loadClip(const std::string& file, const std::string&) {
    try {
        return AudioClip::LoadWav(file);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

std::shared_ptr<Asset> loadMixer(const std::string& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read mixer '" + file + "'.");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // The mixer gets the resource path, whereas the errors about opening it name the file.
        return AudioMixer::FromJson(text.str(), path);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

}  // namespace

void AudioContent::Register() {
    Resources::RegisterLoader(AudioClip::kAssetType, {".wav"}, loadClip);
    Resources::RegisterLoader(AudioMixer::kAssetType, {".mixer.json"}, loadMixer);
    ENGINE_LINK_COMPONENT(AudioSource);
    ENGINE_LINK_COMPONENT(AudioListener);
}

}  // namespace engine
