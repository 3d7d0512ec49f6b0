#pragma once

#include <cstdint>

namespace engine {

// The two time streams of a frame. Game time advances by the real delta × time scale;
// real time always advances. The clock never reads a wall clock: the main loop feeds it.
enum class TimeStream { Game, Real };

class Clock {
 public:
  // Seconds of game time this frame (0 while the time scale is 0).
  [[nodiscard]] float deltaTime() const { return deltaTime_; }
  // Seconds of real time this frame.
  [[nodiscard]] float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Game seconds since the world started.
  [[nodiscard]] double time() const { return time_; }
  // Real seconds since the world started.
  [[nodiscard]] double realTime() const { return realTime_; }
  [[nodiscard]] double now(TimeStream stream) const { return stream == TimeStream::Game ? time_ : realTime_; }
  [[nodiscard]] float timeScale() const { return timeScale_; }
  // 0 freezes game time, fixed steps, timed calls and game-time routines. Negative or
  // non-finite values are refused (kept at the previous scale).
  void setTimeScale(float scale);
  // Game seconds of one fixed (physics) step.
  [[nodiscard]] float fixedDeltaTime() const { return kFixedDeltaTime; }
  // Frames stepped so far; the first frame is frame 1.
  [[nodiscard]] std::uint64_t frameCount() const { return frameCount_; }

  static constexpr float kFixedDeltaTime = 0.02f;

  // Called by the world at the start of each frame.
  void advance(float realDeltaSeconds);

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double realTime_ = 0.0;
  float timeScale_ = 1.0f;
  std::uint64_t frameCount_ = 0;
};

}  // namespace engine
