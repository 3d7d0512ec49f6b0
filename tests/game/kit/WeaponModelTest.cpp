/*
 * Checks which weapon models are visible after a slot is selected in the inventory, first with
 * small hand-built model lists and then in the real gameplay scene. A slot with a model shows that
 * model alone, a slot without one brings back what the scene showed before the first selection,
 * and a refused slot changes nothing. ModelledHand builds the world and turns visibility into a
 * string of names, so one comparison covers both the shown and the hidden models.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scenes.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/kit/Weapon.h"
#include "game/kit/WeaponInventory.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Object;
using testing::GameWorld;

// An inventory with a weapon in hand and one model object per named slot under it. The scene
// shows the first model and hides the rest, as the level scene does.
struct ModelledHand {
  GameWorld game;
  WeaponInventory* inventory = nullptr;
  Object* hand = nullptr;
  std::vector<Object*> made;

  explicit ModelledHand(const std::vector<int>& modelled) {
    Object& player = game.world->createObject("FPS Player");
    inventory = &player.addComponent<WeaponInventory>();
    hand = &game.world->createObject("Weapon", &player);
    inventory->weapon = &hand->addComponent<Weapon>();
    for (int slot : modelled) {
      const auto index = static_cast<std::size_t>(slot);
      // The list grows to the highest slot asked for and the gaps stay null: {0, 3, 14} gives 15
      // entries, with null at 7.
      if (index >= inventory->models.size()) inventory->models.resize(index + 1);
      Object& model = game.world->createObject("model " + std::to_string(slot), hand);
      // The vector is empty on the first pass alone, so the first slot listed is the one the scene
      // shows.
      model.setActive(made.empty());
      inventory->models[index] = &model;
      made.push_back(&model);
    }
    game.frames(1);
  }

  // The names of the models that show, in the order they were made.
  [[nodiscard]] std::string shown() const {
    std::string names;
    for (const Object* model : made) {
      if (model->activeInHierarchy()) names += (names.empty() ? "" : ", ") + model->name();
    }
    return names;
  }
};

TEST(WeaponInventory, SelectingASlotShowsExactlyItsModel) {
  ModelledHand hand({0, 1, 2, 3, 4, 5, 14});
  ASSERT_EQ(hand.shown(), "model 0") << "before any select the scene's look stands";
  // In an order that takes every slot from a different one, back to the first.
  for (int slot : {14, 2, 5, 0, 3, 1, 4, 14, 0}) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    ASSERT_TRUE(hand.inventory->select(slot));
    EXPECT_EQ(hand.shown(), "model " + std::to_string(slot));
  }
}

// Each case selects the slot in before, then the one in slot, which must return taken and leave
// shownAfter visible. The lists all start with 0, so "model 0" stands for the scene's look. Slot
// 14 is accepted and 15 refused, which makes 14 the last slot.
struct UnmodelledCase {
  const char* what;
  std::vector<int> modelled;
  int before;
  int slot;
  bool taken;
  const char* shownAfter;
};

TEST(WeaponInventory, ASlotWithoutAModelPutsBackTheScenesLook) {
  const UnmodelledCase cases[] = {
      {"a null entry", {0, 3, 14}, 3, 7, true, "model 0"},
      {"past the end of a shorter list", {0, 2}, 2, 9, true, "model 0"},
      {"the last slot, one past a list that stops just short", {0, 13}, 13, 14, true, "model 0"},
      {"the scene's own look selected", {0, 3}, 0, 6, true, "model 0"},
      {"a refused slot leaves the model in hand", {0, 3}, 3, 15, false, "model 3"},
      {"nor does a negative one change it", {0, 3}, 3, -1, false, "model 3"},
  };
  for (const UnmodelledCase& c : cases) {
    SCOPED_TRACE(c.what);
    ModelledHand hand(c.modelled);
    ASSERT_TRUE(hand.inventory->select(c.before));
    ASSERT_EQ(hand.shown(), "model " + std::to_string(c.before));
    EXPECT_EQ(hand.inventory->select(c.slot), c.taken);
    EXPECT_EQ(hand.shown(), c.shownAfter);
    // And a modelled slot after it still shows only its own.
    ASSERT_TRUE(hand.inventory->select(c.modelled.back()));
    EXPECT_EQ(hand.shown(), "model " + std::to_string(c.modelled.back()));
  }
}

TEST(WeaponInventory, EntriesPastTheSlotsAreHiddenAndASharedModelStaysShown) {
  ModelledHand hand({0, 4, 16, 20});
  Object& shared = *hand.made[1];
  // Entries 4 and 5 now hold the same object. Selecting 5 has the duplicate earlier in the list
  // and selecting 4 has it later, so hiding the unselected entries one by one after showing the
  // chosen one would fail here.
  hand.inventory->models[5] = &shared;
  // This comes after the constructor's frame but before the first select, and slot 9 below must
  // still bring it back, so the scene's look cannot be recorded as early as that frame.
  hand.made[3]->setActive(true);  // the scene shows this extra one too

  ASSERT_TRUE(hand.inventory->select(5));
  EXPECT_EQ(hand.shown(), "model 4") << "one object may stand for slots 4 and 5";
  ASSERT_TRUE(hand.inventory->select(4));
  EXPECT_EQ(hand.shown(), "model 4");
  ASSERT_TRUE(hand.inventory->select(9));
  EXPECT_EQ(hand.shown(), "model 0, model 20") << "what the scene showed, extra entries included";
  EXPECT_FALSE(hand.inventory->select(16)) << "an entry past the slots belongs to no slot";
  ASSERT_TRUE(hand.inventory->select(0));
  EXPECT_EQ(hand.shown(), "model 0");
}

TEST(WeaponInventory, AModelDestroyedWhileListedIsSkipped) {
  ModelledHand hand({0, 1, 2});
  hand.made[1]->destroy();
  // The helper's raw pointer has to go before shown() runs again, as it would read a destroyed
  // object. The inventory's own entry 1 is left alone, since that is what the test is about.
  hand.made.erase(hand.made.begin() + 1);
  hand.game.frames(1);
  ASSERT_TRUE(hand.inventory->select(1));
  EXPECT_EQ(hand.shown(), "model 0") << "the slot lost its model: the scene's look";
  ASSERT_TRUE(hand.inventory->select(2));
  EXPECT_EQ(hand.shown(), "model 2");
}

struct LevelLookCase {
  int mode;
  int level;
  const char* model;
};

// The level scene wires a model for every named slot; what the kit hands out is what shows.
TEST(WeaponInventory, TheLevelShowsTheModelOfTheWeaponInHand) {
  const char* const kModels[] = {"ak47", "m4", "pistol", "sniper", "shotgun", "mp5", "revolver"};
  const LevelLookCase cases[] = {
      {kStoryMode, 1, "revolver"}, {kStoryMode, 6, "ak47"}, {kHitMode, 1, "pistol"},
  };
  for (const LevelLookCase& c : cases) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + ", level " + std::to_string(c.level));
    GameWorld game(testing::realScenes());
    game.playAs(c.mode, c.level);
    ASSERT_TRUE(game.world->scenes().load(scenes::kGameplay));
    game.frames(1);
    // All seven are checked, so a second model left showing fails the test just as a missing one
    // does.
    for (const char* model : kModels) {
      EXPECT_EQ(game.byPath(std::string("FPS Player/Camera/Weapon/") + model).activeInHierarchy(),
                std::string(model) == c.model)
          << model;
    }
    auto& inventory = *game.world->find("FPS Player")->getComponent<WeaponInventory>();
    for (std::size_t slot = 0; slot < inventory.slots.size(); ++slot) {
      const bool named = !inventory.slots[slot].name.empty();
      const bool modelled = slot < inventory.models.size() && inventory.models[slot];
      EXPECT_EQ(modelled, named) << "slot " << slot;
      // EXPECT_EQ does not stop the test, so both conditions are needed here to keep a mismatch
      // from leading to a read of a null or absent entry.
      if (named && modelled) {
        EXPECT_EQ(inventory.models[slot]->name(), inventory.slots[slot].name);
      }
    }
  }
}

}  // namespace
}  // namespace game
