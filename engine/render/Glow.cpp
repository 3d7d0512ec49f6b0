/*
 * Limits a burst's size and ray count as they are read, and binds the stored fields to scene
 * names.
 */
#include "engine/render/Glow.h"

#include <algorithm>

namespace engine {

float Glow::size() const { return std::clamp(size_, 0.01f, 2.0f); }
int Glow::rays() const { return std::clamp(rays_, 0, kMaxRays); }

void Glow::describe(TypeBuilder<Glow>& type) {
  type.field("size", &Glow::size_).field("rays", &Glow::rays_).field("color", &Glow::color_);
}

}  // namespace engine
