#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"

namespace engine {

class UiSystem;

// A track to drag along: the Button on the same object takes the press, and while that press
// is held (a mouse button or a finger) the UiSystem sets value to where the pointer stands
// across the object's rectangle, 0 at its left edge and 1 at its right (kept there beyond
// them), from the frame the press goes down to the frame it comes up. Each change of value
// invokes onChanged: the scene's bindings, then the listeners added in code. The keys and a
// gamepad do not focus the track; the buttons beside it step its value instead.
//
// Scene file ("Slider"): onChanged (a list of method bindings, see Event.h).
class Slider : public Component {
 public:
  // 0..1: where the last drag left it.
  [[nodiscard]] float value() const { return value_; }
  // Whether a press on the track is held now.
  [[nodiscard]] bool dragging() const { return dragging_; }

  [[nodiscard]] Event& onChanged() { return onChanged_; }

  // value, dragging.
  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<Slider>& type);

 private:
  friend class UiSystem;
  // The UiSystem's drag: a pointer at this share of the track (any number; NaN is ignored).
  void dragTo(float fraction);
  void release() { dragging_ = false; }

  float value_ = 0.0f;
  bool dragging_ = false;
  Event onChanged_;
};

}  // namespace engine
