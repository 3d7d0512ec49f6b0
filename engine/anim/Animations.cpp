/*
 * Holds unowned pointers to the animation components, which join in awake and leave in onDestroy,
 * and advances the enabled ones each frame, Animators first.
 */
#include "engine/anim/Animations.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

// Duplicates are not looked for: a component tracked twice would advance twice a frame, and forget
// would drop both entries.
void Animations::track(Animator& animator) { animators_.push_back(&animator); }
void Animations::track(Animation& animation) { animations_.push_back(&animation); }
void Animations::forget(Animator& animator) { std::erase(animators_, &animator); }
void Animations::forget(Animation& animation) { std::erase(animations_, &animation); }

void Animations::frame() {
  const float dt = world_.time().deltaTime();
  if (dt <= 0.0f) return;
  // Copies: a pose change cannot add or remove components, but a bad scene script might.
  for (Animator* animator : std::vector<Animator*>(animators_)) {
    if (animator->isActiveAndEnabled()) animator->advance(dt);
  }
  for (Animation* animation : std::vector<Animation*>(animations_)) {
    if (animation->isActiveAndEnabled()) animation->advance(dt);
  }
}

}  // namespace engine
