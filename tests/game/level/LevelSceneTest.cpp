#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/ZombieHandlerScript.h"
#include "game/actors/ZombieHandlerScript2.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/kit/Weapon.h"
#include "game/level/GamePlayManager.h"
#include "game/level/ObjectiveHandler.h"
#include "game/level/TimerScript.h"
#include "game/level/UiManager.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Object;
using testing::GameWorld;

// The real level scene, as one level of a mode (story unless said); counts the level-completed
// and level-failed events.
struct PlayedLevel {
  GameWorld game{testing::realScenes()};
  int completed = 0;
  int failed = 0;

  explicit PlayedLevel(int level, int mode = kStoryMode) {
    game.playAs(mode, level);
    EXPECT_TRUE(game.world->scenes().load(scenes::kGameplay)) << game.world->scenes().lastError();
    if (UiManager::Instance) {
      UiManager::Instance->OnLevelCompleted.addListener([this] { ++completed; });
      UiManager::Instance->OnLevelFailed.addListener([this] { ++failed; });
    }
  }
  Object& player() const { return *game.world->find("FPS Player"); }
  bool shown(const std::string& path) const { return game.byPath(path).activeInHierarchy(); }
  const std::string& textAt(const std::string& path) const {
    return game.byPath(path).getComponent<engine::Text>()->text();
  }
  float batteryFill() const {
    return game.byPath(kBattery + "/Gauge").getComponent<engine::Image>()->fillAmount();
  }
  // The game's warnings and errors.
  int complaints() const {
    int count = 0;
    for (const auto& line : game.capture->lines()) {
      if (line.subsystem == "game" && line.level >= engine::LogLevel::Warning) ++count;
    }
    return count;
  }

  // Takes hit mode's first target out of the level (it is spawned on the first frame), so a
  // player who stands about is not hunted down; the next would only come with a kill.
  void withoutTargets() {
    game.frames(2);
    for (Object* target : game.world->findWithTag("Enemy")) {
      if (target->getComponent<ZombieHandlerScript2>() != nullptr) target->destroy();
    }
    game.frames(1);  // gone at the end of the frame
  }

  static inline const std::string kBattery = "Canvas/Story Mode/Battery";
  static inline const std::string kObjective = "Canvas/Story Mode/Objective Panel";
  const LevelSetting& entry(int level) const {
    return GamePlayManager::instance->MyLevelSetting[static_cast<std::size_t>(level - 1)];
  }
};

// The cut scene 10 s in hides the on-screen controls; the grab button is not one of them, so
// the use ray can still show it, in story mode and in hit mode.
TEST(LevelScene, TheGrabButtonCanStillShowAfterTheCutScene) {
  for (const int mode : {kStoryMode, kHitMode}) {
    SCOPED_TRACE(mode == kStoryMode ? "story" : "hit mode");
    PlayedLevel level(1, mode);
    level.withoutTargets();
    EXPECT_TRUE(level.shown("Canvas/Controls"));
    level.game.seconds(11.0);
    EXPECT_FALSE(level.shown("Canvas/Controls")) << "the cut scene hid the controls";
    Object& grab = level.game.byPath("Canvas/Grab Button");
    grab.setActive(true);
    EXPECT_TRUE(grab.activeInHierarchy());
  }
}

// A player with no pointer in reach (a captured mouse, a gamepad) finishes level 1 through named
// inputs alone: fire and use close the objective panel, use grabs the torch and presses the open
// button, the door opens and the level is won.
struct InputsOnlyPlayer {
  PlayedLevel& level;
  engine::Input& input = level.game.world->input();

