#pragma once

namespace engine {
class World;
}

namespace game {

// The moments that shake the phone and the gamepads. Each has its own strength and length;
// the player's haptics switch (engine::haptics::kEnabledKey) can silence them all.
enum class RumbleMoment {
  ZombieAttack,  // a zombie's blow: strong and a little long
  JumpScare,     // a scripted scare: a sharp, lighter jolt
};

void rumble(engine::World& world, RumbleMoment moment);

}  // namespace game
