#include "engine/render/RenderContent.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/content/ComponentRegistration.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NoiseAndScratches.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Gives an asset its short name: "cars/red/body" becomes "body", and a path without a slash is
// returned whole.
std::string lastSegment(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Takes a colour as HTML text or as an array of 3 or 4 numbers and throws for anything else. The
// key only serves the error message.
Color readColor(const nlohmann::ordered_json& j, const std::string& key) {
    Color c;
    if (j.is_string()) {
        if (!Color::TryParseHtmlString(j.get<std::string>(), c)) throw std::runtime_error("colour '" + key + "' is not #RRGGBB[AA]");
        return c;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Array numbers go in as they are, without scaling from 0..255. With three of them, alpha
        // keeps the value a default Color has.
        for (size_t i = 0; i < j.size(); ++i) c[static_cast<int>(i)] = j[i].get<float>();
        return c;
    }
    throw std::runtime_error("colour '" + key + "' is neither text nor 3 or 4 numbers");
}

// The length is checked here; an element that isn't a number makes get<float> throw, which the
// caller's catch handles as well.
Vector2 readVector2(const nlohmann::ordered_json& j, const std::string& key) {
    if (!j.is_array() || j.size() != 2) throw std::runtime_error("'" + key + "' is not 2 numbers");
    return {j[0].get<float>(), j[1].get<float>()};
}

// Builds a material from JSON in which each key is optional. The file is opened by `file`, while
// the name comes from `path`. An error in one entry drops the whole material, not just that entry.
std::shared_ptr<Asset> loadMaterial(const std::string& file, const std::string& path) {
    try {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        auto j = Json::ParseObject(ss.str());
        // Without a "shader" key the material uses Standard.
        auto m = std::make_shared<Material>(j.value("shader", std::string("Standard")));
        m->SetName(lastSegment(path));
        if (j.contains("renderQueue")) m->SetRenderQueue(j["renderQueue"].get<int>());
        if (j.contains("colors"))
            for (auto& [k, v] : j["colors"].items()) m->SetColor(k, readColor(v, k));
        if (j.contains("floats"))
            for (auto& [k, v] : j["floats"].items()) m->SetFloat(k, v.get<float>());
        if (j.contains("textures"))
            for (auto& [k, v] : j["textures"].items()) {
                // Texture, offset and scale are independent, so an entry may move or tile a slot
                // without naming a texture.
                if (v.contains("texture")) {
                    std::string texPath = v["texture"].get<std::string>();
                    // Goes back into Resources while this loader is still running, so loading a
                    // material can load textures too.
                    auto tex = Resources::Load<Texture2D>(texPath);
                    // A texture that can't be found fails the material instead of leaving the slot
                    // empty.
                    if (!tex) throw std::runtime_error("texture '" + texPath + "' of '" + k + "' does not exist");
                    m->SetTexture(k, tex);
                }
                if (v.contains("offset")) m->SetTextureOffset(k, readVector2(v["offset"], k + ".offset"));
                if (v.contains("scale")) m->SetTextureScale(k, readVector2(v["scale"], k + ".scale"));
            }
        return m;
    } catch (const std::exception& e) {
        // Catches the readers' runtime errors and the JSON library's own exceptions alike, as both
        // derive from std::exception.
        Log::Error("Material '" + file + "' couldn't be loaded: " + e.what());
        return nullptr;
    }
}

// Reads an array of number tuples into vectors or colours. T has to be indexable up to `width`, so
// a new use must pass a width that fits its type. A missing key gives an empty array, which is how
// the optional mesh data may be left out.
template <class T>
std::vector<T> readArray(const nlohmann::ordered_json& j, const char* key, int width) {
    std::vector<T> out;
    if (!j.contains(key)) return out;
    for (auto& e : j[key]) {
        // One entry of the wrong length rejects the whole array: with width 3, [1, 2] throws.
        if (!e.is_array() || static_cast<int>(e.size()) != width)
            throw std::runtime_error(std::string("'") + key + "' entries need " + std::to_string(width) + " numbers");
        T v;
        for (int i = 0; i < width; ++i) v[i] = e[i].get<float>();
        out.push_back(v);
    }
    return out;
}

// Builds a mesh either from a named primitive or from the arrays in the file. When "primitive" is
// present, the array keys are not looked at.
std::shared_ptr<Asset> loadMesh(const std::string& file, const std::string& path) {
    try {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        auto j = Json::ParseObject(ss.str());
        std::shared_ptr<Mesh> m;
        if (j.contains("primitive")) {
            const std::string p = j["primitive"].get<std::string>();
            // The names are matched exactly, so "cube" ends in the error below. A new
            // PrimitiveType needs an entry here before files can name it.
            const std::pair<const char*, PrimitiveType> kinds[] = {{"Cube", PrimitiveType::Cube}, {"Sphere", PrimitiveType::Sphere},
                                                                   {"Plane", PrimitiveType::Plane}, {"Quad", PrimitiveType::Quad},
                                                                   {"Cylinder", PrimitiveType::Cylinder}};
            for (auto& [name, type] : kinds)
                if (p == name) m = Mesh::CreatePrimitive(type);
            if (!m) throw std::runtime_error("unknown primitive '" + p + "'");
        } else {
            m = std::make_shared<Mesh>();
            // Vertices go first: the count below and the index check in SetTriangles both depend
            // on them.
            m->SetVertices(readArray<Vector3>(j, "vertices", 3));
            auto normals = readArray<Vector3>(j, "normals", 3);
            auto uv = readArray<Vector2>(j, "uv", 2);
            auto colors = readArray<Color>(j, "colors", 4);
            // An optional array is either empty or as long as the vertices. For 4 vertices, 3
            // normals throw, while no normals at all pass.
            const size_t n = m->vertices().size();
            if ((!normals.empty() && normals.size() != n) || (!uv.empty() && uv.size() != n) || (!colors.empty() && colors.size() != n))
                throw std::runtime_error("normals, uv and colors need one entry per vertex");
            m->SetNormals(std::move(normals));
            m->SetUVs(std::move(uv));
            m->SetColors(std::move(colors));
            // An index outside the vertices throws std::out_of_range, which the catch below turns
            // into a logged failure: with 4 vertices, 3 is the highest index allowed.
            m->SetTriangles(j.value("triangles", std::vector<int>{}));
            // Comes after the triangles, so the faces are there to derive normals from. Normals
            // given in the file are kept.
            if (m->normals().empty()) m->RecalculateNormals();
        }
        m->SetName(lastSegment(path));
        return m;
    } catch (const std::exception& e) {
        Log::Error("Mesh '" + file + "' couldn't be loaded: " + e.what());
        return nullptr;
    }
}

}  // namespace

