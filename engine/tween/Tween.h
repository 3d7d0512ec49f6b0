#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Clock.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tweens;
struct TweenEntry;

struct TweenId {
  std::uint64_t value = 0;
  friend bool operator==(TweenId, TweenId) = default;
};

// Where a rotation tween's angles are measured: against the parent (local) or the world.
enum class TweenSpace { Local, World };

// A repeat or round-trip count that never runs out.
inline constexpr int kTweenForever = -1;

// A handle to one tween, returned by Tweens::scale, rotate and value. Chain the settings
// right after starting it:
//   tweens.scale(button, 1.0f, 0.25f).setEase(engine::Ease::BounceOut).setRealTime().onComplete([this] { next(); });
// Keep it to ask about the tween later or to kill it. Once the tween has ended (completed,
// killed, or its target destroyed) the handle stays safe to use: queries answer "not
// active" and setters do nothing. A default-made handle names no tween. Handles are valid
// for as long as the world that made them.
class Tween {
 public:
  Tween() = default;

  // The curve of each pass; the default is the settings' (quadratic ease-out).
  Tween& setEase(Ease ease);
  // Seconds of the tween's time stream before the first pass begins; the start value is
  // taken when it begins. Ignored once the tween has begun.
  Tween& setDelay(float seconds);
  // Plays count passes in all, each starting again from the start value (0 and 1 both play
  // once; kTweenForever never ends).
  Tween& setRepeat(int count);
  // Goes to the end value and back to the start value, roundTrips times (0 counts as 1;
  // kTweenForever: until killed). Each way is a pass of the tween's duration: the way back plays the
  // curve backwards in time. Replaces a repeat count.
  Tween& setPingPong(int roundTrips = kTweenForever);
  // Game time (the default: frozen by time scale 0) or real time (keeps moving on a paused
  // screen). Time already run is kept when the stream changes.
  Tween& setTimeStream(TimeStream stream);
  Tween& setRealTime() { return setTimeStream(TimeStream::Real); }
  // Runs at the end of every pass, the last one included, before the completion.
  Tween& onStep(std::function<void()> callback);
  // Runs once, after the last pass; never for a killed tween or one whose target was
  // destroyed, and never for a tween that repeats forever.
  Tween& onComplete(std::function<void()> callback);

  [[nodiscard]] bool isActive() const;
  // Ends the tween where it is, without its completion callback.
  void kill();
  [[nodiscard]] TweenId id() const { return id_; }

 private:
  friend class Tweens;
  Tween(Tweens* tweens, TweenId id) : tweens_(tweens), id_(id) {}
  // The tween's state while it has not ended, else null.
  [[nodiscard]] TweenEntry* entry() const;

  Tweens* tweens_ = nullptr;
  TweenId id_;
};

}  // namespace engine
