#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/actors/EnemyPoolManager.h"
#include "game/actors/HitMode.h"
#include "game/core/ProgressKeys.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/kit/Weapon.h"
#include "game/kit/WeaponInventory.h"
#include "tests/game/actors/HitModeTestSupport.h"

namespace game {
namespace {

using engine::Object;
using engine::Vec3;

// A scripted player in a hit-mode level read from a scene file: it turns to each target
// as it appears and holds the trigger until the target falls; after five kills it looks at
// the sky and fires on until the ammunition runs out.
TEST(HitModePlaythrough, KillsScoreRefundAndRaiseTheBestUntilTheAmmunitionRunsOut) {
  testing::KitWorld w(engine::SceneList::fromEntries({{"HitLevel", testing::hitModeFixture("HitLevel.json")}}), false);
  w.store->setInt(progress::kHighscore, 30);
  ASSERT_TRUE(w.world->scenes().load("HitLevel")) << w.world->scenes().lastError();
  int failed = 0;
  UiManager::Instance->OnLevelFailed.addListener([&] { ++failed; });
  w.frames(2);
  Object& player = *w.world->find("FPS Player");
  auto& inventory = *player.getComponent<WeaponInventory>();
  ASSERT_EQ(inventory.currentSlot(), 2) << "hit mode starts with slot 2";
  Weapon& weapon = *Weapon::Instance;
  ASSERT_EQ(weapon.bulletsLeft, 3);

  int kills = 0;
  for (int frame = 0; frame < 60 * 60 && kills < 5; ++frame) {
    Object* target = nullptr;
    for (Object* candidate : w.world->findWithTag("Enemy")) target = candidate;
    if (target == nullptr) {
      w.letGo(engine::buttons::kFire1);
      w.frames(1);
      continue;
    }
    const Vec3 at = target->transform().position();
    player.transform().lookAt({at.x, player.transform().position().y, at.z});
    const int bulletsBefore = weapon.bulletsLeft;
    w.hold(engine::buttons::kFire1);
    w.frames(1);
    if (target->compareTag("Untagged")) {
      ++kills;
      EXPECT_EQ(weapon.bulletsLeft, bulletsBefore) << "the shot that kills is refunded";
    }
  }
  w.letGo(engine::buttons::kFire1);
  ASSERT_EQ(kills, 5);
  EXPECT_EQ(HitMode::Instance->scoreValue, 50);
  EXPECT_EQ(w.capture->count("game", "Hit++"), 5);
  EXPECT_EQ(w.store->getInt(progress::kHighscore), 50) << "the best is raised past the old 30";
  EXPECT_EQ(w.world->findByPath("Hit Mode/Score")->getComponent<engine::Text>()->text(), ": 50");
  EXPECT_EQ(w.world->findByPath("Hit Mode/Best")->getComponent<engine::Text>()->text(), ": 50");
  EXPECT_EQ(EnemyPoolManager::instance->spawned(), 6) << "one target hunts after every kill";
  EXPECT_EQ(failed, 0);

  // Into the sky until nothing is left: the magazine, a reload from the reserve, the magazine.
  w.world->findByPath("FPS Player/Camera")->transform().setLocalEulerAngles({80.0f, 0.0f, 0.0f});
  w.hold(engine::buttons::kFire1);
  for (int frame = 0; frame < 60 * 10 && failed == 0; ++frame) w.frames(1);
  EXPECT_EQ(weapon.bulletsLeft, 0);
  EXPECT_EQ(weapon.ammo, 0);
  EXPECT_EQ(failed, 1) << "the game ends 2 s after the last round";
  EXPECT_EQ(w.capture->count("game", "over"), 1);
  EXPECT_EQ(w.world->findByPath("Hit Mode/Final Score")->getComponent<engine::Text>()->text(), ": 50");
  EXPECT_EQ(w.world->findByPath("Hit Mode/Final Best")->getComponent<engine::Text>()->text(), ": 50");
  EXPECT_EQ(w.world->time().timeScale(), 0.0f) << "the failed level stops game time";
}

}  // namespace
}  // namespace game