// The fields that MeshRenderer, ParticleSystem and TextMesh take over through
// type.base<Renderer>(). Materials are bound straight to the member, the shadow flags to their
// setters.
ENGINE_REGISTER_COMPONENT_AS(Renderer, "Renderer") {
    type.field("materials", &Renderer::materials_)
        .field("castShadows", &Renderer::SetCastShadows)
        .field("receiveShadows", &Renderer::SetReceiveShadows);
}

// The field is called "mesh" but goes to SetSharedMesh, so filters given the same mesh share it
// until one asks for its own copy.
ENGINE_REGISTER_COMPONENT(MeshFilter) { type.field("mesh", &MeshFilter::SetSharedMesh); }

ENGINE_REGISTER_COMPONENT(MeshRenderer) { type.base<Renderer>(); }

// Bound to setters throughout, so code that a setter runs on a change also runs for registered
// values.
ENGINE_REGISTER_COMPONENT(Camera) {
    type.field("fieldOfView", &Camera::SetFieldOfView)
        .field("nearClipPlane", &Camera::SetNearClipPlane)
        .field("farClipPlane", &Camera::SetFarClipPlane)
        .field("orthographic", &Camera::SetOrthographic)
        .field("orthographicSize", &Camera::SetOrthographicSize)
        .field("depth", &Camera::SetDepth)
        .field("clearFlags", &Camera::SetClearFlags)
        .field("backgroundColor", &Camera::SetBackgroundColor)
        .field("cullingMask", &Camera::SetCullingMask);
}

// Plain members with no check here. FrameAt limits most of them when it builds a film frame: a
// grainIntensity of 2 counts as 1, and a filmFramesPerSecond of 0 as 1.
ENGINE_REGISTER_COMPONENT(NoiseAndScratches) {
    type.field("grainIntensity", &NoiseAndScratches::grainIntensity)
        .field("grainSize", &NoiseAndScratches::grainSize)
        .field("scratchIntensity", &NoiseAndScratches::scratchIntensity)
        .field("scratchCount", &NoiseAndScratches::scratchCount)
        .field("filmFramesPerSecond", &NoiseAndScratches::filmFramesPerSecond)
        .field("flicker", &NoiseAndScratches::flicker)
        .field("vignette", &NoiseAndScratches::vignette)
        .field("monochrome", &NoiseAndScratches::monochrome)
        .field("sepia", &NoiseAndScratches::sepia);
}

