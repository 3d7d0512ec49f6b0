#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/actors/EnemyPoolManager.h"
#include "game/actors/FOVDetection1.h"
#include "game/actors/HitMode.h"
#include "game/actors/ZombieHandlerScript2.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/frontend/HitModeResultHandler.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/level/ArrowMomentScript.h"
#include "game/level/PlayerSetup.h"
#include "game/level/UiManager.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {
namespace {

using engine::Object;
using engine::Vec3;

// The narrowest view a player may set (a 50° vertical field of view) on a 16:9 screen sees this
// far to either side of straight ahead.
const float kNarrowestHalfView = glm::degrees(std::atan(std::tan(glm::radians(25.0f)) * 16.0f / 9.0f));

// The real level scene in hit mode, as the main menu starts it.
struct HitModeLevel {
  GameWorld game{realScenes()};
  int failed = 0;

  HitModeLevel() {
    game.playAs(kHitMode, 1);
    EXPECT_TRUE(game.world->scenes().load(scenes::kGameplay)) << game.world->scenes().lastError();
    UiManager::Instance->OnLevelFailed.addListener([this] { ++failed; });
    game.frames(2);
  }
  Object& player() const { return *game.world->find("FPS Player"); }

  // The live targets (a dead one is untagged).
  std::vector<Object*> targets() const {
    std::vector<Object*> live;
    for (Object* object : game.world->findWithTag("Enemy")) {
      if (object->getComponent<ZombieHandlerScript2>() != nullptr) live.push_back(object);
    }
    return live;
  }

  // Turns the player to the target and holds the trigger until it falls; false if it stands.
  bool shoot(Object& target) {
    auto& input = game.world->input();
    for (int frame = 0; frame < 60 && target.compareTag("Enemy"); ++frame) {
      const Vec3 at = target.transform().position();
      player().transform().lookAt({at.x, player().transform().position().y, at.z});
      input.press(engine::buttons::kFire1);
      game.frames(1);
    }
    input.release(engine::buttons::kFire1);
    game.frames(1);
    return target.compareTag("Untagged");
  }
};

// A target at any spawn point comes out in the view of a player who stays where the game put
// them, sees that player and runs at them, and a shot from there reaches it.
TEST(HitModeLevel, EverySpawnPointIsInThePlayersViewSeesThemAndIsOpenToAShot) {
  HitModeLevel level;
  EnemyPoolManager& spawner = *EnemyPoolManager::instance;
  const std::vector<engine::Ref<Object>> points = spawner.SpwanPonts;
  ASSERT_FALSE(points.empty());
  const Vec3 stand = level.player().transform().position();
  const engine::Quat facing = level.player().transform().rotation();
  const Vec3 ahead = level.player().transform().forward();
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(points[i]->name());
    for (Object* target : level.targets()) target->destroy();
    level.player().transform().setPosition(stand);
    level.player().transform().setRotation(facing);
    level.game.frames(1);
    spawner.SpwanPonts = {points[i]};
    spawner.SpawnEnemies();
    ASSERT_EQ(level.targets().size(), 1u);
    Object& target = *level.targets().front();

    const Vec3 toTarget = target.transform().position() - stand;
    const float off = glm::degrees(std::acos(glm::dot(glm::normalize(glm::vec2{toTarget.x, toTarget.z}),
                                                      glm::normalize(glm::vec2{ahead.x, ahead.z}))));
    EXPECT_LE(off, kNarrowestHalfView) << "outside the view from the start";

    level.game.frames(3);
    const auto* eyes = target.getComponentInChildren<FOVDetection1>(true);
    ASSERT_NE(eyes, nullptr);
    EXPECT_TRUE(eyes->isInFov) << "the target does not see the player";
    EXPECT_TRUE(target.getComponent<ZombieHandlerScript2>()->running);
    EXPECT_TRUE(level.shoot(target)) << "no shot reaches it";
  }
  EXPECT_EQ(HitMode::Instance->scoreValue, 10 * static_cast<int>(points.size()));
  EXPECT_EQ(level.failed, 0);
}

