// The shipped menu scenes driven as a player drives them: a 1280 x 720 screen laid out by the UI module, and
// presses that go through the pointer path (hit test, covering objects, click guards), so a button hidden
// under a toast fails the press as it fails the player.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "EconomySceneFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/BusyIndicator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace menuwalk {

using econtest::kFrame;

class MenuWalkTest : public econtest::EconomySceneTest {
protected:
    void SetUp() override {
        EconomySceneTest::SetUp();
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();  // no key or button left held by an earlier test
        world.AddModule(&ui);
    }
    void TearDown() override {
        engine::BusyIndicator::Hide();  // a spinner left by a failed step must not block the next test
        world.RemoveModule(&ui);
        EconomySceneTest::TearDown();
    }

    /// An object by its full path from a scene root, inactive ones included.
    static engine::GameObject* Object(const std::string& path) {
        const auto slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (engine::Scene* scene : engine::SceneManager::loadedScenes())
            for (engine::GameObject* go : scene->GetRootGameObjects()) {
                if (go->name() != root) continue;
                if (slash == std::string::npos) return go;
                if (engine::Transform* t = go->transform()->Find(path.substr(slash + 1))) return t->gameObject();
            }
        return nullptr;
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* go = Object(path);
        return go != nullptr && go->activeInHierarchy();
    }
    static std::string TextOf(const std::string& path) {
        engine::GameObject* go = Object(path);
        auto* text = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text() : "<no text at " + path + ">";
    }
    /// The object's rectangle on the screen, in pixels from the lower left.
    static engine::Rect ScreenRect(engine::GameObject* go) {
        auto* rt = go != nullptr ? engine::RectTransform::Of(go->transform()) : nullptr;
        if (rt == nullptr) return engine::Rect();
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    }
    static engine::Rect ScreenRect(const std::string& path) { return ScreenRect(Object(path)); }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    }
    static std::string PathOf(engine::Transform* t) {
        std::string name = t->gameObject()->name();
        for (engine::Transform* p = t->parent(); p != nullptr; p = p->parent()) name = p->gameObject()->name() + "/" + name;
        return name;
    }
    /// What covers the object's centre for a tap: empty when the tap lands on the object (or a child of it).
    static std::string CoveredBy(engine::GameObject* target) {
        if (target == nullptr) return "<missing>";
        auto hits = engine::EventSystem::RaycastAll(ScreenRect(target).center());
        if (hits.empty()) return "<nothing takes taps there>";
        engine::Transform* hit = hits.front()->transform();
        for (engine::Transform* t = hit; t != nullptr; t = t->parent())
            if (t == target->transform()) return "";
        return PathOf(hit);
    }
    static std::string CoveredBy(const std::string& path) { return CoveredBy(Object(path)); }
    /// A tap at the object's centre through the mouse, as the player taps: press one frame, release the next.
    void Press(const std::string& path) {
        ASSERT_TRUE(Shown(path)) << path << " is not on screen";
        ASSERT_EQ(CoveredBy(path), "") << "a tap on " << path << " lands on what covers it";
        input.MoveMouse(ScreenRect(path).center());
        input.PressMouse();
        Frames(1);
        input.ReleaseMouse();
        Frames(1);
    }
    engine::UiModule ui;
};

}  // namespace menuwalk
