#pragma once
#include <memory>
#include <string>

namespace engine {

class Texture2D;

/// Pictures of the game view: every screen camera, at the screen's size times a whole multiplier.
class ScreenCapture {
public:
    /// Writes a PNG at the end of this frame's rendering. Failures are logged.
    static void CaptureScreenshot(const std::string& path, int sizeMultiplier = 1);
    /// Renders the game view now into a new RGB picture.
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture(int sizeMultiplier = 1);

    /// Whether the last written screenshot reached its file.
    static bool lastCaptureSucceeded();

    /// Used by the render module after the cameras have drawn.
    static void ProcessPending();
};

}  // namespace engine
