#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentFields.h"
#include "engine/content/SceneHandler.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace fixture {

enum class Mode { Idle = 0, Race = 1, Drift = 2 };

struct Gear {
    float ratio = 1;
    engine::Ref<engine::GameObject> shifter;
};

class Wheel;

class Driver : public engine::Component {
    ENGINE_COMPONENT(Driver)
    ENGINE_CONTENT_FIELDS(Driver);

public:
    float maxSpeed = 10;
    int laps = 0;
    bool boost = false;
    std::string title;
    engine::Vector3 offset;
    engine::Quaternion tilt;
    engine::Color paint;
    Mode mode = Mode::Idle;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Wheel> frontWheel;
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    std::vector<float> ratios;
    std::shared_ptr<engine::TextAsset> notes;
    std::shared_ptr<engine::GameObject> spare;
    Gear gear;
    int secret() const { return secret_; }

    // What the creation step saw: the tree and every field are in place before it runs.
    std::string targetAtAwake;
    void Awake() override { targetAtAwake = target ? target->name() : "(none)"; }

private:
    int secret_ = 0;
};

class SportDriver : public Driver {
    ENGINE_COMPONENT(SportDriver)
public:
    float nitro = 0;
};

class Wheel : public engine::Component {
    ENGINE_COMPONENT(Wheel)
public:
    float radius = 0.3f;
    void SetGrip(float g) {
        grip = g;
        ++gripChanges;
    }
    float grip = 1;
    int gripChanges = 0;
    engine::Ref<Driver> owner;
};

/// Receives scene-bound handler calls.
class Menu : public engine::Component {
    ENGINE_COMPONENT(Menu)
public:
    Menu() {
        RegisterMethod("itemClick", &Menu::itemClick);
        RegisterMethod("close", &Menu::close);
    }
    std::vector<std::string> calls;
    void itemClick(const std::string& item) { calls.push_back("itemClick:" + item); }
    void close() { calls.push_back("close"); }
};

class Button : public engine::Component {
    ENGINE_COMPONENT(Button)
public:
    std::vector<engine::SceneHandler> onClick;
    void Click() {
        for (auto& h : onClick) h.Invoke();
    }
};

/// Writes its creation and first-frame steps into a journal, in order.
class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    std::string label;
    void Awake() override { journal().push_back(label + ".Awake"); }
    void Start() override { journal().push_back(label + ".Start"); }
};

/// An asset type from another part of the engine (textures live beside templates under one path).
class FakeTexture : public engine::Asset {
public:
    static constexpr const char* kAssetType = "Texture";
};

}  // namespace fixture

/// Registers the types above, points Resources at a fixture folder ("good" or "broken") and installs the
/// scene loader.
void UseContentFixture(const std::string& folder);
