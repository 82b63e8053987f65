// A hidden window's OpenGL context with the render and UI modules drawing through it, for tests that look at
// pixels; and the few ways those tests read a picture.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Color32.h"
#include "engine/platform/PngImage.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/gl/UiGlRenderer.h"

namespace gl_picture {

class GlPicture {
public:
    /// Opens the window and adds the modules to `engine`; `ok()` is false (with `error()`) without a display.
    /// `drawEveryFrame` off leaves the screen's 3D pass out (pictures taken on demand are drawn in full).
    explicit GlPicture(engine::Engine& engine, int width = 320, int height = 180, bool drawEveryFrame = true)
        : engine_(engine), screenWidth_(engine::Screen::width()), screenHeight_(engine::Screen::height()) {
        engine::WindowOptions o;
        o.hidden = true;
        o.width = width;
        o.height = height;
        window_ = engine::Window::Create(o, &error_);
        if (!window_) return;
        backend_ = std::make_unique<engine::GlRenderBackend>([this] { window_->SwapBuffers(); });
        render_ = std::make_unique<engine::RenderModule>(*backend_);
        render_->SetDrawLists(drawEveryFrame);
        ui_ = std::make_unique<engine::UiModule>(std::make_unique<engine::UiGlRenderer>());
        engine_.AddModule(window_.get());
        engine_.AddModule(render_.get());
        engine_.AddModule(ui_.get());
    }
    ~GlPicture() {
        if (!window_) return;
        engine_.RemoveModule(ui_.get());
        engine_.RemoveModule(render_.get());
        engine_.RemoveModule(window_.get());
        ui_.reset();
        render_.reset();
        engine::RenderBackend::SetCurrent(nullptr);
        backend_.reset();
        window_.reset();
        engine::Screen::SetSize(screenWidth_, screenHeight_);  // the window made the screen its own size
    }
    GlPicture(const GlPicture&) = delete;
    GlPicture& operator=(const GlPicture&) = delete;

    bool ok() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }
    engine::UiModule& ui() { return *ui_; }
    engine::RenderModule& render() { return *render_; }

private:
    engine::Engine& engine_;
    int screenWidth_, screenHeight_;
    std::string error_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::GlRenderBackend> backend_;
    std::unique_ptr<engine::RenderModule> render_;
    std::unique_ptr<engine::UiModule> ui_;
};

/// A rectangle of a picture in pixels from its top left, as one looks at the PNG file.
struct Area {
    int x0, y0, x1, y1;
};

inline engine::Color32 At(const engine::PngImage& img, int x, int yFromTop) {
    const std::uint8_t* p = img.pixels.data() + (static_cast<size_t>(yFromTop) * img.width + x) * img.channels;
    return engine::Color32(p[0], p[1], p[2]);
}

/// Pixels of the area whose brightness (the mean of the channels) is at least `threshold`.
inline int BrightPixels(const engine::PngImage& img, const Area& a, int threshold = 200) {
    int n = 0;
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) {
            engine::Color32 c = At(img, x, y);
            n += (c.r + c.g + c.b) / 3 >= threshold ? 1 : 0;
        }
    return n;
}

/// Pixels of the area that differ from `colour` by more than `tolerance` in some channel.
inline int PixelsOtherThan(const engine::PngImage& img, const Area& a, engine::Color32 colour, int tolerance = 12) {
    int n = 0;
    auto off = [tolerance](int p, int q) { return p - q > tolerance || q - p > tolerance; };
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) {
            engine::Color32 c = At(img, x, y);
            n += off(c.r, colour.r) || off(c.g, colour.g) || off(c.b, colour.b) ? 1 : 0;
        }
    return n;
}

/// The picture as a PNG would hold it (rows from the top).
inline engine::PngImage ImageOf(const engine::Texture2D& texture) {
    engine::PngImage img;
    img.width = texture.width();
    img.height = texture.height();
    img.channels = 3;
    img.pixels = texture.GetRawTopDown();
    return img;
}

}  // namespace gl_picture
