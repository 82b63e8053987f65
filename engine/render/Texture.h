/*
 * Common state of sampled pictures and render targets: size, sampling modes, an identity and the
 * device object. Changes on the CPU side raise a version number, which tells the backend that its
 * uploaded copy is out of date.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/render/GpuResource.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

/// Base of pictures a material can sample: plain textures and render targets.
class Texture : public Asset {
public:
    Texture() = default;
    // Not copyable: the device object has a single owner and the id must name one texture.
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() override = default;

    const std::string& name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int width() const { return width_; }
    int height() const { return height_; }

    FilterMode filterMode() const { return filterMode_; }
    // Sampling modes count as a change too, even when the same value is set again.
    void SetFilterMode(FilterMode m) { filterMode_ = m; ++version_; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode m) { wrapMode_ = m; ++version_; }

    /// Bumped whenever the backend has to upload again.
    unsigned version() const { return version_; }
    std::uint64_t id() const { return id_; }

    std::unique_ptr<GpuResource> gpu;
    // Starts at 0 while version_ starts at 1, so a new texture already differs.
    unsigned gpuVersion = 0;

protected:
    static std::uint64_t nextId();
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    unsigned version_ = 1;
    std::uint64_t id_ = nextId();
};

}  // namespace engine
