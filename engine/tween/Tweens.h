#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Image;
class Object;
class World;
struct TweenEntry;

// What tweens started from now on use when they are not told otherwise.
struct TweenSettings {
  Ease defaultEase = Ease::QuadOut;
  TimeStream defaultStream = TimeStream::Game;
};

// The world's tween manager: interface motion (pop-ins, pulses, fills, door swings).
// Reached as world.system<engine::Tweens>().
//
// Every tween has a target object. It moves the target's uniform scale, its rotation, or
// any float through a setter (an image's fill amount), from a start value to an end value
// over a duration, shaped by an ease, after an optional delay, for one or more passes.
//
// Timing: tweens step in the world's system phase, after timed calls and routines (see
// World.h). A tween started during a frame (or between frames) takes its first step in
// the next frame, so a tween of d seconds started at time t reaches its end value in the
// first frame at or past t + d; time left over at the end of a pass carries into the next
// pass, so N passes take N × d. Game-time tweens stand still while the time scale is 0;
// real-time tweens use the frame's unscaled delta. A pass shorter than a microsecond ends
// in the first frame it steps, one such pass per frame.
//
// Ending: after the last pass the end value is set exactly, the step callback runs, then
// the completion. A killed tween stops where it is, silently. A tween whose target has been
// destroyed ends silently, without touching anything.
//
// Inactive targets: tweens keep running on them, callbacks included, like timed calls and
// unlike routines. Interface code relies on it: a panel closed by the button that hides it
// shrinks its buttons while hidden, so the next open grows them from 0; a result screen
// puts its hidden captions back to scale 0 before it is shown again; an open bound to the
// event that shows a panel may start before the panel is active. Stop a tween that must
// not outlive its panel with killTweensOf.
//
// Callbacks (step, completion, value setters and getters) run inside frame() and may start
// and kill tweens, this one included: new tweens wait for the next frame, killed ones stop
// at once. Capture Refs, not raw pointers, of anything that may be destroyed before the
// tween's target. A callback that throws ends its tween with an error in the log.
class Tweens : public System {
 public:
  explicit Tweens(World& world);
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Initialises the manager with the default settings (quadratic ease-out, game time).
  // Calling it again changes nothing; starting a tween first initialises it too.
  void init();
  [[nodiscard]] bool initialised() const { return initialised_; }
  // Settings for tweens started from now on; running tweens keep theirs.
  void configure(const TweenSettings& settings);
  [[nodiscard]] const TweenSettings& settings() const { return settings_; }

  // The target's local scale to (to, to, to) from its scale when the tween begins, or from
  // (from, from, from). Durations in seconds; negative or non-finite ones count as 0.
  Tween scale(Object& target, float to, float seconds);
  Tween scale(Object& target, float from, float to, float seconds);
  // The target's rotation to the Euler angles (degrees, [pitch, yaw, roll] as in Math.h)
  // from its rotation when the tween begins, the shortest way round.
  Tween rotate(Object& target, Vec3 toEulerDegrees, float seconds, TweenSpace space = TweenSpace::Local);
  // The image's fill amount to `to` from its amount when the tween begins (buttons that
  // fill in, gauges). The tween's target is the image's object: killing that object's
  // tweens stops it. Should the image go while its object stays, the tween runs its course
  // with nothing to fill, callbacks included.
  Tween fill(Image& image, float to, float seconds);
  // Calls setter with values from from to to (non-finite ends count as 0).
  Tween value(Object& target, float from, float to, float seconds, std::function<void(float)> setter);
  // The same, from what getter says when the tween begins (an image's current fill).
  Tween value(Object& target, std::function<float()> getter, float to, float seconds,
              std::function<void(float)> setter);

  [[nodiscard]] bool isActive(TweenId id) const;
  // Ends the tween without its completion; nothing happens for an ended or unknown id.
  void kill(TweenId id);
  // Ends every tween whose target is this object (not its children), without their
  // completions. Returns how many were ended.
  int killTweensOf(const Object& target);
  [[nodiscard]] bool isTweening(const Object& target) const;
  void killAll();
  // Tweens that have not ended.
  [[nodiscard]] std::size_t activeCount() const;

  void frame() override;

 private:
  friend class Tween;

  Tween start(Object& target, float seconds);
  [[nodiscard]] TweenEntry* find(TweenId id) const;
  void advance(TweenEntry& entry, double seconds);
  void begin(TweenEntry& entry);
  void apply(TweenEntry& entry, float eased);
  void applyPassEnd(TweenEntry& entry);
  // Runs a callback held by the entry on a copy, so the callback may replace it.
  static void call(const std::function<void()>& callback);
  void compact();

  World& world_;
  TweenSettings settings_;
  bool initialised_ = false;
  bool iterating_ = false;
  std::uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<TweenEntry>> entries_;  // in id order
};

}  // namespace engine
