#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/kit/Weapon.h"
#include "game/kit/WeaponSlot.h"

namespace game {

// The player's weapon slots and which one is in hand. The weapon in hand keeps its rounds
// on the Weapon component; a slot keeps them while its weapon is put away.
class WeaponInventory : public engine::Component {
 public:
  // The kit's slot numbers go up to 14 (the story's first weapon); a scene that lists
  // fewer slots gets empty, unowned ones added up to this count.
  static constexpr int kSlotCount = 15;

  std::vector<WeaponSlot> slots = std::vector<WeaponSlot>(kSlotCount);
  // The component that holds the rounds of the weapon in hand.
  engine::Ref<Weapon> weapon;
  // What each slot looks like in hand, by slot number. An entry may be null, and the list may be
  // shorter or longer than `slots` (entries past the slots belong to no slot). Selecting a slot
  // with a model shows it and hides every other listed model; selecting one without (a null entry,
  // or past the list's end) puts every listed model back as the scene showed it before the first
  // select, so the scene decides what an unmodelled weapon looks like.
  std::vector<engine::Ref<engine::Object>> models;

  // Puts the weapon in hand away (its rounds back into its slot) and takes the slot's
  // weapon, loading its rounds and how it fires into `weapon`, and shows its model. A slot number outside
  // the list is refused with a log line and nothing changes.
  bool select(int slot);
  // The weapon a level starts with: optionally marks the slot owned, then selects it.
  bool giveStartingWeapon(int slot, bool markOwned);

  // The slot in hand, -1 before any was selected.
  [[nodiscard]] int currentSlot() const { return currentSlot_; }
  [[nodiscard]] const WeaponSlot* current() const;
  [[nodiscard]] bool isValidSlot(int slot) const { return slot >= 0 && static_cast<std::size_t>(slot) < slots.size(); }

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<WeaponInventory>& type);

 protected:
  void awake() override;

 private:
  void showModelOf(int slot);

  int currentSlot_ = -1;
  // Each listed model's own active flag before the first select touched it, by list index.
  std::vector<bool> sceneShows_;
};

}  // namespace game
