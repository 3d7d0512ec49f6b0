#include <string>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scenes.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SceneNames.h"
#include "game/frontend/StoryCompleteHandler.h"
#include "game/level/GamePlayManager.h"
#include "game/level/ObjectiveHandler.h"
#include "game/level/PlayerGameManager.h"
#include "game/level/PlayerSetup.h"
#include "game/level/UiManager.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using testing::GameWorld;

// The level scene generated from the story's table with an eleventh level appended (a bus depot
// of three objects, won by the last one, paying 320), played as that level.
struct EleventhLevel {
  GameWorld game{engine::SceneList::fromEntries({{std::string(scenes::kGameplay), ELEVEN_LEVELS_SCENE}})};
  int completed = 0;

  explicit EleventhLevel(int level = 11) {
    game.playAs(kStoryMode, level);
    EXPECT_TRUE(game.world->scenes().load(scenes::kGameplay)) << game.world->scenes().lastError();
    if (UiManager::Instance) UiManager::Instance->OnLevelCompleted.addListener([this] { ++completed; });
    game.frames(2);
  }
  GamePlayManager& manager() const {
    EXPECT_TRUE(GamePlayManager::instance) << "the scene did not load";
    return *GamePlayManager::instance;
  }
  const LevelSetting& entry() const { return manager().MyLevelSetting.back(); }
};

TEST(ElevenLevels, TheEleventhEntryIsALevelOfItsOwnWithItsTextSpawnRuleAndCash) {
  EleventhLevel level;
  ASSERT_EQ(level.manager().MyLevelSetting.size(), 11u);
  const LevelSetting* chosen = GamePlayManager::chosenLevel();
  ASSERT_EQ(chosen, &level.entry());
  EXPECT_EQ(chosen->rules.end(), LevelRules::Ending::LastObject);

  // Its objects, its spawn point, its objective and its count.
  ASSERT_EQ(chosen->Objects.size(), 3u);
  for (const auto& object : chosen->Objects) EXPECT_TRUE(object->activeInHierarchy()) << object->name();
  engine::Object& player = *level.game.world->find("FPS Player");
  EXPECT_TRUE(testing::near(player.transform().position(), chosen->PlayerPos->transform().position(), 0.1f));
  EXPECT_EQ(player.getComponent<PlayerSetup>()->PlayerSpwanPoints.size(), 11u);
  EXPECT_EQ(ObjectiveHandler::Instance->story,
            "Find the driver's badge, the timetable and the depot keys before the last bus leaves.");
  EXPECT_EQ(PlayerGameManager::instance->objectstoGrab, 3);
  EXPECT_EQ(level.game.capture->count("game", "all levels completed"), 0) << "level 11 is no longer past the end";

  // Won by its rule: the last object, 2 s later, opening level 12 and paying the entry's cash.
  for (const auto& object : chosen->Objects) PlayerGameManager::instance->GrabButtonPressed(object.get());
  level.game.seconds(1.9);
  EXPECT_EQ(level.completed, 0);
  level.game.frames(15);
  EXPECT_EQ(level.completed, 1);
  EXPECT_EQ(level.game.store->getInt(progress::kUnlockLevel, 0), 12);
  EXPECT_EQ(level.game.store->getInt(progress::kScore, 0), 320);
}

// The story's own levels keep their rules in the longer table.
TEST(ElevenLevels, TheStorysLevelsKeepTheirRules) {
  using Ending = LevelRules::Ending;
  const Ending expected[] = {Ending::OpenButton, Ending::LastObject, Ending::LastObject, Ending::LastObject,
                             Ending::ItemButton, Ending::Fight,      Ending::Fight,      Ending::Fight,
                             Ending::Fight,      Ending::Fight};
  EleventhLevel level(3);
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(level.manager().MyLevelSetting[static_cast<std::size_t>(n - 1)].rules.end(), expected[n - 1])
        << "level " << n;
  }
  EXPECT_TRUE(GamePlayManager::chosenRules().arrowKeepsFirstObject);
}

// A rule the game does not know stops the load and says which level and what it may be.
TEST(ElevenLevels, ALevelEndingByAnUnknownRuleIsRefusedWithItsNumber) {
  GameWorld game{engine::SceneList::fromEntries({{"Bad", testing::fixturePath("levels/UnknownRule.json")}})};
  EXPECT_FALSE(game.world->scenes().load("Bad"));
  const std::string error = game.world->scenes().lastError();
  EXPECT_NE(error.find("MyLevelSetting"), std::string::npos) << error;
  EXPECT_NE(error.find("level 2 ends by \"swim to the exit\", which is no rule"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
