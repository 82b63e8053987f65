/*
 * Keeps a pointer to the installed backend without owning it; current uses a static null backend
 * before installation and after that backend's destruction.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/null/NullRenderBackend.h"

namespace engine {

namespace {
RenderBackend* g_backend = nullptr;
}

RenderBackend::~RenderBackend() {
    if (g_backend == this) g_backend = nullptr;
}

RenderBackend& RenderBackend::current() {
    if (g_backend) return *g_backend;
    static NullRenderBackend fallback;
    return fallback;
}

void RenderBackend::SetCurrent(RenderBackend* backend) { g_backend = backend; }

}  // namespace engine
