#pragma once
#include <string>

#include "data/Level.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/geo/GeoLocationService.h"
#include "menus/BootstrapMenu.h"

namespace cobrill {
class CustomEvent;
}

namespace velmora {

/// Scene controller of the start-up scene: loads or creates the save, settles the privacy consent, starts
/// analytics and loads the first scene.
class Bootstrap : public Level {
    ENGINE_COMPONENT(Bootstrap)
public:
    static constexpr const char* kSceneName = "Bootstrap";
    static constexpr float kTitleWait = 2.5f;
    static constexpr float kGeoWait = 7.0f;
    static constexpr float kPlainWait = 4.0f;

    Bootstrap() = default;
    Bootstrap(const Bootstrap&) = default;
    ~Bootstrap() override = default;

    void Start() override;
    /// No reminders and no settings flush while the start-up scene runs.
    void OnApplicationPause(bool paused) override;

    void loadGame();
    void getGeoLocationRequestCallback(bool status, bool isConcern, const std::string& countryCode);
    void onPolicyAccepted();
    void onScreenFadeComplete(cobrill::CustomEvent& event);

    /// The first scene by the settings and the save; also points the hand-over at the season examined.
    static std::string FirstScene();

    BootstrapMenu* bootstrapMenu() const { return _bootstrapMenu.get(); }

    engine::Ref<cobrill::GeoLocationService> _geoLocationService;
    engine::Ref<BootstrapMenu> _bootstrapMenu;
    bool loadStarted = false;

private:
    engine::Routine startRoutine();
    PrivacyPolicyPopup* popup() const;
};

}  // namespace velmora
