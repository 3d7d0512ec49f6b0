/*
 * Binds the two animation component types to the names the registry knows them by.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void registerAnimComponents(ComponentRegistry& registry) {
  registry.add<Animator>("Animator");
  registry.add<Animation>("Animation");
}

}  // namespace engine
