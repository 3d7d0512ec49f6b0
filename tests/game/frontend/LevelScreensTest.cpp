#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSettings.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SceneNames.h"
#include "game/level/ObjectiveHandler.h"
#include "game/level/UiManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/frontend/LayoutCheck.h"
#include "tests/game/frontend/ScreensTestSupport.h"

namespace game {
namespace {

using engine::Object;
using testing::scaleOf;
using testing::ScreensWorld;

// The real level scene, played as one story level, with the advertising façade running.
struct RealLevel {
  ScreensWorld screens{testing::realScenes()};

  explicit RealLevel(int level, int mode = kStoryMode, const std::string& language = "en") {
    screens.store->setString(engine::textsettings::kLanguageKey, language);
    screens.addAds();
    // The level is chosen for the first load only, as the app's launch options do.
    screens.world->scenes().addLoadedListener([level, mode, first = true](const std::string&) mutable {
      if (std::exchange(first, false) && GameManager::Instance) {
        GameManager::Instance->GameMode = mode;
        GameManager::Instance->SelectedLevel = level;
      }
    });
    EXPECT_TRUE(screens.world->scenes().load(scenes::kGameplay)) << screens.world->scenes().lastError();
    screens.frames(1);
  }
  Object& at(const std::string& path) const {
    Object* found = screens.world->findByPath(path);
    if (found == nullptr) ADD_FAILURE() << "no object at " << path;
    return *found;
  }
  const engine::Text& textAt(const std::string& path) const { return *at(path).getComponent<engine::Text>(); }
  float fillAt(const std::string& path) const { return at(path).getComponent<engine::Image>()->fillAmount(); }
  // Presses and lets go of the pointer over the object, as a finger would.
  void tap(const std::string& path) {
    const auto box = engine::screenRectOf(at(path), screens.world->system<engine::UiSystem>().screenSize());
    ASSERT_TRUE(box.has_value());
    screens.world->input().pointerPress(box->center());
    screens.frames(1);
    screens.world->input().pointerRelease();
    screens.frames(1);
  }
};

TEST(LevelScreens, ACompletedLevelStopsTimeShowsItsScreenCountsUpOnRealTimeAndOpensTheNextLevel) {
  RealLevel level(3);
  EXPECT_EQ(level.textAt("Canvas/Story Mode/Objective Panel/Text").text(), "S") << "the objective starts typing";
  // A completion rule's timed call, a second into the level.
  UiManager::Instance->invoke([] { UiManager::Instance->OnLevelCompleted.invoke(); }, 1.0f);
  level.screens.realSeconds(1.0);

  const std::string screen = "Canvas/Level Complete Screen";
  EXPECT_EQ(level.screens.world->time().timeScale(), 0.0f);
  EXPECT_TRUE(level.at(screen).activeSelf());
  EXPECT_EQ(level.screens.store->getInt(progress::kUnlockLevel), 4);
  EXPECT_EQ(level.screens.videoAds(), 1);
  const double gameTime = level.screens.world->time().time();

  // The authored score of 50 and level 3's cash of 140 count up, then the three buttons fill in.
  const double took = level.screens.realSecondsUntil([&] { return level.screens.gameCount("Buttons Appeared ") == 1; });
  EXPECT_NEAR(took, 1.65 + 0.05 * 190, 0.2);
  EXPECT_EQ(level.textAt(screen + "/Stats/Score/Digits").text(), "50");
  EXPECT_EQ(level.textAt(screen + "/Stats/Cash/Digits").text(), "140");
  for (const char* button : {"Main Menu", "Restart", "Next Level"}) {
    EXPECT_EQ(level.fillAt(screen + "/" + button), 1.0f) << button;
  }
  EXPECT_EQ(scaleOf(level.at(screen + "/Stats")), 1.0f);
  EXPECT_EQ(level.screens.world->time().time(), gameTime) << "game time stood still throughout";
  EXPECT_EQ(level.screens.gameCount("LEVEL COMPLETE SCRIPT ENTRY "), 1);

  level.tap(screen + "/Next Level");
  EXPECT_EQ(level.screens.world->scenes().activeScene(), "Gameplay");
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 4);
  EXPECT_EQ(level.screens.world->time().timeScale(), 1.0f);
  EXPECT_EQ(level.screens.mediatedAds(), 1);
  level.screens.frames(1);
  EXPECT_FALSE(level.at(screen).activeSelf()) << "a fresh level scene";
  ASSERT_TRUE(ObjectiveHandler::Instance);
  EXPECT_EQ(ObjectiveHandler::Instance->story.substr(0, 10), "Find the c");
}

TEST(LevelScreens, AFailedLevelShowsTheFailedScreenWithItsTwoButtons) {
  RealLevel level(1);
  UiManager::Instance->OnLevelFailed.invoke();
  const std::string screen = "Canvas/Level Failed Screen";
  EXPECT_TRUE(level.at(screen).activeSelf());
  EXPECT_EQ(level.screens.world->time().timeScale(), 0.0f);
  level.screens.realSeconds(3.0);
  EXPECT_EQ(level.fillAt(screen + "/Main Menu"), 1.0f);
  EXPECT_EQ(level.fillAt(screen + "/Restart"), 1.0f);
  EXPECT_EQ(level.screens.gameCount("LEVEL Failed SCRIPT ENTRY "), 1);
  EXPECT_EQ(level.screens.gameCount("Buttons Appeared "), 0);
  EXPECT_FALSE(level.screens.store->hasKey(progress::kUnlockLevel));

  level.tap(screen + "/Restart");
  EXPECT_EQ(level.screens.world->scenes().activeScene(), "Loading");
  EXPECT_EQ(level.screens.world->time().timeScale(), 1.0f);
}

TEST(LevelScreens, APauseShowsThePauseScreenAndItsPanelAnimatesWhileGameTimeIsStopped) {
  RealLevel level(2);
  const std::string screen = "Canvas/Pause Screen";
  level.tap("Canvas/Pause Button");
  ASSERT_TRUE(level.at(screen).activeSelf());
  EXPECT_EQ(level.screens.videoAds(), 1);
  // The back key's pause stops the game's clock, as a phone's back button does.
  level.screens.world->time().setTimeScale(0.0f);
  const double gameTime = level.screens.world->time().time();
  EXPECT_EQ(level.screens.gameCount("HELLOOO"), 0) << "the panel opens in the frame after it is shown";

  level.screens.realSeconds(0.3);
  EXPECT_EQ(level.screens.gameCount("HELLOOO"), 1);
  EXPECT_EQ(scaleOf(level.at(screen + "/Resume")), 1.0f);
  EXPECT_LT(scaleOf(level.at(screen + "/Restart")), 1.0f) << "Restart comes last";
  level.screens.realSeconds(0.6);
  for (const char* button : {"Resume", "MainMenu", "Restart"}) {
    EXPECT_EQ(scaleOf(level.at(screen + "/" + button)), 1.0f) << button;
  }
  EXPECT_EQ(level.screens.world->time().time(), gameTime);

  level.tap(screen + "/Resume");
  EXPECT_FALSE(level.at(screen).activeSelf());
  EXPECT_EQ(level.screens.world->time().timeScale(), 1.0f);
  level.screens.frames(10);
  EXPECT_EQ(scaleOf(level.at(screen + "/Resume")), 0.0f) << "closed while hidden, ready to grow next time";

  // The next pause grows the buttons from nothing again.
  level.tap("Canvas/Pause Button");
  level.screens.realSeconds(0.1);
  EXPECT_LT(scaleOf(level.at(screen + "/Resume")), 1.0f);
  level.screens.realSeconds(0.8);
  EXPECT_EQ(scaleOf(level.at(screen + "/Restart")), 1.0f);
}

TEST(LevelScreens, TheObjectiveOkButtonAppearsOnFireAndClosesThePanel) {
  RealLevel level(1);
  level.screens.world->input().press(engine::buttons::kFire1);
  level.screens.frames(1);
  level.screens.world->input().release(engine::buttons::kFire1);
  EXPECT_EQ(level.textAt("Canvas/Story Mode/Objective Panel/Text").text(),
            "Find the torch and the van key, then open the van at the end of the street.");
  level.tap("Canvas/Story Mode/Objective Panel/OK");
  EXPECT_FALSE(level.at("Canvas/Story Mode/Objective Panel").activeSelf());
}

// What is drawn after a screen (on top of it) that is not part of it: a text or a picture
// showing through the screen's dimmed backdrop.
std::vector<std::string> drawnOver(const Object& canvas, const Object& screen) {
  std::vector<std::string> over;
  bool passed = false;
  const auto visit = [&](const auto& self, const Object& object) -> void {
    if (!object.activeInHierarchy()) return;
    if (&object == &screen) {
      passed = true;
      return;
    }
    if (passed) {
      const auto* text = object.getComponent<engine::Text>();
      const auto* image = object.getComponent<engine::Image>();
      if ((text != nullptr && text->enabled() && !text->text().empty()) ||
          (image != nullptr && image->enabled() && image->color().a > 0.0f)) {
        over.push_back(object.path());
      }
    }
    for (const Object* child : object.children()) self(self, *child);
  };
  visit(visit, canvas);
  return over;
}

// In hit mode the score, the magazine and the best stay on screen while playing; the pause
// and result screens still cover them, as they cover the rest of the play.
TEST(LevelScreens, ThePauseAndResultScreensCoverHitModesScoreLabels) {
  RealLevel level(1, kHitMode);
  ASSERT_TRUE(level.at("Canvas/Shooting").activeInHierarchy());
  level.tap("Canvas/Pause Button");
  level.screens.realSeconds(1.5);
  EXPECT_THAT(drawnOver(level.at("Canvas"), level.at("Canvas/Pause Screen")), ::testing::IsEmpty());
  level.tap("Canvas/Pause Screen/Resume");
  UiManager::Instance->OnLevelFailed.invoke();
  level.screens.realSeconds(3.0);
  EXPECT_THAT(drawnOver(level.at("Canvas"), level.at("Canvas/Level Failed Screen")), ::testing::IsEmpty());
}

// The objective panel opens over the view, not over the map in the corner below the battery.
TEST(LevelScreens, TheObjectivePanelLeavesTheMinimapClearOnEveryScreenShape) {
  RealLevel level(1);
  for (const testing::ScreenShape& shape : testing::kScreenShapes) {
    const auto panel = engine::screenRectOf(level.at("Canvas/Story Mode/Objective Panel"), shape.screen());
    const auto map = engine::screenRectOf(level.at("Canvas/Minimap"), shape.screen());
    ASSERT_TRUE(panel && map);
    EXPECT_EQ(testing::overlapArea(*panel, *map), 0.0f) << shape.name;
  }
}

// The level's screens as the player meets them: the objective panel with its OK, the HUD once the objective is closed, the pause
// screen, the failed and the completed screens once their buttons are in, and the closing screen
// after the last level. Nothing overlaps or leaves the safe area on any screen shape.
// The level's screens in both of the game's languages.
class LevelScreensLayout : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelScreensLayout, NothingOverlapsOrLeavesTheSafeAreaOnAnyScreenShape) {
  const std::string& language = GetParam();
  testing::LayoutReader reader;
  ASSERT_TRUE(reader.hasFont());
  {
    RealLevel level(1, kStoryMode, language);
    level.screens.world->input().press(engine::buttons::kFire1);
    level.screens.frames(1);
    level.screens.world->input().release(engine::buttons::kFire1);
    level.screens.realSeconds(1.0);
    testing::expectCleanOnEveryShape(reader, level.at("Canvas/Story Mode/Objective Panel"), "objective panel");
    // Every level's objective, as the panel shows it whole.
    ASSERT_TRUE(ObjectiveHandler::Instance);
    ObjectiveHandler& objective = *ObjectiveHandler::Instance;
    const std::string shown = objective._text->text();
    for (const std::string& id : objective.ObjectiveDescriptions) {
      const std::string text = level.screens.world->system<engine::Strings>().text(id);
      objective._text->setText(text);
      testing::expectCleanOnEveryShape(reader, level.at("Canvas/Story Mode/Objective Panel"), "objective \"" + text + "\"");
    }
    objective._text->setText(shown);
    level.tap("Canvas/Story Mode/Objective Panel/OK");
    testing::expectCleanOnEveryShape(reader, level.at("Canvas"), "the level's HUD");
    level.tap("Canvas/Pause Button");
    level.screens.realSeconds(1.5);
    testing::expectCleanOnEveryShape(reader, level.at("Canvas/Pause Screen"), "pause screen");
  }
  {
    RealLevel level(1, kStoryMode, language);
    UiManager::Instance->OnLevelFailed.invoke();
    level.screens.realSeconds(3.0);
    testing::expectCleanOnEveryShape(reader, level.at("Canvas/Level Failed Screen"), "level failed screen");
  }
  {
    RealLevel level(3, kStoryMode, language);
    UiManager::Instance->OnLevelCompleted.invoke();
    level.screens.realSecondsUntil([&] { return level.screens.gameCount("Buttons Appeared ") == 1; });
    testing::expectCleanOnEveryShape(reader, level.at("Canvas/Level Complete Screen"), "level complete screen");
  }
  {
    // Next after the last level: the closing screen.
    RealLevel level(11, kStoryMode, language);
    ASSERT_TRUE(level.at("Canvas/Story Complete Screen").activeInHierarchy());
    testing::expectCleanOnEveryShape(reader, level.at("Canvas/Story Complete Screen"), "story complete screen");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LevelScreensLayout, ::testing::Values("en", "es"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace game
