/*
 * Checks how the gameplay manager sets a level up when its first frames run. Most tests load the
 * real level scene for a chosen level, step game time, and compare the manager's objects with the
 * level's entry in MyLevelSetting. Two tests instead build a small world in code, fill in the
 * entries by hand and call StartLevelSettings directly. The level has to be chosen before the
 * scene loads or the first frame is stepped, and start positions and flags are read before that
 * step wherever a test needs to prove that something moved or stayed put.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/kit/WeaponInventory.h"
#include "game/level/ArrowMomentScript.h"
#include "game/level/DirectionArrow.h"
#include "game/level/GamePlayManager.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Object;
using engine::Ref;
using testing::GameWorld;
using testing::near;
using testing::sameRotation;

// An empty reference counts as inactive, so an expected true also proves that the object is there,
// while an expected false passes for a missing one too.
bool active(const Ref<Object>& object) { return object && object->activeSelf(); }

// The game's warnings and errors containing the fragment: what the level's behaviours say
// in passing (counts, a door opening) is no complaint.
int gameComplaints(const GameWorld& game, const std::string& fragment = "") {
  int count = 0;
  for (const auto& line : game.capture->lines()) {
    // An empty fragment is found at position 0 of any text, so the default counts every warning
    // and error of the game. The comparison relies on the log levels being ordered by severity.
    if (line.subsystem == "game" && line.level >= engine::LogLevel::Warning &&
        line.text.find(fragment) != std::string::npos) {
      ++count;
    }
  }
  return count;
}

// The real level scene, loaded for one mode and level like the app's --mode/--level.
struct LevelScene {
  GameWorld game{testing::realScenes()};

  LevelScene(int mode, int level) {
    // Mode and level are chosen before the load, so the scene comes up with them already in place.
    game.playAs(mode, level);
    EXPECT_TRUE(game.world->scenes().load(scenes::kGameplay)) << game.world->scenes().lastError();
  }
  // Follows the static instance, so it is usable only after the scene has loaded.
  GamePlayManager& manager() const { return *GamePlayManager::instance; }
};

TEST(LevelSetup, LevelOnePlaysTheCutSceneAndEndsItTenSecondsLater) {
  LevelScene level(kStoryMode, 1);
  GamePlayManager& manager = level.manager();
  EXPECT_TRUE(active(manager.minimap)) << "as the scene has it until the first frame";

  level.game.frames(1);
  // The number is zero-based: level 1 gives 0, the same offset by which level n is found at
  // MyLevelSetting[n - 1].
  EXPECT_EQ(manager.lvlnumber, 0);
  EXPECT_FALSE(active(manager.minimap));
  EXPECT_TRUE(active(manager.cutScene));
  EXPECT_TRUE(active(manager.controls));

  // The two steps bracket the ten-second mark: 9.9 seconds falls just short of it, and the further
  // 0.2 brings the total to 10.1, just past it.
  level.game.seconds(9.9);
  EXPECT_TRUE(active(manager.cutScene));
  EXPECT_FALSE(active(manager.minimap));

  level.game.seconds(0.2);
  EXPECT_TRUE(active(manager.minimap));
  EXPECT_FALSE(active(manager.cutScene));
  EXPECT_FALSE(active(manager.controls));
}

TEST(LevelSetup, APauseHoldsTheEndOfTheCutSceneBack) {
  LevelScene level(kStoryMode, 1);
  GamePlayManager& manager = level.manager();
  level.game.frames(1);

  // With a time scale of 0 frames still run but game time stands still, so a delay counted in real
  // time would end the cut scene during this stretch.
  level.game.world->time().setTimeScale(0.0f);
  level.game.frames(60 * 30);  // half a minute of real time, paused
  EXPECT_TRUE(active(manager.cutScene));

  level.game.world->time().setTimeScale(1.0f);
  // Nearly the whole ten seconds must still be left after the pause, since only the single frame
  // before it counted.
  level.game.seconds(9.9);
  EXPECT_TRUE(active(manager.cutScene));
  level.game.seconds(0.2);
  EXPECT_FALSE(active(manager.cutScene));
  EXPECT_TRUE(active(manager.minimap));
}

// Every configured level of the real scene: its own things on, every other level's off.
TEST(LevelSetup, EachLevelSwitchesOnItsOwnObjectsOnly) {
  int levelsWithAlly = 0;
  int levelsWithFight = 0;
  for (int n = 1; n <= testing::kStoryLevelCount; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    // A fresh world for each level keeps anything switched on by the previous round out of this
    // one.
    LevelScene level(kStoryMode, n);
    GamePlayManager& manager = level.manager();
    // Fatal on a mismatch, because the indexing here and in the loop over the other levels relies
    // on this size.
    ASSERT_EQ(manager.MyLevelSetting.size(), static_cast<std::size_t>(testing::kStoryLevelCount));
    const LevelSetting& entry = manager.MyLevelSetting[static_cast<std::size_t>(n - 1)];

    // What the scene must hold for the set-up to work.
    EXPECT_GE(entry.Objects.size(), 2u);
    EXPECT_LE(entry.Objects.size(), 4u);
    for (const auto& object : entry.Objects) {
      ASSERT_TRUE(object);
      // The objects must start switched off, or finding them on after the set-up would prove
      // nothing.
      EXPECT_FALSE(object->activeSelf());
      EXPECT_EQ(object->tag(), "Usable");
    }
    // Arrows and positions are paired by index, as are fight objects and their spots, so the
    // position list may be longer than its partner but never shorter.
    EXPECT_GE(entry.HelpingArrowAnimatePositions.size(), entry.HelpingArrows.size());
    EXPECT_GE(entry.FightObjectPosition.size(), entry.FightObjects.size());
    ASSERT_TRUE(entry.wayPoint);
    EXPECT_FALSE(entry.wayPoint->children().empty());
    // Copied before the first frame, to show later that a level without the ally leaves him where
    // he stood.
    const engine::Vec3 allyBefore = manager.Alliey->transform().position();

    level.game.frames(2);

    EXPECT_TRUE(active(manager.icecreamMan));
    EXPECT_TRUE(active(entry.wayPoint));
    for (const auto& object : entry.Objects) EXPECT_TRUE(active(object)) << object->name();
    for (const auto& object : entry.EnvironemtnObjects) EXPECT_TRUE(active(object)) << object->name();
    for (std::size_t i = 0; i < entry.HelpingArrows.size(); ++i) {
      EXPECT_TRUE(active(entry.HelpingArrows[i]));
      const auto* bobbing = entry.HelpingArrows[i]->getComponent<ArrowMomentScript>();
      ASSERT_NE(bobbing, nullptr);
      EXPECT_TRUE(near(bobbing->Position, entry.HelpingArrowAnimatePositions[i]));
    }
    if (entry.isAllieyPresent) {
      ++levelsWithAlly;
      EXPECT_TRUE(active(manager.Alliey));
      EXPECT_TRUE(near(manager.Alliey->transform().position(), entry.AllieyPosition->transform().position()));
      EXPECT_TRUE(sameRotation(manager.Alliey->transform().rotation(), entry.AllieyPosition->transform().rotation()));
    } else {
      EXPECT_FALSE(active(manager.Alliey));
      EXPECT_TRUE(near(manager.Alliey->transform().position(), allyBefore));
    }
    if (entry.isFightActivate) ++levelsWithFight;
    for (std::size_t i = 0; i < entry.FightObjects.size(); ++i) {
      // Compares with the flag in both directions: fight objects must be on in a fight level and
      // off in any other.
      EXPECT_EQ(active(entry.FightObjects[i]), entry.isFightActivate);
      if (!entry.isFightActivate) continue;
      // Fight objects are matched in local coordinates, unlike the ally above, who is matched in
      // world coordinates.
      EXPECT_TRUE(near(entry.FightObjects[i]->transform().localPosition(),
                       entry.FightObjectPosition[i]->transform().localPosition()));
      EXPECT_TRUE(sameRotation(entry.FightObjects[i]->transform().localRotation(),
                               entry.FightObjectPosition[i]->transform().localRotation()));
    }
    EXPECT_EQ(active(manager.minimap), n != 1);
    EXPECT_EQ(active(manager.cutScene), n == 1);

    // This also keeps entries from sharing things: an object listed in the Objects of two levels
    // would have to be on for one check and off for the other.
    for (int other = 1; other <= testing::kStoryLevelCount; ++other) {
      if (other == n) continue;
      const LevelSetting& rest = manager.MyLevelSetting[static_cast<std::size_t>(other - 1)];
      EXPECT_FALSE(active(rest.wayPoint)) << "level " << other;
      for (const auto& object : rest.Objects) EXPECT_FALSE(active(object)) << object->name();
      for (const auto& object : rest.EnvironemtnObjects) EXPECT_FALSE(active(object)) << object->name();
      for (const auto& object : rest.FightObjects) EXPECT_FALSE(active(object)) << object->name();
      for (const auto& object : rest.HelpingArrows) EXPECT_FALSE(active(object)) << object->name();
    }
    EXPECT_EQ(gameComplaints(level.game), 0) << level.game.capture->text();
  }
  // If no entry had these flags up, the checks inside their branches would never run and the test
  // would still pass.
  EXPECT_GT(levelsWithAlly, 0);
  EXPECT_GT(levelsWithFight, 0);
}

// A hand-made level scene in code: what a level entry's flags and empty lists leave alone.
struct SmallLevel {
  GameWorld game;
  GamePlayManager* manager = nullptr;

  Ref<Object> make(const std::string& name, bool isActive, engine::Vec3 position = {}) {
    Object& object = game.world->createObject(name);
    object.transform().setPosition(position);
    object.setActive(isActive);
    return object;
  }

  // The level number goes straight into GameManager, before the gameplay manager is created. The
  // start flags are mixed on purpose, minimap on and cut scene off, so that a switch in either
  // direction shows up.
  explicit SmallLevel(int level) {
    Object& keeper = game.world->createObject("GameManager");
    keeper.addComponent<GameManager>().SelectedLevel = level;
    manager = &game.world->createObject("GamePlayManager").addComponent<GamePlayManager>();
    manager->minimap = make("Minimap", true);
    manager->controls = make("Controls", true);
    manager->cutScene = make("Cut Scene", false);
    manager->icecreamMan = make("Ice-cream Man", false);
    manager->icecreamManGhost = make("Ghost", true, {4.0f, 0.0f, 4.0f});
    manager->Alliey = make("Alliey", false, {1.0f, 0.0f, 1.0f});
  }

  // Every object's own active flag, by name.
  [[nodiscard]] std::vector<std::pair<std::string, bool>> activity() const {
    // Entries follow the world's own object order, so two snapshots compare directly as long as no
    // object is created or removed between them.
    std::vector<std::pair<std::string, bool>> flags;
    for (const auto& object : game.world->objects()) flags.emplace_back(object->name(), object->activeSelf());
    return flags;
  }
};

TEST(LevelSetup, AnEntryWithEmptyListsSwitchesOnOnlyTheIceCreamManAndThePath) {
  SmallLevel level(2);
  // Level 2 reads the second entry, so this one only fills index 0.
  LevelSetting first;
  LevelSetting empty;
  empty.wayPoint = level.make("WayPoint", false);
  // Its flags are up, but with nothing listed there is nothing to place or switch on.
  empty.isAllieyPresent = false;
  empty.isFightActivate = true;
  level.manager->MyLevelSetting = {first, empty};
  level.game.frames(1);

  // The expected result is the state just before the direct call with two flags forced on; any
  // other flag that call changes makes the comparison fail.
  auto expected = level.activity();
  for (auto& [name, isActive] : expected) {
    if (name == "Ice-cream Man" || name == "WayPoint") isActive = true;
  }
  level.manager->StartLevelSettings();
  EXPECT_EQ(level.activity(), expected);
}

TEST(LevelSetup, FlagsDownLeaveTheAllyAndTheFightAsTheSceneHasThem) {
  SmallLevel level(2);
  LevelSetting first;
  LevelSetting quiet;
  quiet.isAllieyPresent = false;
  // The spot lies away from the ally's own (1, 0, 1), so moving him by mistake would be noticed.
  // The zombie at (2, 0, 2) and its spot at (7, 0, 7) are set apart for the same reason.
  quiet.AllieyPosition = level.make("Ally Spot", true, {9.0f, 0.0f, 9.0f});
  quiet.isFightActivate = false;
  quiet.FightObjects = {level.make("Zombie", false, {2.0f, 0.0f, 2.0f})};
  quiet.FightObjectPosition = {level.make("Fight Spot", true, {7.0f, 0.0f, 7.0f})};
  level.manager->MyLevelSetting = {first, quiet};
  level.game.frames(1);
  level.manager->StartLevelSettings();

  EXPECT_FALSE(level.manager->Alliey->activeSelf());
  EXPECT_TRUE(near(level.manager->Alliey->transform().position(), {1.0f, 0.0f, 1.0f}));
  EXPECT_FALSE(quiet.FightObjects[0]->activeSelf());
  EXPECT_TRUE(near(quiet.FightObjects[0]->transform().position(), {2.0f, 0.0f, 2.0f}));
  EXPECT_TRUE(level.manager->minimap->activeSelf()) << "level 2 leaves the minimap as the scene has it";
  EXPECT_FALSE(level.manager->cutScene->activeSelf());
}

TEST(LevelSetup, TheGhostTurnsIntoTheIceCreamManWhereItStands) {
  LevelScene level(kStoryMode, 2);
  GamePlayManager& manager = level.manager();
  const engine::Vec3 ghostPosition = manager.icecreamManGhost->transform().position();
  const engine::Quat ghostRotation = manager.icecreamManGhost->transform().rotation();
  const engine::Vec3 ownPosition = manager.icecreamMan->transform().position();
  // Were both at the same place, the later position check would pass without any move.
  ASSERT_FALSE(near(ghostPosition, ownPosition));

  // Stops just short of 45 seconds; the next 0.2 takes the total to 45.1, past the change.
  level.game.seconds(44.9);
  EXPECT_TRUE(active(manager.icecreamManGhost));
  EXPECT_TRUE(near(manager.icecreamMan->transform().position(), ownPosition));

  level.game.seconds(0.2);
  EXPECT_FALSE(active(manager.icecreamManGhost));
  EXPECT_TRUE(active(manager.icecreamMan));
  EXPECT_TRUE(near(manager.icecreamMan->transform().position(), ghostPosition));
  EXPECT_TRUE(sameRotation(manager.icecreamMan->transform().rotation(), ghostRotation));
}

// The next-level button after the last level, or a bad number: the scene has no entry.
// One clear line, nothing of any level switched on, nothing read out of range.
TEST(LevelSetup, ALevelTheSceneDoesNotConfigureSetsNothingUpAndSaysSoOnce) {
  struct Case {
    int level;
    bool clearSettings;
    const char* says;
  };
  // The cases cover one past the last entry, zero, a negative number, and a normally valid level
  // whose entries have been taken away.
  const Case cases[] = {
      {11, false, "level 11 is not configured (the level scene configures levels 1 to 10)"},
      {0, false, "level 0 is not configured"},
      {-3, false, "level -3 is not configured"},
      {1, true, "level 1 is not configured (the level scene configures no level)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    GameWorld game(testing::realScenes());
    game.playAs(kStoryMode, c.level);
    std::vector<LevelSetting> removed;
    if (c.clearSettings) {
      // Registered before the load, so the list is emptied once the scene is in but before the
      // first frame sets the level up. Swapping keeps the entries in removed, where their objects
      // can still be checked at the end.
      game.world->scenes().addLoadedListener([&removed](const std::string&) {
        removed.swap(GamePlayManager::instance->MyLevelSetting);
      });
    }
    ASSERT_TRUE(game.world->scenes().load(scenes::kGameplay));
    GamePlayManager& manager = *GamePlayManager::instance;
    Object& player = *game.world->find("FPS Player");
    const engine::Vec3 playerBefore = player.transform().position();

    game.frames(3);
    ASSERT_TRUE(DirectionArrow::Instance);
    // Asks the arrow for its next target although no entry supplies one; the target must stay
    // empty and the total 0.
    DirectionArrow::Instance->nextObject();
    game.frames(1);

    // Exactly one line after four frames and a call to the arrow, so the message is not repeated
    // with each frame.
    EXPECT_EQ(game.gameLinesContaining(c.says), 1) << game.capture->text();
    // The kit says on its own when the level has no spawn point of its own.
    const int spawnComplaints = game.gameLinesContaining("no spawn point for level");
    // Spawn point lines are taken out first: with one of them and the expected message, 2 - 1
    // leaves 1.
    EXPECT_EQ(gameComplaints(game) - spawnComplaints, 1) << "no other complaint: " << game.capture->text();
    EXPECT_FALSE(DirectionArrow::Instance->target);
    EXPECT_EQ(DirectionArrow::Instance->totalObjects, 0);
    // Not moved across the ground; its body settles onto it under gravity.
    const engine::Vec3 playerAfter = player.transform().position();
    // Height is set to 0 on both sides, so only movement along x and z counts.
    EXPECT_TRUE(near({playerAfter.x, 0.0f, playerAfter.z}, {playerBefore.x, 0.0f, playerBefore.z}));
    EXPECT_TRUE(active(manager.icecreamMan)) << "he walks every level";
    // With the settings cleared the manager's own list is empty and looping over it would check
    // nothing, so the entries set aside earlier are used instead.
    const auto& settings = c.clearSettings ? removed : manager.MyLevelSetting;
    for (const LevelSetting& entry : settings) {
      EXPECT_FALSE(active(entry.wayPoint));
      for (const auto& object : entry.Objects) EXPECT_FALSE(active(object)) << object->name();
      for (const auto& object : entry.FightObjects) EXPECT_FALSE(active(object)) << object->name();
    }
  }
}

}  // namespace
}  // namespace game
