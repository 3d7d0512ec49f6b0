#include <gtest/gtest.h>

#include "engine/anim/AnimLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/actors/FOVDetection1.h"
#include "game/actors/ZombieHandlerScript2.h"
#include "game/kit/DamageReceiver.h"
#include "game/kit/Weapon.h"
#include "tests/game/actors/HitModeTestSupport.h"

namespace game {
namespace {

// The game's own hit-mode target (assets/scenes/prefabs/HitTarget.json) is what the kit's
// weapons and hit mode expect: spawned, it stands in the line of fire, takes the hit and dies
// by hit mode's rule.
TEST(HitTargetPrefab, SpawnsAsAHittableHitModeZombie) {
  engine::AnimLibrary::setFolder(std::string(DIMLIGHT_SOURCE_DIR) + "/assets/anim");
  {
    testing::HitWorld w;
    w.spawner->EnemiesPrefab = std::string(DIMLIGHT_SOURCE_DIR) + "/assets/scenes/prefabs/HitTarget.json";
    w.frames(2);
    ASSERT_EQ(w.spawner->spawned(), 1) << w.capture->text();
    engine::Object& target = *w.spawner->lastSpawned();
    EXPECT_EQ(target.layer(), engine::layers::kEnemy);
    EXPECT_NE(target.getComponent<DamageReceiver>(), nullptr);
    EXPECT_NE(target.getComponentInChildren<FOVDetection1>(true), nullptr);
    auto* zombie = target.getComponent<ZombieHandlerScript2>();
    ASSERT_NE(zombie, nullptr);
    EXPECT_TRUE(zombie->anim);
    ASSERT_TRUE(w.weapon->shoot());
    EXPECT_EQ(w.capture->count("game", "hit"), 1);
    EXPECT_EQ(w.hitMode->scoreValue, 10);
    EXPECT_FALSE(zombie->enabled());
    EXPECT_EQ(target.tag(), "Untagged");
  }
  engine::AnimLibrary::setFolder({});
}

}  // namespace
}  // namespace game
