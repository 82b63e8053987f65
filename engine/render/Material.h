#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

/// A shader choice with properties by name: colours ("_Color", "_TintColor", "_EmissionColor"), floats
/// ("_Blend", "_Saturation", "_EmissionPower", "_EffectAmount") and textures ("_MainTex") with offset and scale.
/// Shaders: "Standard" (lit, shadows, fog), "Unlit", "Transparent", "Particles/Additive",
/// "Particles/Alpha Blended", "Text", "Sprite". Materials are shared by default; Renderer::material() makes
/// a renderer's own copy.
class Material : public Asset {
public:
    static constexpr const char* kAssetType = "Material";
    explicit Material(std::string shader = "Standard");
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& shader() const { return shader_; }
    /// Also resets the render queue to the shader's own.
    void SetShader(const std::string& shader);

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    void SetColor(std::string_view name, const Color& c);
    /// A property never set gives its default (white "_Color", black "_EmissionColor", grey "_TintColor").
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
    /// Set on this material, or one the shaders know.
    bool HasProperty(std::string_view name) const;

    /// Below 2500 draws opaque, front to back; from 2500 blended, back to front.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int q) { renderQueue_ = q; }
    bool isTransparent() const { return renderQueue_ >= 2500; }

    std::uint64_t id() const { return id_; }
    /// Bumped by every property change.
    unsigned version() const { return version_; }

private:
    struct ColorProp { std::string name; Color value; };
    struct FloatProp { std::string name; float value; };
    struct TextureProp { std::string name; std::shared_ptr<Texture> texture; Vector2 offset{0, 0}; Vector2 scale{1, 1}; };
    TextureProp* findTexture(std::string_view name);
    const TextureProp* findTexture(std::string_view name) const;
    TextureProp& textureSlot(std::string_view name);
    static std::uint64_t nextId();

    std::string name_;
    std::string shader_;
    int renderQueue_ = 2000;
    std::vector<ColorProp> colors_;
    std::vector<FloatProp> floats_;
    std::vector<TextureProp> textures_;
    std::uint64_t id_ = nextId();
    unsigned version_ = 1;
};

}  // namespace engine
