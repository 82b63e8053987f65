#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "services/snapshots/PaparazzoController.h"

namespace snapshots_test {

// An unlit cube, so its colour reaches the picture unchanged.
inline engine::GameObject* makeCube(const std::string& name, const engine::Vector3& pos, const engine::Color& color,
                                    float size = 1.0f) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(engine::Vector3(size, size, size));
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
    auto m = std::make_shared<engine::Material>("Unlit");
    m->SetColor(color);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
    return go;
}

// A rig as the templates author it: inactive child cameras (looking along +z from the origin), then the
// controller on the root, so that its creation step finds them.
struct Rig {
    engine::GameObject* root = nullptr;
    velmora::PaparazzoController* controller = nullptr;
    std::vector<engine::Camera*> cameras;
};

inline Rig makeRig(int cameraCount, const std::string& name = "Paparazzo") {
    Rig rig;
    rig.root = engine::GameObject::Create(name);
    for (int i = 0; i < cameraCount; ++i) {
        auto* go = engine::GameObject::Create("Camera" + std::to_string(i), rig.root->transform());
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
        cam->SetFarClipPlane(100);
        go->SetActive(false);
        rig.cameras.push_back(cam);
    }
    rig.controller = rig.root->AddComponent<velmora::PaparazzoController>();
    return rig;
}

inline int activeCameras(const Rig& rig) {
    int n = 0;
    for (auto* c : rig.cameras) n += c->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

}  // namespace snapshots_test
