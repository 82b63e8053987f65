/*
 * Stores a material's properties by name in separate lists for colours, floats and textures,
 * searched from the front. Setters overwrite an entry or append one and bump version_, while
 * getters fall back to defaults without adding anything. The shader name picks the render queue,
 * which in turn decides whether the material counts as transparent.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {

namespace {
// Any other name, including an unknown one, gets 3000 and so falls on the blended side of the 2500
// limit.
int queueOf(const std::string& shader) {
    if (shader == "Standard" || shader == "Unlit") return 2000;
    return 3000;
}
bool knownProperty(std::string_view n) {
    for (const char* k : {"_Color", "_TintColor", "_EmissionColor", "_Blend", "_Saturation", "_EmissionPower",
                          "_EffectAmount", "_MainTex"})
        if (n == k) return true;
    return false;
}
}  // namespace

// Ids start at 1, and the atomic counter keeps them distinct when materials are made on several
// threads.
std::uint64_t Material::nextId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Reads shader_, not the parameter, which has been moved from by then. This depends on shader_
// being declared before renderQueue_.
Material::Material(std::string shader) : shader_(std::move(shader)), renderQueue_(queueOf(shader_)) {}

// id_ and version_ are left to their initialisers, so a copy has an id of its own and starts at
// version 1. Textures are shared with the source, not duplicated.
Material::Material(const Material& other)
    : Asset(), name_(other.name_), shader_(other.shader_), renderQueue_(other.renderQueue_), colors_(other.colors_),
      floats_(other.floats_), textures_(other.textures_) {}

void Material::SetShader(const std::string& shader) {
    shader_ = shader;
    renderQueue_ = queueOf(shader_);
    ++version_;
}

void Material::SetColor(std::string_view name, const Color& c) {
    // Bumped even when the new value equals the old one.
    ++version_;
    for (auto& p : colors_)
        if (p.name == name) {
            p.value = c;
            return;
        }
    colors_.push_back({std::string(name), c});
}

Color Material::GetColor(std::string_view name) const {
    for (auto& p : colors_)
        if (p.name == name) return p.value;
    if (name == "_Color") return Color::white;
    if (name == "_TintColor") return Color(0.5f, 0.5f, 0.5f, 0.5f);
    return Color::black;
}

void Material::SetFloat(std::string_view name, float v) {
    ++version_;
    for (auto& p : floats_)
        if (p.name == name) {
            p.value = v;
            return;
        }
    floats_.push_back({std::string(name), v});
}

float Material::GetFloat(std::string_view name) const {
    for (auto& p : floats_)
        if (p.name == name) return p.value;
    if (name == "_Saturation" || name == "_EmissionPower") return 1.0f;
    return 0.0f;
}

Material::TextureProp* Material::findTexture(std::string_view name) {
    for (auto& p : textures_)
        if (p.name == name) return &p;
    return nullptr;
}
const Material::TextureProp* Material::findTexture(std::string_view name) const {
    for (auto& p : textures_)
        if (p.name == name) return &p;
    return nullptr;
}
// Finds the entry or adds one with no texture, offset (0, 0) and scale (1, 1), so offset and scale
// can be set before the texture. The reference is good only until the next entry is added, since
// the vector may move its contents.
Material::TextureProp& Material::textureSlot(std::string_view name) {
    ++version_;
    if (auto* p = findTexture(name)) return *p;
    textures_.push_back({std::string(name), nullptr});
    return textures_.back();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> t) { textureSlot(name).texture = std::move(t); }
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto* p = findTexture(name);
    // Null means either no entry or one made only by setting an offset or scale.
    return p ? p->texture : nullptr;
}
void Material::SetTextureOffset(std::string_view name, const Vector2& offset) { textureSlot(name).offset = offset; }
Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto* p = findTexture(name);
    return p ? p->offset : Vector2(0, 0);
}
void Material::SetTextureScale(std::string_view name, const Vector2& scale) { textureSlot(name).scale = scale; }
Vector2 Material::GetTextureScale(std::string_view name) const {
    auto* p = findTexture(name);
    return p ? p->scale : Vector2(1, 1);
}

// True for the known names even when nothing was set, so it does not promise that GetTexture
// returns a texture.
bool Material::HasProperty(std::string_view name) const {
    if (knownProperty(name)) return true;
    for (auto& p : colors_)
        if (p.name == name) return true;
    for (auto& p : floats_)
        if (p.name == name) return true;
    return findTexture(name) != nullptr;
}

}  // namespace engine