// Hit mode plays in an arena of its own: the player starts far from every story level's start,
// and nothing of the story shows there, neither its objects nor its arrows nor its objective.
TEST(HitModeLevel, PlaysInAnArenaOfItsOwnWithNothingOfTheStory) {
  HitModeLevel level;
  const Vec3 stand = level.player().transform().position();
  const auto& story = *level.player().getComponent<PlayerSetup>();
  for (const engine::Ref<Object>& start : story.PlayerSpwanPoints) {
    EXPECT_GT(glm::distance(start->transform().position(), stand), 60.0f) << start->path();
  }
  for (const char* tag : {"Usable", "Finish", "OpenAbleObject"}) {
    for (const Object* object : level.game.world->findWithTag(tag)) {
      EXPECT_FALSE(object->activeInHierarchy()) << tag << ": " << object->path();
    }
  }
  for (const ArrowMomentScript* arrow : level.game.world->findComponents<ArrowMomentScript>()) {
    EXPECT_FALSE(arrow->object().activeInHierarchy()) << arrow->object().path();
  }
  EXPECT_FALSE(level.game.byPath("FPS Player/Camera/Story Guide/Direction Arrow").activeInHierarchy());
  EXPECT_FALSE(level.game.byPath("Canvas/Story Mode").activeInHierarchy()) << "the objective, the battery";
  EXPECT_FALSE(level.game.byPath("Story World").activeInHierarchy());
  EXPECT_TRUE(level.game.byPath("Car Park").activeInHierarchy());
}

// A hit-mode game that ends when a target reaches the player: the failed screen counts up the
// game's score, not the number its label was made with.
TEST(HitModeLevel, TheResultScreenShowsTheGamesScore) {
  HitModeLevel level;
  for (int kill = 0; kill < 3; ++kill) {
    ASSERT_EQ(level.targets().size(), 1u);
    ASSERT_TRUE(level.shoot(*level.targets().front()));
  }
  ASSERT_EQ(HitMode::Instance->scoreValue, 30);
  // The player stands still; the next target hunts them down.
  for (int frame = 0; frame < 60 * 15 && level.failed == 0; ++frame) level.game.frames(1);
  ASSERT_EQ(level.failed, 1) << "no target came for the player";
  EXPECT_EQ(FirstPersonWalker::instance->health, 0.0f);
  const auto& digits = *level.game.byPath("Canvas/Level Failed Screen/Stats/Score/Digits").getComponent<engine::Text>();
  for (int frame = 0; frame < 60 * 5; ++frame) level.game.frames(1);  // the count-up runs on real time
  EXPECT_EQ(digits.text(), "30");
}

// Outside a hit-mode game the result screens keep what their labels hold.
TEST(HitModeResultHandler, WritesTheScoreOnlyAfterAHitModeGame) {
  struct Case {
    const char* name;
    int mode;
    bool controller;
    const char* shown;
  };
  for (const Case c : {Case{"hit mode", kHitMode, true, "40"}, Case{"story mode", kStoryMode, true, "10"},
                       Case{"no controller", kHitMode, false, "10"}}) {
    SCOPED_TRACE(c.name);
    GameWorld w;
    w.world->createObject("Game Manager").addComponent<GameManager>().GameMode = c.mode;
    if (c.controller) w.world->createObject("Hit Mode").addComponent<HitMode>().scoreValue = 40;
    std::vector<engine::Text*> labels;
    auto& handler = w.world->createObject("Result").addComponent<HitModeResultHandler>();
    for (const char* name : {"Failed Score", "Complete Score"}) {
      auto& label = w.world->createObject(name).addComponent<engine::Text>();
      label.setText("10");
      handler.ScoreTexts.emplace_back(&label);
      labels.push_back(&label);
    }
    w.frames(1);
    handler.ShowGameScore();
    for (const engine::Text* label : labels) EXPECT_EQ(label->text(), c.shown);
  }
}

}  // namespace
}  // namespace game::testing
