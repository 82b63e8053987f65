/*
 * Reads, writes and deletes whole text files, with writes handed to the process-wide queue instead
 * of going straight to disk. Load and FileExist empty that queue before they look at the file
 * system, so a save followed at once by a load sees the new text. The class keeps no state of its
 * own; the file name is the one link between calls.
 */
#include "data/JSONSaver.h"

#include <exception>

#include "data/DataServices.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/FileWriteQueue.h"

void JSONSaver::Save(const std::string& text, const std::string& fileName) {
    try {
        engine::FileWriteQueue::Global().WriteNow(fileName, text);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Failed to save. Reason: ") + e.what());
        // The caller has to learn that the text was not stored, unlike in SaveAsync, where a
        // failure ends in the log.
        throw;
    }
}

void JSONSaver::SaveAsync(const std::string& text, const std::string& fileName) {
    engine::FileWriteQueue::Global().Enqueue(fileName, text, [](bool ok, const std::string& error) {
        if (!ok) engine::Log::Warning("Failed to save. Reason: " + error);
    });
}

std::optional<std::string> JSONSaver::Load(const std::string& fileName) {
    // A write still queued is part of the file as the game knows it.
    engine::FileWriteQueue::Global().Flush();
    const bool exists = engine::FileSystem::Exists(fileName);
    // The assert reports the missing file but does not replace the check below, which gives the
    // caller the empty result.
    velmora::DataServices::Assert(exists, "JSON::Load", "file not exist");
    if (!exists) return std::nullopt;
    try {
        return engine::FileSystem::ReadAllText(fileName, kMaxFileBytes);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Failed to load. Reason: ") + e.what());
        throw;
    }
}

std::optional<std::string> JSONSaver::LoadFromAssets(const std::string& name) {
    auto asset = engine::Resources::Load<engine::TextAsset>(name);
    if (!asset) return std::nullopt;
    return asset->text();
}

bool JSONSaver::FileExist(const std::string& fileName) {
    engine::FileWriteQueue::Global().Flush();
    return engine::FileSystem::Exists(fileName);
}

void JSONSaver::Delete(const std::string& fileName) {
    if (!engine::FileSystem::Exists(fileName)) return;
    // A queued background write must not bring the file back after it was deleted.
    engine::FileWriteQueue::Global().Flush();
    engine::FileSystem::Delete(fileName);
    engine::Log::Info("|||||| PLAYER DATA CLEARED: " + fileName + " |||||||");
}