  void tap(std::string_view button) {
    input.press(button);
    level.game.frames(1);
    input.release(button);
    level.game.frames(1);
  }
  // Turns with the look axis towards the point and walks until within reach of it, a frame at
  // a time, as a player steering by eye; false when it never gets there.
  bool walkTo(engine::Vec3 target, float reach) {
    for (int frame = 0; frame < 1200; ++frame) {
      const engine::Vec3 at = level.player().transform().position();
      const engine::Vec3 facing = level.player().transform().forward();
      const float distance = std::hypot(target.x - at.x, target.z - at.z);
      if (distance < reach) {
        input.setAxis(engine::axes::kVertical, 0.0f);
        input.setAxis(engine::axes::kLookX, 0.0f);
        level.game.frames(2);
        return true;
      }
      const float wanted = std::atan2(target.x - at.x, -(target.z - at.z));
      const float heading = std::atan2(facing.x, -facing.z);
      float turn = glm::degrees(wanted - heading);
      while (turn > 180.0f) turn -= 360.0f;
      while (turn < -180.0f) turn += 360.0f;
      input.setAxis(engine::axes::kLookX, turn / 0.2f);  // the scene's look sensitivity
      input.setAxis(engine::axes::kVertical, std::abs(turn) < 20.0f ? 1.0f : 0.0f);
      level.game.frames(1);
    }
    input.setAxis(engine::axes::kVertical, 0.0f);
    input.setAxis(engine::axes::kLookX, 0.0f);
    return false;
  }
  // Walks the navigation mesh's way to the point, corner by corner; false when there is none or
  // the walk stalls.
  bool walkAlongPathTo(engine::Vec3 target, float reach) {
    std::vector<engine::Vec3> corners;
    const auto& mesh = level.game.world->system<engine::NavMesh>();
    if (!mesh.findPath(level.player().transform().position(), target, corners) || corners.empty()) return false;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
      if (!walkTo(corners[i], 0.6f)) {
        const engine::Vec3 at = level.player().transform().position();
        ADD_FAILURE() << "stalled at " << at.x << " " << at.z << " short of corner " << i << " at " << corners[i].x
                      << " " << corners[i].z;
        return false;
      }
    }
    return walkTo(target, reach);
  }
  // Turns on the spot until facing the point.
  void face(engine::Vec3 target) {
    for (int frame = 0; frame < 60; ++frame) {
      const engine::Vec3 at = level.player().transform().position();
      const engine::Vec3 facing = level.player().transform().forward();
      float turn = glm::degrees(std::atan2(target.x - at.x, -(target.z - at.z)) - std::atan2(facing.x, -facing.z));
      while (turn > 180.0f) turn -= 360.0f;
      while (turn < -180.0f) turn += 360.0f;
      if (std::abs(turn) < 1.0f) break;
      input.setAxis(engine::axes::kLookX, turn / 0.2f);
      level.game.frames(1);
    }
    input.setAxis(engine::axes::kLookX, 0.0f);
    level.game.frames(1);
  }
  void pitch(float degrees) {
    input.setAxis(engine::axes::kLookY, degrees / 0.2f);
    level.game.frames(1);
    input.setAxis(engine::axes::kLookY, 0.0f);
    level.game.frames(1);
  }
};

TEST(LevelScene, LevelOneIsWonWithTheUseAndFireInputsAlone) {
  PlayedLevel level(1);
  InputsOnlyPlayer player{level};
  level.game.seconds(1.0);
  const std::string panel = PlayedLevel::kObjective;
  ASSERT_TRUE(level.shown(panel));
  EXPECT_FALSE(level.shown(panel + "/Hint")) << "still typing";
  player.tap(engine::buttons::kFire1);
  EXPECT_TRUE(level.shown(panel + "/Hint")) << "the whole objective shows, and how to close it";
  player.tap(engine::buttons::kUse);
  EXPECT_FALSE(level.shown(panel)) << "use closes it: its OK button is out of a captured mouse's reach";
  level.game.seconds(10.0);  // past the cut scene

  const engine::Ref<Object> torch = level.entry(1).Objects.front();
  ASSERT_TRUE(torch);
  ASSERT_TRUE(player.walkAlongPathTo(torch->transform().position(), 1.0f));
  player.face(torch->transform().position());
  player.pitch(-50.0f);
  EXPECT_TRUE(level.shown("Canvas/Grab Button")) << "the use ray rests on the torch";
  player.tap(engine::buttons::kUse);
  EXPECT_FALSE(torch) << "grabbed";
  player.pitch(50.0f);

  // The openable volume behind the van: the open button shows, and use presses it.
  Object& vanBack = *level.entry(1).PlayerPos->parent()->findPath("Van Back");
  ASSERT_EQ(vanBack.tag(), "OpenAbleObject");
  ASSERT_TRUE(player.walkAlongPathTo(vanBack.transform().position(), 0.8f));
  ASSERT_TRUE(level.shown("Canvas/Open Buttons/Open Button 1"));
  player.tap(engine::buttons::kUse);
  EXPECT_FALSE(level.shown("Canvas/Open Buttons/Open Button 1"));
  // Frames, not game seconds: the completed screen stops game time.
  for (int frame = 0; frame < 300 && level.completed == 0; ++frame) level.game.frames(1);
  EXPECT_EQ(level.completed, 1);
  EXPECT_TRUE(level.shown("Canvas/Level Complete Screen"));
}

