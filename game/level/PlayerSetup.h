#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/kit/WeaponInventory.h"

namespace game {

// Puts the player (the object this is on, "FPS Player") at the chosen level's spawn point
// and hands out the level's first weapon, before the player's first frame. Hit mode plays in
// an arena of its own: there the player starts at hitModeSpawnPoint when the scene sets one
// (the menus start hit mode on level 1, whose spawn point is the story's).
//
// Where the rule gives slot 0, the weapon chosen in the carousel ("WeaponSelected", an index
// into the carousel's weapons) is taken instead when the player owns it: its inventory slot (found
// by name) is owned, or the carousel has it available ("ak47" always, the others when their
// unlock flag is 1); it is then marked owned. Bad data never stops the level: a level
// without a spawn point starts at the first one, a slot that does not exist falls back to
// slot 0, each with one log line.
class PlayerSetup : public engine::Behaviour {
 public:
  // Entry n - 1 is where level n starts: its world position and rotation.
  std::vector<engine::Ref<engine::Object>> PlayerSpwanPoints;
  // Where hit mode starts, whatever the level; the level's spawn point when not set.
  engine::Ref<engine::Object> hitModeSpawnPoint;
  // The player's weapons; this object's own inventory when not set.
  engine::Ref<WeaponInventory> inventory;
  // The story levels (counted from 1) that start with the story weapon, slot 14: the level
  // table's choice (the first five).
  std::vector<int> storyWeaponLevels;

  struct StartingWeapon {
    int slot;
    bool markOwned;
    friend bool operator==(const StartingWeapon&, const StartingWeapon&) = default;
  };
  // A story level that starts with the story weapon gets slot 14, hit mode slot 2, both
  // handed over as owned; everything else starts with slot 0 as the inventory has it.
  [[nodiscard]] static StartingWeapon startingWeapon(int gameMode, bool storyWeaponLevel);

  static void describe(engine::TypeBuilder<PlayerSetup>& type);

 protected:
  void start() override;

 private:
  void placeAtSpawnPoint(int gameMode, int level);
  void giveStartingWeapon(int gameMode, int level);
  // The slot of the carousel's weapon when the player owns it, else -1.
  [[nodiscard]] int carouselSlot(const WeaponInventory& weapons) const;
};

}  // namespace game
