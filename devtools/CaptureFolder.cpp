/*
 * Picks a free folder name by probing the disk; a probe that fails counts as free.
 */
#include "devtools/CaptureFolder.h"

#include <filesystem>
#include <system_error>

namespace velmora {

std::string CaptureFolder::Choose(const std::string& base) {
    std::error_code ec;
    std::string name = base;
    for (int n = 1; std::filesystem::exists(name, ec); ++n) name = base + "_" + std::to_string(n);
    return name;
}

}  // namespace velmora
