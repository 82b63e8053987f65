#pragma once
#include "data/Environment.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"

namespace velmora {

/// Base of the scene controllers: one live per scene. Fixes what a scene does on creation, before its first
/// frame, on application pause and resume, and on destruction. Subclasses that override a step call it.
class Level : public engine::Component {
public:
    static constexpr const char* kTypeName = "Level";
    const char* typeName() const override { return kTypeName; }

    static constexpr float kBatteryInterval = 5.0f;
    static constexpr float kFadeTime = 0.35f;
    static constexpr float kFadeDelay = 0.5f;

    /// Throws std::runtime_error "Level instance is not initialized." with no live controller.
    static Level* instance();
    /// What the first scene controller of the process sets up, once: the long-lived services, the settings,
    /// the version line, the player's language, reminders cancelled. Later calls only make sure of the services.
    /// A scene started directly without a controller of its own calls it first.
    static void InitProcess();

    /// Throw "Property beads is abstract." / "Property coins is abstract." unless overridden.
    virtual void setBeads(int value);
    virtual void setCoins(int value);
    virtual void applySettings();
    virtual void chargeBatteryInvoker();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnEnable() override {}
    void OnDisable() override {}
    void OnDestroy() override;

    engine::Ref<Environment> environment;

    Level();
    Level(const Level&) = default;
    /// Pure: only the scenes' own controllers exist.
    ~Level() override = 0;


private:
    struct RunValues {
        engine::Ref<Level> instance;
    };
    static inline engine::Ref<Level>& _instance = engine::RunState::Part<RunValues>().instance;
};

}  // namespace velmora