// Every level's ground is under its spawn point: the walker lands and stays where it was put.
TEST(LevelScene, ThePlayerStandsOnEachLevelsGroundAtItsSpawnPoint) {
  for (int n = 1; n <= testing::kStoryLevelCount; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    PlayedLevel level(n);
    const engine::Vec3 spawn = level.entry(n).PlayerPos->transform().position();
    level.game.seconds(1.0);
    const auto* walker = level.player().getComponent<FirstPersonWalker>();
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->grounded());
    const engine::Vec3 at = level.player().transform().position();
    EXPECT_NEAR(at.x, spawn.x, 1e-3f);
    EXPECT_NEAR(at.z, spawn.z, 1e-3f);
    EXPECT_NEAR(at.y, spawn.y, 0.1f) << "neither fallen through the ground nor dropped onto it";
  }
}

// No level is won by walking out: the exit's door stays shut, and a player who walks at it
// stays on the level's side of it.
TEST(LevelScene, TheExitStaysShutSoItsFinishVolumeIsOutOfReach) {
  for (const int n : {2, 5, 9}) {
    SCOPED_TRACE("level " + std::to_string(n));
    PlayedLevel level(n);
    level.game.seconds(2.0);
    Object* finish = level.entry(n).PlayerPos->parent()->findPath("Exit/Finish");
    ASSERT_NE(finish, nullptr);
    ASSERT_EQ(finish->tag(), "Finish");

    // Walk north from a step inside the doorway towards the volume.
    engine::Vec3 start = finish->transform().position();
    start.z += 4.5f;
    start.y = level.player().transform().position().y;
    level.player().transform().setPosition(start);
    level.game.world->input().setAxis(engine::axes::kVertical, 1.0f);
    level.game.frames(180);
    level.game.world->input().setAxis(engine::axes::kVertical, 0.0f);
    level.game.frames(150);
    EXPECT_EQ(level.completed, 0);
    EXPECT_GT(level.player().transform().position().z, finish->transform().position().z + 1.5f);
  }
}

// The zombies of the fight levels stand on the navigation mesh and can reach the player.
TEST(LevelScene, EveryStoryZombieHasAPathToThePlayer) {
  int zombies = 0;
  for (int n = 1; n <= testing::kStoryLevelCount; ++n) {
    PlayedLevel level(n);
    level.game.frames(2);
    for (const auto& fighter : level.entry(n).FightObjects) {
      if (!fighter || fighter->getComponent<ZombieHandlerScript>() == nullptr) continue;
      SCOPED_TRACE(fighter->name());
      ++zombies;
      auto* agent = fighter->getComponent<engine::NavMeshAgent>();
      ASSERT_NE(agent, nullptr);
      EXPECT_TRUE(agent->setDestination(level.player().transform().position()));
    }
  }
  EXPECT_GT(zombies, 0);
}

// Game seconds well past the battery's 240 s budget, however the frames stretch its ticks.
// The story's battery budget, seconds, as the level scene's timer has it.
constexpr float kBattery = 98.0f;
constexpr double kLongerThanTheBattery = 2 * kBattery;

