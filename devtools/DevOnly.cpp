/*
 * Lets a tool run in developer mode only; each refused call logs its own warning.
 */
#include "devtools/DevOnly.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/sdk/console/DebugConsole.h"

namespace velmora {

bool DevOnly::allowed(std::string_view tool) {
    if (engine::sdk::DebugConsole::devMode()) return true;
    engine::Log::Warning(std::string(tool) + " needs --dev");
    return false;
}

}  // namespace velmora
