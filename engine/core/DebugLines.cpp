/*
 * Keeps lines only while a drawer wants them; switching that off drops those already held.
 */
#include "engine/core/DebugLines.h"

namespace engine {

void DebugLines::setWanted(bool wanted) {
  wanted_ = wanted;
  if (!wanted_) lines_.clear();
}

void DebugLines::add(Vec3 from, Vec3 to, Color color) {
  if (wanted_) lines_.push_back({from, to, color});
}

}  // namespace engine
