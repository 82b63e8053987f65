/*
 * Shared scene helpers and a fixture for tests that draw with real OpenGL. The fixture opens a
 * hidden window, puts a GL backend and the render module on top of it and adds the module to
 * engine_; tests then create objects with the helpers and call engine_.Tick to draw.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlRenderBackend.h"

// A cube with its own unlit material, so its colour reaches the picture unchanged.
inline engine::GameObject* makeCube(const std::string& name, const engine::Vector3& pos, const engine::Color& color,
                                    float size = 1.0f, const char* shader = "Unlit") {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(engine::Vector3(size, size, size));
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
    // A new material for each cube, so recolouring one leaves the others alone.
    auto m = std::make_shared<engine::Material>(shader);
    m->SetColor(color);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
    return go;
}

// A camera at the origin looking along +z.
inline engine::Camera* makeCamera(const std::string& name = "Camera") {
    auto* go = engine::GameObject::Create(name);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
    cam->SetNearClipPlane(0.3f);
    cam->SetFarClipPlane(100);
    return cam;
}

// A hidden window for its GL context, drawn into by the engine's render module; skipped where there is no display.
class GlWindowTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from this function only: a derived SetUp must check IsSkipped() before it
    // uses the context or backend_.
    void SetUp() override {
        std::string error;
        engine::WindowOptions o;
        o.hidden = true;
        o.width = 160;
        o.height = 120;
        window_ = engine::Window::Create(o, &error);
        if (!window_) GTEST_SKIP() << "no OpenGL context: " << error;
        // The order matters: the backend needs the window's context, and the module refers to the
        // backend.
        backend_ = std::make_unique<engine::GlRenderBackend>();
        module_ = std::make_unique<engine::RenderModule>(*backend_);
        engine_.AddModule(module_.get());
    }
    // This runs after a skip too, when module_ is null. The engine was given a plain pointer, so
    // the module is removed before it is destroyed.
    void TearDown() override {
        if (module_) engine_.RemoveModule(module_.get());
        engine::RenderBackend::SetCurrent(nullptr);
    }

    // Members are destroyed from the last to the first, so the module and backend go while the
    // window still exists.
    engine::Engine engine_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::GlRenderBackend> backend_;
    std::unique_ptr<engine::RenderModule> module_;
};
