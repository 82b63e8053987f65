/*
 * Reads and adjusts the current engine's clock, which holds all the state used here. Setters
 * either ignore or clamp unusable values, except the target frame rate, which is stored as given.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Looked up on each call and not cached, so the values follow whichever engine is current.
Engine::Clock& k() { return Engine::current().clock(); }
}  // namespace

// Inside a physics step the game sees the fixed clock, as the step callbacks expect.
float Time::time() { return static_cast<float>(k().inFixedStep ? k().fixedTime : k().time); }
double Time::timeAsDouble() { return k().inFixedStep ? k().fixedTime : k().time; }
float Time::deltaTime() { return k().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(k().unscaledTime); }
float Time::unscaledDeltaTime() { return k().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return k().smoothDeltaTime; }
float Time::fixedDeltaTime() { return k().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float dt) {
    // Zero or negative steps are ignored and the previous step stays in force.
    if (dt > 0) k().fixedDeltaTime = dt;
}
float Time::fixedTime() { return static_cast<float>(k().fixedTime); }
float Time::timeScale() { return k().timeScale; }
void Time::SetTimeScale(float scale) { k().timeScale = scale < 0 ? 0 : scale; }
// Subtracts in double and narrows afterwards. Near 100000 seconds a float moves in steps of about
// 0.008, which would make a short level time jerky.
float Time::timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - k().timeSinceLevelLoadStart); }
float Time::realtimeSinceStartup() { return static_cast<float>(k().realtimeSinceStartup); }
long long Time::frameCount() { return k().frameCount; }
float Time::maximumDeltaTime() { return k().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float dt) {
    if (dt > 0) k().maximumDeltaTime = dt;
}
bool Time::inFixedTimeStep() { return k().inFixedStep; }
int Time::captureFramerate() { return k().captureFramerate; }
// Negative rates become 0, the value for real time.
void Time::SetCaptureFramerate(int fps) { k().captureFramerate = fps > 0 ? fps : 0; }

int FrameRate::targetFrameRate() { return k().targetFrameRate; }
void FrameRate::SetTargetFrameRate(int fps) { k().targetFrameRate = fps; }

}  // namespace engine
