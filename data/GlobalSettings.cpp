/*
 * Builds the save path once and keeps it, and registers the settings component without fields.
 */
#include "data/GlobalSettings.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/platform/Application.h"

const std::string& GlobalSettings::File_save() {
    static const std::string path = engine::Application::persistentDataPath() + "/data";
    return path;
}

ENGINE_REGISTER_COMPONENT(GlobalSettings) {}
