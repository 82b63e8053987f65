/*
 * Gives the engine tests a component that records its own lifecycle as "label.step" strings, so
 * that a test can compare the exact order of calls. Recorders share one journal, which outlives a
 * single test and has to be cleared before its contents are compared.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

// A component that writes every lifecycle step it gets into a shared journal.
class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder)
public:
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    std::string label = "?";
    void note(const std::string& step) { journal().push_back(label + "." + step); }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
};

// On a live, active object AddComponent has already run Awake and OnEnable when the label is set,
// so those two entries read "?.Awake" and "?.OnEnable".
inline Recorder* addRecorder(engine::GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
}