// Hit mode is a score attack with no battery: neither the gauge nor the objective panel shows,
// no timer runs (so the kit's sprint has no drain to reset), and the level outlasts the
// battery's whole budget; its own labels show instead.
TEST(LevelScene, HitModeShowsItsLabelsButNoBatteryOrObjectiveAndNeverRunsOutOfTime) {
  PlayedLevel level(1, kHitMode);
  level.withoutTargets();
  EXPECT_TRUE(level.shown("Canvas/Shooting"));
  EXPECT_EQ(level.textAt("Canvas/Shooting/Best"), ": 0");
  EXPECT_EQ(level.textAt("Canvas/Shooting/Score"), ": 0");
  ASSERT_TRUE(Weapon::Instance);
  EXPECT_EQ(level.textAt("Canvas/Shooting/Ammo"), std::to_string(Weapon::Instance->bulletsLeft))
      << "the scene's first reading is the magazine of the weapon the kit hands out";
  EXPECT_FALSE(level.shown("Canvas/Story Mode"));
  EXPECT_FALSE(level.shown(PlayedLevel::kBattery));
  EXPECT_FALSE(level.shown(PlayedLevel::kObjective));
  EXPECT_FALSE(TimerScript::Instance) << "a timer that never woke is not registered";
  EXPECT_FALSE(ObjectiveHandler::Instance);
  // A shot: the magazine label counts it (no objective panel takes the fire input).
  auto& input = level.game.world->input();
  input.press(engine::buttons::kFire1);
  level.game.frames(1);
  input.release(engine::buttons::kFire1);
  EXPECT_EQ(level.textAt("Canvas/Shooting/Ammo"), std::to_string(Weapon::Instance->bulletsLeft));

  // A sprint that ends on the ground looks for the timer to reset its drain.
  input.setAxis(engine::axes::kVertical, 1.0f);
  input.press(engine::buttons::kSprint);
  level.game.seconds(1.0);
  input.release(engine::buttons::kSprint);
  input.setAxis(engine::axes::kVertical, 0.0f);
  level.game.seconds(1.0);
  // The pause and back.
  UiManager::Instance->OnPauseButtonPressed();
  level.game.frames(2);
  EXPECT_TRUE(level.shown("Canvas/Pause Screen"));
  UiManager::Instance->OnResumeButtonClick();

  // Past the battery's budget, in steps of a tenth of a second (which stretch the ticks to 1.1 s;
  // the story test below fails its level within the same run).
  EXPECT_EQ(level.game.byPath(PlayedLevel::kBattery).getComponent<TimerScript>()->timeLeft, kBattery);
  while (level.game.world->time().time() < kLongerThanTheBattery && level.failed == 0) level.game.frames(1, 0.1f);
  EXPECT_EQ(level.failed, 0);
  EXPECT_FALSE(level.shown("Canvas/Level Failed Screen"));
  EXPECT_EQ(level.game.world->time().timeScale(), 1.0f);
  EXPECT_EQ(level.batteryFill(), 1.0f) << "the gauge as the scene has it";
  EXPECT_EQ(level.textAt(PlayedLevel::kBattery + "/Time"), "");
  EXPECT_EQ(level.game.gameLinesContaining("the battery is empty"), 0);
  EXPECT_EQ(level.complaints(), 0) << level.game.capture->text();
}

// Story mode keeps its battery: shown from the first frame with the objective, a share drained
// every second, and the level failed when the budget is spent.
TEST(LevelScene, StoryModeDrainsTheBatteryAndFailsTheLevelWhenItIsEmpty) {
  PlayedLevel level(3);
  level.game.frames(1);
  EXPECT_TRUE(level.shown(PlayedLevel::kBattery));
  EXPECT_TRUE(level.shown(PlayedLevel::kObjective));
  EXPECT_FALSE(level.shown("Canvas/Shooting"));
  ASSERT_TRUE(TimerScript::Instance);
  ASSERT_TRUE(ObjectiveHandler::Instance);
  const float budget = TimerScript::Instance->timeLeft + 1.0f;
  EXPECT_EQ(budget, kBattery);
  EXPECT_NEAR(level.batteryFill(), 1.0f - 1.0f / budget, 1e-5f) << "the first share goes on the first frame";
  EXPECT_EQ(level.textAt(PlayedLevel::kBattery + "/Time"), "01:37");
  EXPECT_EQ(level.textAt(PlayedLevel::kObjective + "/Text"), "S");

  // A tick lasts a little over a second (it resumes on the frame after its second is up), and
  // after the first one the kit's reset takes 1/97 of the gauge a tick.
  level.game.seconds(24.5);
  EXPECT_NEAR(TimerScript::Instance->timeLeft, 73.5f, 1.0f);
  EXPECT_NEAR(level.batteryFill(), 0.75f, 0.015f);
  const std::string shown = level.textAt(PlayedLevel::kBattery + "/Time");
  EXPECT_TRUE(shown == "01:14" || shown == "01:13") << shown;
  EXPECT_EQ(level.failed, 0);

  // Frames, not game seconds: the failed screen stops game time.
  while (level.failed == 0 && level.game.world->time().time() < kLongerThanTheBattery) level.game.frames(1, 0.1f);
  EXPECT_EQ(level.failed, 1);
  EXPECT_GE(level.game.world->time().time(), budget);
  EXPECT_EQ(level.batteryFill(), 0.0f);
  EXPECT_LE(TimerScript::Instance->timeLeft, 1.0f);
  EXPECT_TRUE(level.shown("Canvas/Level Failed Screen"));
  EXPECT_EQ(level.game.gameLinesContaining("the battery is empty"), 1);
}

}  // namespace
}  // namespace game
