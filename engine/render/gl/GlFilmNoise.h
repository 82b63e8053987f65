#pragma once
#include "engine/render/gl/GlProgram.h"

namespace engine {

struct FilmNoise;
struct RenderView;

/// Draws the old-film look over a camera's pixel rectangle: copies what is there into a texture of its own and
/// draws it back through the film program, a band of rows at a time so the copy holds only one band. Needs the
/// backend's current context; the target is bound already.
class GlFilmNoise {
public:
    /// Throws std::runtime_error when the program cannot be built.
    GlFilmNoise();
    ~GlFilmNoise();
    GlFilmNoise(const GlFilmNoise&) = delete;
    GlFilmNoise& operator=(const GlFilmNoise&) = delete;

    void Draw(const RenderView& view, const FilmNoise& noise);

    /// How many bands a picture is drawn in.
    static constexpr int kBands = 4;

private:
    GlProgram program_;
    unsigned vao_ = 0, copy_ = 0;
    int copyWidth_ = 0, copyHeight_ = 0;
};

}  // namespace engine
