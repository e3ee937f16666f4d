// Time: the game clock. The frame loop advances it once per frame; headless runs feed a
// fixed 1/60 s so that every run of the same input is the same.
#pragma once

class Time {
public:
    static float time() { return time_; }            // scaled seconds since start
    static float deltaTime() { return deltaTime_; }  // scaled seconds of this frame
    static float unscaledTime() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float realtimeSinceStartup() { return realtime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static constexpr float fixedDeltaTime() { return 0.02f; }
    static int frameCount() { return frameCount_; }

    // Frame loop only: starts a new frame that lasted `unscaledSeconds`.
    static void BeginFrame(float unscaledSeconds, float realSeconds);
    // Resets the clock to a new process's state (tests, a new run).
    static void Reset();

private:
    static inline float time_ = 0.0f;
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float realtime_ = 0.0f;
    static inline float timeScale_ = 1.0f;
    static inline int frameCount_ = 0;
};
