#pragma once
#include <string>

namespace velmora {

/// The output folder of a capture: the base name, or the first of base + "_1", "_2", … not taken yet.
/// Relative to the working folder, like every capture path.
class CaptureFolder {
public:
    static std::string Choose(const std::string& base);
};

}  // namespace velmora
