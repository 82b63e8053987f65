#pragma once

namespace engine {

/// Game time of the current engine. Scaled time stops at time scale 0; unscaled time runs on.
class Time {
public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();           ///< 0 while paused; the fixed step inside physics-step callbacks
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float timeSinceLevelLoad();
    static float realtimeSinceStartup();
    static long long frameCount();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float dt);
    static bool inFixedTimeStep();
    /// Frames per second of game time while filming: each frame advances 1 / rate; 0 (default) for real time.
    static int captureFramerate();
    static void SetCaptureFramerate(int fps);
};

/// Frame-rate settings of the application.
class FrameRate {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
