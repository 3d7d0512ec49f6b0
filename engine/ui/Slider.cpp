/*
 * Stores the drag position as the value and reports it through onChanged, after both fields are
 * updated.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StateWriter.h"

namespace engine {

void Slider::dragTo(float fraction) {
  if (std::isnan(fraction)) return;
  const float value = std::clamp(fraction, 0.0f, 1.0f);
  // The first call of a press counts as a change even when the value is the same.
  const bool changed = !dragging_ || value != value_;
  dragging_ = true;
  if (!changed) return;
  value_ = value;
  onChanged_.invoke();
}

void Slider::dumpState(StateWriter& out) const {
  out["value"] = value_;
  out["dragging"] = dragging_;
}

void Slider::describe(TypeBuilder<Slider>& type) { type.field("onChanged", &Slider::onChanged_); }

}  // namespace engine
