/*
 * Builds a test scene out of scaled cubes: ground, road, kerbs and six cars, with one camera and
 * one directional light. Register() only hands build to the SceneManager under kName. All boxes
 * use the same cube mesh and share materials where they can, which lets the render queue batch
 * them; glass and tyre serve every car, while each car makes its own paint and trim.
 */
#include "engine/render/RenderTestScene.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

std::shared_ptr<Material> lit(const char* name, const Color& c) {
    auto m = std::make_shared<Material>("Standard");
    m->SetName(name);
    m->SetColor(c);
    return m;
}

// The position is relative to the parent, and the size goes in as local scale, so boxes of any
// shape still share one mesh.
GameObject* box(const char* name, Transform* parent, const Vector3& pos, const Vector3& size,
                const std::shared_ptr<Material>& material) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(size);
    go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(PrimitiveType::Cube));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// A chassis of 8 × 15 × 2 cubes and a cabin of 6 × 5 × 2: 300 cubes in four materials.
void car(Transform* parent, const Vector3& at, const Color& paint, const std::shared_ptr<Material>& glass,
         const std::shared_ptr<Material>& tyre) {
    GameObject* root = GameObject::Create("Car", parent);
    root->transform()->SetLocalPosition(at);
    auto body = lit("Paint", paint);
    auto dark = lit("Trim", Color(paint.r * 0.45f, paint.g * 0.45f, paint.b * 0.45f));
    const float s = 0.3f;
    auto cube = [&](int x, int y, int z, const std::shared_ptr<Material>& m) {
        // Centres the car on its root in x and z: x 0 to 7 gives -1.05 to 1.05, z 0 to 14 gives
        // -2.1 to 2.1. The half step in y puts the lowest centres at 0.15. The scale of 0.288
        // against a step of 0.3 keeps the single cubes apart.
        box("Cube", root->transform(), Vector3((x - 3.5f) * s, (y + 0.5f) * s, (z - 7) * s), Vector3(s, s, s) * 0.96f, m);
    };
    for (int y = 0; y < 2; ++y)
        for (int z = 0; z < 15; ++z)
            for (int x = 0; x < 8; ++x) {
                // Four wheels of two cubes each, in the outer columns of the bottom layer; z 2 and
                // 3 mirror 12 and 11 about the middle, 7.
                bool wheel = y == 0 && (x == 0 || x == 7) && (z == 2 || z == 3 || z == 11 || z == 12);
                cube(x, y, z, wheel ? tyre : (y == 0 ? dark : body));
            }
    // The sides are glass in both layers, the front and back only in the upper one: 28 glass cubes
    // and 32 in body paint.
    for (int y = 2; y < 4; ++y)
        for (int z = 5; z < 10; ++z)
            for (int x = 1; x < 7; ++x) cube(x, y, z, (y == 3 && (z == 5 || z == 9)) || x == 1 || x == 6 ? glass : body);
}

void build(Scene&) {
    // Starts from the defaults, so settings of an earlier scene do not carry over; fogMode stays
    // Linear.
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(0.62f, 0.74f, 0.86f);
    RenderSettings::fogStartDistance = 80;
    RenderSettings::fogEndDistance = 220;

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetFieldOfView(24.5f);
    cam->SetFarClipPlane(400);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    // The background matches the fog, so distant ground fades into it without a visible edge.
    cam->SetBackgroundColor(RenderSettings::fogColor);
    Quaternion view = Quaternion::Euler(35, 45, 0);
    camGo->transform()->SetRotation(view);
    // Steps back 60 units along the view direction from (0, 0.6, 6), which puts that point in the
    // middle of the picture and nearer than the fog's start at 80.
    camGo->transform()->SetPosition(Vector3(0, 0.6f, 6) + view * Vector3(0, 0, -60));

    GameObject* sun = GameObject::Create("Directional Light");
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.9f;
    light->shadows = LightShadows::Hard;
    light->color = Color(1, 0.97f, 0.9f);
    sun->transform()->SetRotation(Quaternion::Euler(35, 150, 0));

    GameObject* road = GameObject::Create("Road");
    auto asphalt = lit("Asphalt", Color(0.32f, 0.33f, 0.35f));
    auto grass = lit("Grass", Color(0.36f, 0.62f, 0.3f));
    auto kerbRed = lit("KerbRed", Color(0.85f, 0.15f, 0.12f));
    auto kerbWhite = lit("KerbWhite", Color(0.95f, 0.95f, 0.95f));
    auto line = lit("Line", Color(0.95f, 0.9f, 0.55f));
    box("Ground", road->transform(), Vector3(0, -0.6f, 0), Vector3(400, 1, 400), grass)
        ->GetComponent<MeshRenderer>()->SetCastShadows(false);
    // One slab of asphalt: pieces laid end to end show their dark end faces along the seams. Flat on the
    // ground, it would only shade itself, so like the game's ground pieces it casts no shadow.
    box("RoadSurface", road->transform(), Vector3(0, -0.1f, 17), Vector3(12, 0.2f, 240), asphalt)
        ->GetComponent<MeshRenderer>()->SetCastShadows(false);
    // Centres run from z = -100 to 134, so the 6-unit pieces span -103 to 137, the same as the
    // road slab. The two sides have opposite colours at each step, and even steps add a dash to
    // the centre line.
    for (int i = 0; i < 40; ++i) {
        float z = -100 + i * 6.0f;
        box("Kerb", road->transform(), Vector3(-6.5f, 0, z), Vector3(1, 0.4f, 6), i % 2 ? kerbRed : kerbWhite);
        box("Kerb", road->transform(), Vector3(6.5f, 0, z), Vector3(1, 0.4f, 6), i % 2 ? kerbWhite : kerbRed);
        if (i % 2 == 0)
            box("Line", road->transform(), Vector3(0, 0.01f, z), Vector3(0.3f, 0.02f, 3), line)
                ->GetComponent<MeshRenderer>()->SetCastShadows(false);
    }

    const Color paints[6] = {Color(0.9f, 0.2f, 0.15f), Color(0.15f, 0.45f, 0.9f), Color(0.95f, 0.8f, 0.1f),
                             Color(0.2f, 0.75f, 0.35f), Color(0.75f, 0.3f, 0.85f), Color(0.95f, 0.55f, 0.15f)};
    auto glass = lit("Glass", Color(0.55f, 0.75f, 0.9f));
    auto tyre = lit("Tyre", Color(0.08f, 0.08f, 0.08f));
    GameObject* cars = GameObject::Create("Cars");
    // Integer division pairs the cars: i = 2 and 3 both stand at z = 7, on the left and the right.
    for (int i = 0; i < 6; ++i)
        car(cars->transform(), Vector3((i % 2) ? 2.6f : -2.6f, 0, (i / 2) * 7.0f), paints[i], glass, tyre);
}

}  // namespace

void RenderTestScene::Register() { SceneManager::RegisterBuilder(kName, build); }

}  // namespace engine
