#pragma once
// Game time: scaled by the time scale, advanced once per frame, with fixed physics steps.

namespace stripes {

class Clock {
  public:
    static constexpr float kFixedStep = 0.02f;
    // A frame never counts for more than this much game time, so a stall cannot spiral.
    static constexpr float kMaxFrameDelta = 0.25f;
    static constexpr int kMaxStepsPerFrame = int(kMaxFrameDelta / kFixedStep + 0.5f);

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }

    double time() const { return time_; }  // game time in seconds
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return deltaTime_; }  // this frame, in game time
    float unscaledDeltaTime() const { return unscaledDelta_; }
    long frameCount() const { return frames_; }

    // Starts a frame that took `realSeconds` of wall time (or a fixed amount headless),
    // and returns the number of fixed steps that it owes.
    int beginFrame(float realSeconds);

  private:
    float timeScale_ = 1.f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float deltaTime_ = 0.f;
    float unscaledDelta_ = 0.f;
    double accumulator_ = 0.0;
    long frames_ = 0;
};

}  // namespace stripes
