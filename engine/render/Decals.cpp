/*
 * Keeps the marks in a ring: the vector grows to kCapacity, then oldest_ is both the slot
 * overwritten next and where reading starts.
 */
#include "engine/render/Decals.h"

#include <algorithm>

namespace engine {

void Decals::add(Vec3 position, Vec3 normal, float radius, Color color, Object* on) {
  const float length = glm::length(normal);
  // Negated comparisons, so a NaN length or radius is refused too.
  if (on == nullptr || !(length > 1e-6f) || !(radius > 0.0f)) return;
  Decal decal{position, normal / length, radius, color, ++laid_, Ref<Object>(on)};
  if (decals_.size() < kCapacity) {
    decals_.push_back(std::move(decal));
    return;
  }
  decals_[oldest_] = std::move(decal);
  oldest_ = (oldest_ + 1) % kCapacity;
}

void Decals::clear() {
  decals_.clear();
  oldest_ = 0;
}

// The pointers aim into decals_, so use them before the next add or clear.
std::vector<const Decals::Decal*> Decals::inOrder() const {
  std::vector<const Decal*> ordered;
  ordered.reserve(decals_.size());
  for (std::size_t i = 0; i < decals_.size(); ++i) ordered.push_back(&decals_[(oldest_ + i) % decals_.size()]);
  return ordered;
}

}  // namespace engine
