/*
 * Turns the pending_ mark into one onShow call, cleared first so that a mark set by a listener
 * survives.
 */
#include "engine/ui/ShowTrigger.h"

namespace engine {

void ShowTrigger::update() {
  if (!pending_) return;
  pending_ = false;
  ++shown_;
  onShow.invoke();
}

void ShowTrigger::describe(TypeBuilder<ShowTrigger>& type) { type.field("onShow", &ShowTrigger::onShow); }

}  // namespace engine
