#include "data/GlobalSettings.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/RunState.h"
#include "engine/platform/Application.h"

namespace {
struct RunValues {
    std::string savePath;
};
}  // namespace

const std::string& GlobalSettings::File_save() {
    // Fixed for the run; a later run in the same process may have another data folder.
    std::string& path = engine::RunState::Part<RunValues>().savePath;
    if (path.empty()) path = engine::Application::persistentDataPath() + "/data";
    return path;
}

namespace velmora {

ENGINE_REGISTER_COMPONENT(GlobalSettings) {}

}  // namespace velmora
