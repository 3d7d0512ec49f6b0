/*
 * Tests the weapon shop's carousel, locks, purchases and ways out, then the plain carousel and the
 * catalogue's choice of weapon without the shop scene. Shop tests put coins and ownership flags in
 * the store, enter the scene, and compare the objects showing with what is stored afterwards. A
 * weapon is known by its position in the carousel, and that position is what confirming stores.
 * The stored position may name a weapon the player does not own, so the catalogue checks ownership
 * again when it is read.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/core/ProgressKeys.h"
#include "game/core/WeaponCatalog.h"
#include "game/frontend/WeaponSelection.h"
#include "game/frontend/WeaponSelectionHandler.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::MenuWorld;
using testing::menuScenes;

// Listed in carousel order: the tests use the handler's index to pick the expected name, so 0 is
// ak47 and 4 is mp5.
const std::vector<std::string> kModels{"ak47", "m4", "sniper", "shotgun", "mp5"};

// One shop visit with its own store. Flags and coins go into the store before enter(), so that the
// scene finds them when it starts.
struct ShopFixture {
  MenuWorld menu{menuScenes()};

  ShopFixture() = default;
  void enter() {
    ASSERT_TRUE(menu.loads("Shop"));
    menu.frames(2);
  }
  // Looks the component up on each call and dereferences it unchecked, so it can be used just
  // while the Shop scene is loaded, not after Confirm() has moved on.
  [[nodiscard]] WeaponSelectionHandler& handler() const {
    return *menu.at("Weapons").getComponent<WeaponSelectionHandler>();
  }
  // The weapon models shown, by name.
  [[nodiscard]] std::vector<std::string> modelsShown() const {
    std::vector<std::string> shown;
    for (const auto& name : kModels) {
      if (menu.shown("Weapons/" + name)) shown.push_back(name);
    }
    return shown;
  }
  // Returns the first visible card in carousel order, or an empty string when none shows; a second
  // visible card would go unnoticed here.
  [[nodiscard]] std::string nameShown() const {
    for (const char* name : {"Ak-47", "M4", "Sniper", "Shotgun", "Mp5"}) {
      if (menu.shown(std::string("Canvas/Names/") + name)) return name;
    }
    return "";
  }
};

TEST(Shop, TheCarouselWrapsRoundBothWays) {
  ShopFixture f;
  f.enter();
  EXPECT_EQ(f.modelsShown(), std::vector<std::string>{"ak47"});
  EXPECT_EQ(f.nameShown(), "Ak-47");
  // Left from position 0 wraps to the last, 4, and Right from there back to 0. The loop then makes
  // a full turn, one press per position.
  f.menu.click("Canvas/Left");
  EXPECT_EQ(f.handler().index, 4);
  EXPECT_EQ(f.modelsShown(), std::vector<std::string>{"mp5"});
  EXPECT_EQ(f.nameShown(), "Mp5") << "the name card follows the model";
  f.menu.click("Canvas/Right");
  EXPECT_EQ(f.handler().index, 0);
  for (int expected : {1, 2, 3, 4, 0}) {
    f.menu.click("Canvas/Right");
    EXPECT_EQ(f.handler().index, expected);
    EXPECT_EQ(f.modelsShown(), std::vector<std::string>{kModels[static_cast<std::size_t>(expected)]});
  }
}

TEST(Shop, ALockableWeaponShowsLockedUnlessItsFlagIsOne) {
  struct Case {
    std::optional<int> flag;
    bool available;
  };
  // Just the exact value 1 means owned. The 2 and the -1 rule out a plain test for non-zero, and
  // an empty optional leaves the key out of the store altogether.
  const Case cases[] = {{std::nullopt, false}, {0, false}, {2, false}, {-1, false}, {1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag ? std::to_string(*c.flag) : "missing");
    // A new fixture for each case keeps one case's flag out of the next, above all the case where
    // the key must be missing.
    ShopFixture f;
    if (c.flag) f.menu.store->setInt(progress::kSniper, *c.flag);
    f.enter();
    EXPECT_TRUE(f.menu.shown("Canvas/Select"));
    EXPECT_FALSE(f.menu.shown("Canvas/Unlock")) << "ak47 is always available";
    // Two steps right from ak47 reach the sniper at position 2, the weapon whose flag this test
    // sets.
    f.menu.click("Canvas/Right");
    f.menu.click("Canvas/Right");
    EXPECT_EQ(f.handler().index, 2);
    EXPECT_EQ(f.menu.shown("Canvas/Select"), c.available);
    EXPECT_EQ(f.menu.shown("Canvas/Unlock"), !c.available);
    EXPECT_EQ(f.menu.shown("Canvas/Names/Sniper/Lock"), !c.available);
    f.menu.click("Canvas/Left");
    f.menu.click("Canvas/Left");
    EXPECT_TRUE(f.menu.shown("Canvas/Select"));
    EXPECT_FALSE(f.menu.shown("Canvas/Unlock"));
    EXPECT_FALSE(f.menu.shown("Canvas/Names/Sniper/Lock")) << "the lock goes with its weapon's card";
  }
}

TEST(Shop, ConfirmStoresThePositionShownEvenOfALockedWeapon) {
  ShopFixture f;
  f.enter();
  f.handler().ToggleRight();
  f.handler().ToggleRight();
  // Confirm() is called directly because the Select button is hidden for a locked weapon. The
  // position 2 is stored all the same, and selectedWeapon() falls back to 0 because the sniper is
  // not owned.
  f.menu.act([&] { f.handler().Confirm(); });
  EXPECT_EQ(f.menu.store->getInt(progress::kWeaponSelected, -1), 2);
  EXPECT_EQ(f.menu.world->scenes().activeScene(), "LevelSelection");
  EXPECT_EQ(weapons::selectedWeapon(*f.menu.store), 0) << "the level still gets a weapon the player owns";
}

// With no balance stored the counter reads 0, just as it does for a stored zero.
TEST(Shop, TheCoinCounterShowsTheStoredBalance) {
  for (std::optional<int> balance : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{345}}) {
    ShopFixture f;
    if (balance) f.menu.store->setInt(progress::kScore, *balance);
    f.enter();
    EXPECT_EQ(f.menu.textAt("Canvas/Coins/Value"), balance ? std::to_string(*balance) : "0");
  }
}

// One purse over two purchases: 120 coins pay the 100 for the m4 and leave 20, which cannot cover
// the sniper's 250. The later steps rely on those 20 coins and on the m4 being owned.
TEST(Shop, UnlockBuysTheWeaponShownWhenTheBalanceCoversItsPrice) {
  ShopFixture f;
  f.menu.store->setInt(progress::kScore, 120);
  f.enter();
  f.menu.click("Canvas/Right");
  ASSERT_TRUE(f.menu.click("Canvas/Unlock")) << "the m4 costs 100";
  EXPECT_EQ(f.menu.store->getInt(progress::kM4), 1);
  EXPECT_EQ(f.menu.store->getInt(progress::kScore), 20);
  EXPECT_EQ(f.menu.textAt("Canvas/Coins/Value"), "20");
  EXPECT_TRUE(f.menu.shown("Canvas/Select"));
  EXPECT_FALSE(f.menu.shown("Canvas/Unlock"));
  EXPECT_FALSE(f.menu.shown("Canvas/No Coins"));

  f.menu.click("Canvas/Right");
  ASSERT_TRUE(f.menu.click("Canvas/Unlock")) << "the sniper costs 250";
  EXPECT_TRUE(f.menu.shown("Canvas/No Coins"));
  // Compared with 1 instead of 0 because any other value, a missing key included, counts as
  // locked.
  EXPECT_NE(f.menu.store->getInt(progress::kSniper), 1);
  EXPECT_EQ(f.menu.store->getInt(progress::kScore), 20) << "nothing is spent";
  f.menu.back();
  EXPECT_FALSE(f.menu.shown("Canvas/No Coins")) << "the back key closes the notice first";
  EXPECT_EQ(f.menu.world->scenes().activeScene(), "Shop");
  // The refused purchase is repeated to bring the notice back, this time to close it with its OK
  // button.
  f.menu.click("Canvas/Unlock");
  ASSERT_TRUE(f.menu.click("Canvas/No Coins/Box/OK"));
  EXPECT_FALSE(f.menu.shown("Canvas/No Coins"));

  EXPECT_FALSE(f.menu.shown("Canvas/Select")) << "the sniper is still locked";
  // One step left returns to the m4 at position 1, now owned, so Select is available and stores 1.
  f.menu.click("Canvas/Left");
  ASSERT_TRUE(f.menu.click("Canvas/Select"));
  EXPECT_EQ(f.menu.store->getInt(progress::kWeaponSelected), 1);
  EXPECT_EQ(f.menu.world->scenes().activeScene(), "LevelSelection");
}

TEST(Shop, BackPlayAndTheBackKeyGoWhereTheySay) {
  struct Case {
    const char* action;
    const char* scene;
  };
  // The word key is no object path: it marks the case that uses the back key instead of a click.
  for (const Case& c : {Case{"Canvas/Back", "MainMenu"}, Case{"Canvas/Play", "Loading"}, Case{"key", "MainMenu"}}) {
    SCOPED_TRACE(c.action);
    ShopFixture f;
    f.enter();
    if (std::string(c.action) == "key") {
      f.menu.back();
    } else {
      ASSERT_TRUE(f.menu.click(c.action));
    }
    EXPECT_EQ(f.menu.world->scenes().activeScene(), c.scene);
  }
}

TEST(WeaponSelection, APlainCarouselWrapsAndConfirmsWithoutLocks) {
  MenuWorld menu(menuScenes());
  engine::Object& carousel = menu.world->createObject("Carousel");
  // The models are made before the component is added, and a frame then runs before weaponsList is
  // read with its three entries.
  for (int i = 0; i < 3; ++i) menu.world->createObject("Model " + std::to_string(i), &carousel);
  auto& selection = carousel.addComponent<WeaponSelection>();
  menu.frames(1);
  ASSERT_EQ(selection.weaponsList.size(), 3u);
  EXPECT_TRUE(selection.weaponsList[0]->activeSelf());
  EXPECT_FALSE(selection.weaponsList[1]->activeSelf());
  // With three models, Left wraps from 0 to 2, and two steps right go through 0 to 1.
  selection.ToggleLeft();
  EXPECT_EQ(selection.index, 2);
  EXPECT_TRUE(selection.weaponsList[2]->activeSelf());
  EXPECT_FALSE(selection.weaponsList[0]->activeSelf());
  selection.ToggleRight();
  selection.ToggleRight();
  EXPECT_EQ(selection.index, 1);
  menu.act([&] { selection.Confirm(); });
  EXPECT_EQ(menu.store->getInt(progress::kWeaponSelected, -1), 1);
  EXPECT_EQ(menu.world->scenes().activeScene(), "LevelSelection");
}

TEST(WeaponCatalog, TheSelectedWeaponIsAlwaysOneThePlayerOwns) {
  MenuWorld menu;
  struct Case {
    int stored;
    int mp5Flag;
    int selected;
  };
  // Position 4 is the mp5, so it stands with its flag set and falls back to 0 without it. The
  // values 5, -1 and 99 lie outside the positions 0 to 4 and give 0 although the mp5 is owned.
  for (const Case& c : {Case{4, 1, 4}, Case{4, 0, 0}, Case{0, 0, 0}, Case{5, 1, 0}, Case{-1, 1, 0}, Case{99, 1, 0}}) {
    SCOPED_TRACE(c.stored);
    // Both keys are written anew for each case, so a single store can serve them all.
    menu.store->setInt(progress::kWeaponSelected, c.stored);
    menu.store->setInt(progress::kMp5, c.mp5Flag);
    EXPECT_EQ(weapons::selectedWeapon(*menu.store), c.selected);
  }
}

}  // namespace
}  // namespace game
