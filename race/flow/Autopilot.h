#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class BoosterActionController;
class Car;
namespace engine {
class RectTransform;
class Transform;
}

namespace velmora {

class Control;
class LevelRace;

/// Drives the player's car the way a player does, for tests, benchmarks and `--autopilot`, through whatever
/// scheme the race built: at the keyboard it holds "a" or "d" towards the heading the car's own driver works
/// out and "s" to back out when the car has stopped; on a phone it holds a finger on the touch zone of that
/// side, or on the steering wheel in that direction. With no booster in hand it makes for a charged booster pad
/// just ahead, as a player does. It fires a booster once its icon has settled (space, or a tap on the booster
/// button) and goes on from the lessons (the booster button for the booster lesson, Escape for the others). The
/// race sees only keys and touches. Add it to the engine after the input source, which starts each frame's input.
class Autopilot final : public engine::EngineModule {
public:
    /// Seconds a car may stand still before it backs out, and how long it backs out.
    static constexpr float kStuckSeconds = 1.0f;
    static constexpr float kReverseSeconds = 1.2f;
    /// Degrees off the wanted heading before a steering key goes down.
    static constexpr float kSteerDeadBand = 2.0f;
    /// Seconds a settled booster is held before it is fired, as a player takes a moment to see what came.
    static constexpr float kBoosterDelay = 2.5f;
    static constexpr float kSpeedUpWait = 3.0f;
    /// Unscaled seconds a lesson is shown before it is answered.
    static constexpr float kReadSeconds = 0.5f;
    /// How far ahead, and how far to either side of the car's heading, a charged booster pad draws the car.
    static constexpr float kPadReach = 20.0f;
    static constexpr float kPadSide = 5.0f;

    void BeginFrame() override;
    int order() const override { return -50; }

private:
    LevelRace* Level();
    /// True while a lesson was on screen (and answered).
    bool AnswerLesson(LevelRace& level, float unscaledDt);
    void Drive(LevelRace& level, Car& car, float dt);
    /// The nearest charged booster pad within reach ahead of `car`, or null.
    const BoosterActionController* PadAhead(LevelRace& level, const engine::Transform& car);
    void Hold(const std::string& key, bool down);
    void Tap(const std::string& key);
    /// The steering finger on `point` (none for a null point); a finger that moves zone lifts first.
    void HoldFinger(const engine::RectTransform* zone, const engine::Vector2& point);
    void TapFinger(const engine::Vector2& point);
    void FireBooster(const Control& scheme);
    void ReleaseAll();

    static constexpr int kSteeringFinger = 1;
    static constexpr int kTapFinger = 2;

    engine::Ref<LevelRace> _level;
    /// The booster pads of the race `_padsOf`, gathered once it is under way.
    std::vector<engine::Ref<BoosterActionController>> _pads;
    engine::Ref<LevelRace> _padsOf;
    const engine::RectTransform* _fingerZone = nullptr;
    engine::Vector2 _fingerAt;
    bool _tapping = false;
    engine::Vector2 _tapAt;
    std::set<std::string> _held;
    std::set<std::string> _tapped;
    float _stillTime = 0.0f;
    float _reverseLeft = 0.0f;
    float _boosterReady = 0.0f;
    float _lessonShown = 0.0f;
};

}  // namespace velmora
