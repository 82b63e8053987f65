#pragma once
#include <string>

namespace engine {
class Texture2D;
}

namespace velmora {

/// The one picture file handed to the share sheet: "ShareScreenShot.png" in the data folder, replaced on every
/// share.
class ShareScreenShot {
public:
    static constexpr const char* kFileName = "ShareScreenShot.png";

    /// The data folder + "/ShareScreenShot.png".
    static std::string path();
    /// Encodes the picture as PNG and writes it (create or overwrite). Returns the path, or empty with an error
    /// logged when the file cannot be written.
    static std::string Write(const engine::Texture2D& texture);
};

}  // namespace velmora
