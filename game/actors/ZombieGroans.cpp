/*
 * Counts a random wait down by frame time and draws the next wait before it tries to play. A groan
 * that cannot sound is therefore dropped, not held back for later.
 */
#include "game/actors/ZombieGroans.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace game {

void ZombieGroans::start() {
  if (!player) player = object().getComponent<engine::AudioSource>();
  drawWait();
}

void ZombieGroans::drawWait() {
  // The floor keeps a zero or negative wait from firing every frame. A longest wait below the
  // shortest is raised to it: 5 and 2 draw from 5 to 5.
  const float shortest = std::max(shortestWait, 0.1f);
  wait_ = world().random().range(shortest, std::max(longestWait, shortest));
}

void ZombieGroans::update() {
  wait_ -= world().time().deltaTime();
  if (wait_ > 0.0f) return;
  drawWait();
  if (groans.empty() || !player || !player->isActiveAndEnabled()) return;
  int pick = world().random().range(0, static_cast<int>(groans.size()));
  // A repeat moves on to the next clip and wraps: with three groans, a repeated 2 becomes 0.
  if (groans.size() > 1 && pick == last_) pick = (pick + 1) % static_cast<int>(groans.size());
  last_ = pick;
  ++groaned_;
  player->playOneShot(groans[static_cast<std::size_t>(pick)]);
}

void ZombieGroans::describe(engine::TypeBuilder<ZombieGroans>& type) {
  type.field("groans", &ZombieGroans::groans)
      .field("player", &ZombieGroans::player)
      .field("shortestWait", &ZombieGroans::shortestWait)
      .field("longestWait", &ZombieGroans::longestWait);
}

}  // namespace game
