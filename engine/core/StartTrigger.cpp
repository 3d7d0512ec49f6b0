/*
 * Counts game time from start() and invokes the event once, from the first update() that finds the
 * delay elapsed.
 */
#include "engine/core/StartTrigger.h"

#include "engine/core/World.h"

namespace engine {

void StartTrigger::describe(TypeBuilder<StartTrigger>& type) {
  type.field("delay", &StartTrigger::delay).field("onTrigger", &StartTrigger::onTrigger);
}

void StartTrigger::start() { startedAt_ = world().time().time(); }

void StartTrigger::update() {
  if (fired_ || world().time().time() - startedAt_ + 1e-9 < static_cast<double>(delay)) return;
  // Set before the event goes out, so handlers already see fired() as true.
  fired_ = true;
  onTrigger.invoke();
}

}  // namespace engine