ENGINE_REGISTER_COMPONENT(Light) {
    type.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows)
        .field("shadowStrength", &Light::shadowStrength)
        .field("shadowBias", &Light::shadowBias)
        .field("cullingMask", &Light::cullingMask);
}

using ParticleBurst = ParticleSystem::Burst;
// The "bursts" field below is a vector of this struct, so the struct needs its own registration.
// The alias gives it a plain name, which Register uses again to link it.
ENGINE_REGISTER_STRUCT(ParticleBurst) { type.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count); }

// The start values, shapeRadius and maxParticles are read when a particle is born, so a change
// affects later particles only. The values endSizeMultiplier and fadeOut are read while drawing
// and change living ones too. With playOnAwake, bursts at time 0 must be set before OnEnable,
// where Play fires them.
ENGINE_REGISTER_COMPONENT(ParticleSystem) {
    type.base<Renderer>()
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("bursts", &ParticleSystem::bursts)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("endSizeMultiplier", &ParticleSystem::endSizeMultiplier)
        .field("fadeOut", &ParticleSystem::fadeOut);
}

ENGINE_REGISTER_COMPONENT(SceneRenderSettings) {
    type.field("fog", &SceneRenderSettings::fog)
        .field("fogMode", &SceneRenderSettings::fogMode)
        .field("fogColor", &SceneRenderSettings::fogColor)
        .field("fogDensity", &SceneRenderSettings::fogDensity)
        .field("fogStartDistance", &SceneRenderSettings::fogStartDistance)
        .field("fogEndDistance", &SceneRenderSettings::fogEndDistance)
        .field("ambientLight", &SceneRenderSettings::ambientLight);
}

// Text has the renderer's materials and shadow flags besides its own fields, which all go through
// setters.
ENGINE_REGISTER_COMPONENT(TextMesh) {
    type.base<Renderer>()
        .field("text", &TextMesh::SetText)
        .field("color", &TextMesh::SetColor)
        .field("fontSize", &TextMesh::SetFontSize)
        .field("characterSize", &TextMesh::SetCharacterSize)
        .field("anchor", &TextMesh::SetAnchor)
        .field("alignment", &TextMesh::SetAlignment)
        .field("lineSpacing", &TextMesh::SetLineSpacing);
}

// Has to run before assets of these three types can be loaded through the loaders below.
void RenderContent::Register() {
    Resources::RegisterLoader(Texture2D::kAssetType, {".png"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<Asset> {
        auto t = Texture2D::LoadFromFile(file);
        // LoadFromFile reports failure as null, so the message is logged here, without a reason.
        if (!t) {
            Log::Error("Texture '" + file + "' couldn't be loaded.");
            return nullptr;
        }
        t->SetName(lastSegment(path));
        return t;
    });
    // Materials and meshes both end in .json, so the longer suffix is what tells them apart.
    Resources::RegisterLoader(Material::kAssetType, {".material.json"}, loadMaterial);
    Resources::RegisterLoader(Mesh::kAssetType, {".mesh.json"}, loadMesh);
    // A material that does not load draws in magenta, the colour every artist reads as "missing".
    Resources::RegisterStandIn(Material::kAssetType, [] {
        auto m = std::make_shared<Material>("Standard");
        m->SetName("Missing Material");
        m->SetColor(Color(1.0f, 0.0f, 1.0f, 1.0f));
        return m;
    });
    // Each type registered above has its line here; keep the two in step when adding a component
    // or struct.
    ENGINE_LINK_STRUCT(ParticleBurst);
    ENGINE_LINK_COMPONENT(Renderer);
    ENGINE_LINK_COMPONENT(MeshFilter);
    ENGINE_LINK_COMPONENT(MeshRenderer);
    ENGINE_LINK_COMPONENT(Camera);
    ENGINE_LINK_COMPONENT(NoiseAndScratches);
    ENGINE_LINK_COMPONENT(Light);
    ENGINE_LINK_COMPONENT(ParticleSystem);
    ENGINE_LINK_COMPONENT(TextMesh);
    ENGINE_LINK_COMPONENT(SceneRenderSettings);
}

}  // namespace engine
