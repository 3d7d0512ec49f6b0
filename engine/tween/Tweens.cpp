/*
 * Starts, steps and ends the tweens of a world. The starting methods append an entry and return a
 * handle to it; frame() then advances the entries by game or real time, writes the eased value to
 * the target or setter, and runs the callbacks. Callbacks may start or kill tweens while the loop
 * runs, so killing only marks an entry dead and the removal waits until the loop is over. Ids grow
 * with the list, which keeps it sorted for find().
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenEntry.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// Float durations summed frame by frame land a hair short of a whole pass (three frames of
// 1/60 s against 0.05 s); a pass this close to its end counts as ended.
constexpr double kPassTolerance = 1e-6;

// Negative, NaN and infinite durations become 0, which makes the pass instant: it jumps to its end
// value on its first step.
double seconds(float value) { return std::isfinite(value) && value > 0.0f ? static_cast<double>(value) : 0.0; }

float finiteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

Tweens::Tweens(World& world) : world_(world) {}

// Defined here because destroying the entries needs the complete TweenEntry type.
Tweens::~Tweens() = default;

// Falls back to default settings unless configure() came first; start() calls it each time, so
// after the first call it must do nothing.
void Tweens::init() {
  if (initialised_) return;
  settings_ = TweenSettings{};
  initialised_ = true;
}

void Tweens::configure(const TweenSettings& settings) {
  settings_ = settings;
  initialised_ = true;
}

Tween Tweens::start(Object& target, float duration) {
  init();
  auto entry = std::make_unique<TweenEntry>();
  entry->id = TweenId{nextId_++};
  entry->target = Ref<Object>(target);
  entry->duration = seconds(duration);
  entry->ease = settings_.defaultEase;
  entry->stream = settings_.defaultStream;
  // A tween started in frame 10 first steps in frame 11, whether it was started before or during
  // this frame's loop, and its delay does not count down before that either.
  entry->firstFrame = world_.time().frameCount() + 1;
  const TweenId id = entry->id;
  entries_.push_back(std::move(entry));
  return Tween(this, id);
}

Tween Tweens::scale(Object& target, float to, float duration) {
  Tween tween = start(target, duration);
  // The entry start() has just appended is the last one. It lives on the heap, so the reference
  // does not depend on the vector's storage.
  TweenEntry& entry = *entries_.back();
  entry.kind = TweenEntry::Kind::Scale;
  entry.toScale = Vec3(finiteOrZero(to));
  return tween;
}

Tween Tweens::scale(Object& target, float from, float to, float duration) {
  Tween tween = scale(target, to, duration);
  TweenEntry& entry = *entries_.back();
  entry.fromScale = Vec3(finiteOrZero(from));
  entry.hasFrom = true;
  return tween;
}

Tween Tweens::rotate(Object& target, Vec3 toEulerDegrees, float duration, TweenSpace space) {
  Tween tween = start(target, duration);
  TweenEntry& entry = *entries_.back();
  entry.kind = TweenEntry::Kind::Rotation;
  entry.space = space;
  const Vec3 degrees{finiteOrZero(toEulerDegrees.x), finiteOrZero(toEulerDegrees.y), finiteOrZero(toEulerDegrees.z)};
  // Only the final orientation is kept, not the path: from no rotation, 270 degrees about one axis
  // is reached by turning 90 degrees the other way.
  entry.toRotation = quatFromEulerDegrees(degrees);
  return tween;
}

Tween Tweens::value(Object& target, float from, float to, float duration, std::function<void(float)> setter) {
  Tween tween = start(target, duration);
  TweenEntry& entry = *entries_.back();
  entry.kind = TweenEntry::Kind::Value;
  entry.fromValue = finiteOrZero(from);
  entry.toValue = finiteOrZero(to);
  entry.hasFrom = true;
  entry.setter = std::move(setter);
  return tween;
}

Tween Tweens::value(Object& target, std::function<float()> getter, float to, float duration,
                    std::function<void(float)> setter) {
  // The 0 is a placeholder: clearing hasFrom below makes begin() replace it with the getter's
  // value once the delay is over.
  Tween tween = value(target, 0.0f, to, duration, std::move(setter));
  TweenEntry& entry = *entries_.back();
  entry.hasFrom = false;
  entry.getter = std::move(getter);
  return tween;
}

// The lambdas hold a Ref and test it, as the image may go away while its object, the tween's
// target, lives on.
Tween Tweens::fill(Image& image, float to, float duration) {
  const Ref<Image> target(image);
  return value(
      image.object(), [target] { return target ? target->fillAmount() : 0.0f; }, to, duration,
      [target](float amount) {
        if (target) target->setFillAmount(amount);
      });
}

TweenEntry* Tweens::find(TweenId id) const {
  // The binary search needs ascending ids. Appending with a growing nextId_ gives that order, and
  // erase_if in compact() preserves it.
  auto found = std::lower_bound(
      entries_.begin(), entries_.end(), id.value,
      [](const std::unique_ptr<TweenEntry>& entry, std::uint64_t value) { return entry->id.value < value; });
  return found != entries_.end() && (*found)->id == id ? found->get() : nullptr;
}

bool Tweens::isActive(TweenId id) const {
  const TweenEntry* entry = find(id);
  // The target is checked as well, so a tween whose object was destroyed reads as inactive before
  // the next frame() sweeps it out.
  return entry != nullptr && !entry->dead && entry->target;
}

void Tweens::kill(TweenId id) {
  // Marks only: a callback may kill the very tween that advance() is working on, and erasing it
  // here would free that entry under it.
  if (TweenEntry* entry = find(id)) entry->dead = true;
}

int Tweens::killTweensOf(const Object& target) {
  int killed = 0;
  for (const auto& entry : entries_) {
    if (!entry->dead && entry->target.get() == &target) {
      entry->dead = true;
      ++killed;
    }
  }
  return killed;
}

bool Tweens::isTweening(const Object& target) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& entry) { return !entry->dead && entry->target.get() == &target; });
}

void Tweens::killAll() {
  for (const auto& entry : entries_) entry->dead = true;
}

std::size_t Tweens::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return !entry->dead && entry->target; }));
}

void Tweens::frame() {
  const Clock& clock = world_.time();
  iterating_ = true;
  // Tweens started by callbacks during this loop are appended and wait for the next frame.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Callbacks may append entries and make the vector reallocate; this reference stays valid
    // because only the unique_ptrs move.
    TweenEntry& entry = *entries_[i];
    if (entry.dead || clock.frameCount() < entry.firstFrame) continue;
    const double delta = entry.stream == TimeStream::Game ? clock.deltaTime() : clock.unscaledDeltaTime();
    try {
      advance(entry, delta);
    } catch (const std::exception& error) {
      // A throwing callback ends its own tween alone; the loop goes on with the others, and the
      // failure is not repeated every frame.
      entry.dead = true;
      world_.log().error("tween", std::string("a tween stopped: its callback failed: ") + error.what());
    } catch (...) {
      entry.dead = true;
      world_.log().error("tween", "a tween stopped: its callback failed");
    }
  }
  iterating_ = false;
  compact();
}

void Tweens::advance(TweenEntry& entry, double delta) {
  if (!entry.target) {
    entry.dead = true;
    return;
  }
  if (!entry.begun) {
    entry.delayLeft -= delta;
    if (entry.delayLeft > kPassTolerance) return;
    // The part of this frame past the end of the delay already counts.
    delta = std::max(0.0, -entry.delayLeft);
    entry.delayLeft = 0.0;
    begin(entry);
    // The getter called by begin() is game code and may have killed this tween.
    if (entry.dead) return;
  }
  entry.elapsed += delta;
  // One long frame can end several passes. With a 0.1 s duration and 0.25 s elapsed, two passes
  // end, each with its onStep, and the third is drawn at progress 0.5, if the count allows that
  // many.
  while (true) {
    if (entry.elapsed + kPassTolerance < entry.duration) {
      const float progress = static_cast<float>(entry.elapsed / entry.duration);
      const bool backwards = entry.loop == TweenEntry::Loop::PingPong && entry.passesDone % 2 == 1;
      apply(entry, backwards ? evaluateEase(entry.ease, 1.0f - progress) : evaluateEase(entry.ease, progress));
      return;
    }
    // Must come before passesDone is raised, since its parity tells applyPassEnd() which way this
    // pass ran.
    applyPassEnd(entry);
    if (entry.dead) return;
    entry.elapsed = std::max(0.0, entry.elapsed - entry.duration);
    ++entry.passesDone;
    // Decided before onStep runs, so a repeat count changed inside that callback cannot prolong a
    // tween on its last pass.
    const bool last = entry.passes != kTweenForever && entry.passesDone >= entry.passes;
    if (entry.onStep) {
      call(entry.onStep);
      if (entry.dead) return;
      if (!entry.target) {
        entry.dead = true;
        return;
      }
    }
    if (last) {
      // Set before the callback, so the handle already reads as inactive inside onComplete and a
      // throw there leaves nothing to step again.
      entry.dead = true;
      if (entry.onComplete) call(entry.onComplete);
      return;
    }
    // An instant pass that loops would otherwise spin here for ever; and a pass that ended
    // on this frame (give or take rounding) shows its end value until the next frame.
    if (entry.duration <= kPassTolerance || entry.elapsed <= kPassTolerance) return;
  }
}

// Reads the start value when the delay has run out rather than at creation, so a delayed tween
// sets off from wherever its target is by then.
void Tweens::begin(TweenEntry& entry) {
  entry.begun = true;
  if (entry.hasFrom) return;
  Transform& transform = entry.target->transform();
  switch (entry.kind) {
    case TweenEntry::Kind::Scale:
      entry.fromScale = transform.localScale();
      break;
    case TweenEntry::Kind::Rotation:
      entry.fromRotation = entry.space == TweenSpace::Local ? transform.localRotation() : transform.rotation();
      break;
    case TweenEntry::Kind::Value:
      entry.fromValue = entry.getter ? finiteOrZero(entry.getter()) : 0.0f;
      break;
  }
}

namespace {
void setRotation(const TweenEntry& entry, Transform& transform, Quat rotation) {
  if (entry.space == TweenSpace::Local) {
    transform.setLocalRotation(rotation);
  } else {
    transform.setRotation(rotation);
  }
}
}  // namespace

void Tweens::apply(TweenEntry& entry, float eased) {
  Transform& transform = entry.target->transform();
  switch (entry.kind) {
    case TweenEntry::Kind::Scale:
      transform.setLocalScale(glm::mix(entry.fromScale, entry.toScale, eased));
      break;
    case TweenEntry::Kind::Rotation: {
      // slerp takes the shorter way and carries on past either end for overshooting eases.
      setRotation(entry, transform, glm::slerp(entry.fromRotation, entry.toRotation, eased));
      break;
    }
    case TweenEntry::Kind::Value:
      // Not limited to the end values: from 10 to 20, an overshooting ease of 1.1 passes 21 to the
      // setter.
      if (entry.setter) entry.setter(entry.fromValue + (entry.toValue - entry.fromValue) * eased);
      break;
  }
}

void Tweens::applyPassEnd(TweenEntry& entry) {
  // Exact end values, whatever the curve's rounding: a way back ends on the start value.
  const bool backwards = entry.loop == TweenEntry::Loop::PingPong && entry.passesDone % 2 == 1;
  Transform& transform = entry.target->transform();
  switch (entry.kind) {
    case TweenEntry::Kind::Scale:
      transform.setLocalScale(backwards ? entry.fromScale : entry.toScale);
      break;
    case TweenEntry::Kind::Rotation: {
      setRotation(entry, transform, backwards ? entry.fromRotation : entry.toRotation);
      break;
    }
    case TweenEntry::Kind::Value:
      if (entry.setter) entry.setter(backwards ? entry.fromValue : entry.toValue);
      break;
  }
}

void Tweens::call(const std::function<void()>& callback) {
  // The callback may replace itself through the tween's handle, which would destroy the function
  // while it runs; the copy keeps it alive until it returns.
  const std::function<void()> copy = callback;
  copy();
}

void Tweens::compact() {
  // Erasing while frame() is looping would shift its indices and free entries still in use.
  if (iterating_) return;
  std::erase_if(entries_, [](const std::unique_ptr<TweenEntry>& entry) { return entry->dead || !entry->target; });
}

}  // namespace engine
