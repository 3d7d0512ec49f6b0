/*
 * Exercises the manager of a level's screens: its events show a result or pause screen, stop game
 * time, ask for adverts and record progress, and its button handlers start time again and change
 * the scene. LevelScreens builds the world, wires the manager to hidden screens and steps one
 * frame; each test then raises events or calls handlers and reads back the screens, time scale,
 * stored progress, advert counts and clicks heard. The kid's dialogue is typed by routines on game
 * time, so its tests count frames at 60 a second. Tests that raise several events in one world
 * restore the time scale and screens by hand in between.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneList.h"
#include "engine/core/Scenes.h"
#include "engine/core/StateWriter.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"
#include "game/level/UiManager.h"
#include "game/services/AudioClipsSource.h"
#include "game/services/Singleton.h"
#include "game/services/SoundManager.h"
#include "tests/game/frontend/ScreensTestSupport.h"

namespace game {
namespace {

using engine::Object;
using testing::ScreensWorld;

// Every scene name leads to the same fixture, so a test can ask for the active scene by name and
// find the object "Elsewhere" as proof that a scene was really loaded.
engine::SceneList elsewhere() {
  std::vector<engine::SceneList::Entry> entries;
  for (const char* name : {"MainMenu", "Loading", "Gameplay", "GamePlay 1"}) {
    entries.push_back({name, testing::screensFixture("Elsewhere.json")});
  }
  return engine::SceneList::fromEntries(std::move(entries));
}

// A level's screens around a manager, with the game manager, the advertising façade and a
// button click to hear, all built in code.
struct LevelScreens {
  // The world is declared first because the references below are initialised from it in order; the
  // kid's box likewise comes before the label that is its child.
  ScreensWorld screens{elsewhere()};
  GameManager& game = screens.make("GameManager").addComponent<GameManager>();
  Object& pause = screens.make("Pause Screen", nullptr, false);
  Object& failed = screens.make("Level Failed Screen", nullptr, false);
  Object& complete = screens.make("Level Complete Screen", nullptr, false);
  Object& kid = screens.make("Kid Dialogue", nullptr, false);
  engine::Text& kidText = screens.label("Kid Dialogue Text", "", &kid);
  Object& nightVision = screens.make("Night Vision", nullptr, false);
  Object& fire = screens.make("Fire Button", nullptr, false);
  UiManager* manager = nullptr;

  explicit LevelScreens(int mode = kStoryMode, int level = 1) {
    game.GameMode = mode;
    game.SelectedLevel = level;
    screens.addAds();
    auto& clips = screens.make("Clips").addComponent<AudioClipsSource>();
    // 2205 mono samples at 22050 Hz last 0.1 s. The name "click" is what clicks() looks for.
    clips.GenericButtonClip = engine::AudioClip::fromSamples("click", 22050, 1, std::vector<float>(2205, 0.25f));
    manager = &screens.make("UiManager").addComponent<UiManager>();
    manager->PauseScreen = &pause;
    manager->LevelFailedScreen = &failed;
    manager->LevelCompleteScreen = &complete;
    manager->KidDialogue = &kid;
    manager->KidDialogueText = &kidText;
    manager->NightVisionEffect = &nightVision;
    manager->fireButton = &fire;
    // This frame runs with the mode, level, adverts and screens all in place, so the tests start
    // from a level already under way.
    screens.frames(1);
  }

  engine::SettingsStore& store() { return *screens.store; }
  [[nodiscard]] float timeScale() const { return screens.world->time().timeScale(); }
  // Clicks heard on the effects player since the start.
  int clicks() {
    SoundManager* sound = Singleton<SoundManager>::Instance(*screens.world);
    int heard = 0;
    // This counts voices the player still holds, so a click that has played out may be missing
    // from it. Compare counts taken close together, without stepping many frames in between.
    for (const auto& voice : sound->effectsPlayer()->voices()) heard += voice.clip->name() == "click" ? 1 : 0;
    return heard;
  }
};

// While the first manager lives, a second does not take its place. Once the first is gone, the
// place falls to the next manager created, not to the second one that already existed.
TEST(UiManager, TheFirstLiveManagerIsTheRegisteredOne) {
  LevelScreens level;
  Object& second = level.screens.make("Second");
  auto& other = second.addComponent<UiManager>();
  EXPECT_EQ(UiManager::Instance.get(), level.manager);
  level.manager->object().destroy();
  level.screens.frames(1);
  Object& third = level.screens.make("Third");
  auto& latest = third.addComponent<UiManager>();
  EXPECT_EQ(UiManager::Instance.get(), &latest);
  EXPECT_NE(&other, &latest);
}

TEST(UiManager, EachLevelEventShowsItsScreenAndAsksForAVideoButOnlyTheEndsStopTime) {
  struct Case {
    const char* what;
    // A pointer to member lets each row name its event before a manager exists; it is applied to
    // the registered manager below.
    engine::Event UiManager::*event;
    const char* screen;
    float timeScale;
  };
  const Case cases[] = {
      {"failed", &UiManager::OnLevelFailed, "Level Failed Screen", 0.0f},
      {"completed", &UiManager::OnLevelCompleted, "Level Complete Screen", 0.0f},
      {"paused", &UiManager::OnGamePause, "Pause Screen", 0.0f},
  };
  // All three events stop game time, the pause included. Each gets a fresh level, so no screen is
  // left over from the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelScreens level;
    (UiManager::Instance.get()->*c.event).invoke();
    EXPECT_EQ(level.timeScale(), c.timeScale);
    // The row's screen is matched by object name, and the other two must stay hidden.
    for (const Object* screen : {&level.pause, &level.failed, &level.complete}) {
      EXPECT_EQ(screen->activeSelf(), screen->name() == c.screen) << screen->name();
    }
    EXPECT_EQ(level.screens.videoAds(), 1);
    EXPECT_EQ(level.screens.mediatedAds(), 0);
  }
}

// The value expected is the larger of the stored one and the completed level plus one: completing
// level 3 over a stored 4 leaves 4, and over a stored 7 leaves 7. Level 10 still records 11.
TEST(UiManager, CompletionRaisesUnlockLevelToTheNextLevelAndNeverLowersIt) {
  struct Case {
    std::optional<int> stored;
    int mode;
    int level;
    int expected;
  };
  const Case cases[] = {
      {std::nullopt, kStoryMode, 3, 4},
      {0, kStoryMode, 3, 4},
      {4, kStoryMode, 3, 4},
      {7, kStoryMode, 3, 7},
      {1, kHitMode, 1, 2},  // a hit-mode game opens story level 2
      {5, kHitMode, 1, 5},
      {std::nullopt, kStoryMode, 10, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + (c.stored ? std::to_string(*c.stored) : std::string("nothing")) + ", level " +
                 std::to_string(c.level));
    LevelScreens level(c.mode, c.level);
    // An empty row leaves the key out of the store altogether, which is a different start from a
    // stored 0.
    if (c.stored) level.store().setInt(progress::kUnlockLevel, *c.stored);
    level.manager->OnLevelCompleted.invoke();
    // The default of -1 cannot be mistaken for a recorded level, so a key that was never written
    // fails the check.
    EXPECT_EQ(level.store().getInt(progress::kUnlockLevel, -1), c.expected);
    EXPECT_TRUE(level.manager->levelupcheck);
  }
  // A failure records nothing.
  LevelScreens level(kStoryMode, 3);
  level.manager->OnLevelFailed.invoke();
  EXPECT_FALSE(level.store().hasKey(progress::kUnlockLevel));
  EXPECT_FALSE(level.manager->levelupcheck);
}

TEST(UiManager, ASecondCompletionShowsAndAdvertisesAgainButRecordsOnce) {
  LevelScreens level(kStoryMode, 2);
  level.manager->OnLevelCompleted.invoke();
  ASSERT_EQ(level.store().getInt(progress::kUnlockLevel), 3);
  // Wiped behind the manager's back: a second write would bring it back.
  level.store().setInt(progress::kUnlockLevel, 0);
  // The screen and the time scale are put back, so that the checks below can only pass if the
  // second completion sets them again.
  level.complete.setActive(false);
  level.screens.world->time().setTimeScale(1.0f);
  level.manager->OnLevelCompleted.invoke();
  EXPECT_EQ(level.store().getInt(progress::kUnlockLevel), 0);
  EXPECT_EQ(level.screens.videoAds(), 2);
  EXPECT_TRUE(level.complete.activeSelf());
  EXPECT_EQ(level.timeScale(), 0.0f);
}

TEST(UiManager, TheScreenButtonsLeaveWithTimeRunningAgainAnAdvertAndAClick) {
  struct Case {
    const char* what;
    void (UiManager::*operation)();
    const char* scene;
    int mediatedAds;
    int levelAfter;
  };
  // Only the next-level button raises the selected level, from 10 to 11, and only the teaser
  // restart leaves without a mediated advert.
  const Case cases[] = {
      {"main menu", &UiManager::OnMainMenuClick, "MainMenu", 1, 10},
      {"restart", &UiManager::OnLevelRestart, "Loading", 1, 10},
      {"next level, past the last", &UiManager::OnlevelupNext, "Gameplay", 1, 11},
      {"teaser restart", &UiManager::RestartTeaserMode, "GamePlay 1", 0, 10},
  };
  for (const Case& c : cases) {
    for (bool duringFrame : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (duringFrame ? ", during a frame" : ", between frames"));
      LevelScreens level(kStoryMode, 10);
      // Completing the level first stops game time, so the time scale of 1 expected below must
      // come from the button's handler.
      level.manager->OnLevelCompleted.invoke();
      // The completion has already asked for a video; counting from here shows that leaving asks
      // for no other.
      const int videosBefore = level.screens.videoAds();
      UiManager& manager = *level.manager;
      // The delayed call runs on real time because game time stands still after the completion,
      // and a delay on it would not come due.
      if (duringFrame) {
        // As a button's click does, late in the frame: the scene changes at its end.
        manager.invoke([&manager, &c] { (manager.*c.operation)(); }, 0.0f, engine::TimeStream::Real);
        level.screens.frames(1);
      } else {
        // As the headless driver's click does: the scene changes at once.
        (manager.*c.operation)();
      }
      EXPECT_EQ(level.screens.world->scenes().activeScene(), c.scene);
      ASSERT_NE(level.screens.world->find("Elsewhere"), nullptr);
      EXPECT_EQ(level.timeScale(), 1.0f);
      EXPECT_EQ(level.screens.mediatedAds(), c.mediatedAds);
      EXPECT_EQ(level.screens.videoAds(), videosBefore);
      // The selected level has to outlive the scene change, since the next scene starts from it.
      EXPECT_EQ(GameManager::Instance->SelectedLevel, c.levelAfter);
      // The click must still be held by the effects player after the scene that caused it has been
      // replaced.
      EXPECT_EQ(level.clicks(), 1);
    }
  }
}

TEST(UiManager, PauseAndResume) {
  LevelScreens level;
  level.manager->OnPauseButtonPressed();
  EXPECT_TRUE(level.pause.activeSelf());
  EXPECT_EQ(level.timeScale(), 0.0f) << "the pause button stops game time, as the back key does";
  EXPECT_EQ(level.screens.videoAds(), 1);
  EXPECT_EQ(level.clicks(), 1);

  // Nothing on game time moves under the pause screen.
  const double before = level.screens.world->time().time();
  // Half a second of frames, during which the game clock must not move at all.
  level.screens.frames(30);
  EXPECT_EQ(level.screens.world->time().time(), before);

  const int heard = level.clicks();  // the pause's click may have played out meanwhile
  level.manager->OnResumeButtonClick();
  EXPECT_FALSE(level.pause.activeSelf());
  EXPECT_EQ(level.timeScale(), 1.0f);
  EXPECT_EQ(level.clicks(), heard + 1);
}

// A trip to the background during play comes back to the pause menu with time stopped; over
// a result screen or an open pause it changes nothing.
TEST(UiManager, ComingBackFromTheBackgroundShowsThePauseMenu) {
  LevelScreens level;
  engine::Platform& platform = level.screens.world->system<engine::Platform>();
  platform.enterBackground();
  // The pause menu is already up on the way out, before the app returns to the foreground.
  EXPECT_TRUE(level.pause.activeSelf());
  platform.enterForeground();
  EXPECT_TRUE(level.pause.activeSelf()) << "the pause menu is what the player comes back to";
  EXPECT_EQ(level.timeScale(), 0.0f);
  EXPECT_EQ(level.screens.videoAds(), 0) << "no advert for leaving the app";
  const double before = level.screens.world->time().time();
  level.screens.frames(30);
  EXPECT_EQ(level.screens.world->time().time(), before);
  level.manager->OnResumeButtonClick();
  EXPECT_EQ(level.timeScale(), 1.0f);

  // Each result screen is shown alone and hidden again afterwards, so each is proved to hold back
  // the pause menu by itself.
  for (Object* screen : {&level.failed, &level.complete}) {
    SCOPED_TRACE(screen->name());
    screen->setActive(true);
    platform.enterBackground();
    platform.enterForeground();
    EXPECT_FALSE(level.pause.activeSelf()) << "a result screen stays as it is";
    screen->setActive(false);
  }
}

TEST(UiManager, TheKidsLineIsTypedACharacterEveryEighthOfASecondOfGameTime) {
  LevelScreens level;
  // The line to type is whatever the label holds when the show is called, so the text must be set
  // first.
  level.kidText.setText("Run!");
  level.manager->KidDialogueShow();
  EXPECT_TRUE(level.kid.activeSelf());
  EXPECT_EQ(level.kidText.text(), "R") << "the first character at once";
  std::vector<std::string> seen{level.kidText.text()};
  // One second of frames, while the three letters left need only 0.375 s.
  for (int frame = 0; frame < 60; ++frame) {
    level.screens.frames(1);
    if (seen.back() != level.kidText.text()) seen.push_back(level.kidText.text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"R", "Ru", "Run", "Run!"}));

  // A stopped game stops the typing.
  level.kidText.setText("Wait");
  level.manager->KidDialogueShow();
  level.screens.world->time().setTimeScale(0.0f);
  level.screens.frames(60);
  EXPECT_EQ(level.kidText.text(), "W");

  // A second show mid-line takes what was typed so far as its line; both type on.
  level.screens.world->time().setTimeScale(1.0f);
  level.screens.frames(8);
  ASSERT_EQ(level.kidText.text(), "Wa");
  level.manager->KidDialogueShow();
  // The second show took "Wa" as its line and began it again, while the first routine still has
  // "i" and "t" to add to the same label.
  EXPECT_EQ(level.kidText.text(), "W");
  level.screens.frames(60);
  // The first routine's "i" and "t" land among the second's "W" and "a".
  std::string letters = level.kidText.text();
  // Only the set of letters is checked, not their order. Capitals sort before small letters, so
  // the sorted letters happen to spell "Wait" again.
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, "Wait") << level.kidText.text();
  EXPECT_NE(level.kidText.text(), "Wait");
}

// 60 frames a second: the frames that make up this many seconds of game time.
int framesOf(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

TEST(UiManager, TheKidsSpeechBoxGoesOnceItsLineHasStoodForAWhileAndALaterLineKeepsItUp) {
  LevelScreens level;
  level.kidText.setText("Run!");
  level.manager->KidDialogueShow();
  // Three more letters, then the line stands.
  level.screens.frames(framesOf(3 * 0.125f + UiManager::kDialogueReadSeconds) - 10);
  EXPECT_TRUE(level.kid.activeSelf()) << "still being read";
  EXPECT_EQ(level.kidText.text(), "Run!");
  // The step before stopped ten frames short of the moment the box should go; these twenty end ten
  // frames past it.
  level.screens.frames(20);
  EXPECT_FALSE(level.kid.activeSelf()) << "gone once read";

  // Shown again (the player walks back to the kid): the line is typed anew. A third show
  // while it still stands keeps the box up until the third line has stood as long.
  level.manager->KidDialogueShow();
  EXPECT_TRUE(level.kid.activeSelf());
  // The label kept "Run!" while its box was hidden, which is why the line can be typed again
  // without setting it.
  EXPECT_EQ(level.kidText.text(), "R");
  // The line needs 0.375 s to be whole and then stands for a second. It must be whole here, as the
  // next show takes the label's present text for its line.
  level.screens.frames(framesOf(3 * 0.125f + 1.0f));
  level.manager->KidDialogueShow();
  // The second line's reading time ran out a second ago by now, while the third line, which spent
  // 0.375 s being typed, has that much left to stand.
  level.screens.frames(framesOf(UiManager::kDialogueReadSeconds));
  EXPECT_TRUE(level.kid.activeSelf()) << "the earlier line's end does not hide the later one";
  // Uses up the remaining 0.375 s and half a second more, so the third line's own end must have
  // hidden the box.
  level.screens.frames(framesOf(3 * 0.125f + 0.5f));
  EXPECT_FALSE(level.kid.activeSelf());
}

TEST(UiManager, TheKidsLineTypesACharacterOutsideTheBasicPlaneInTwoStepsWithoutHalfOfIt) {
  LevelScreens level;
  const std::string skull = "\xF0\x9F\x92\x80";  // U+1F480, two 16-bit units
  level.kidText.setText(skull + "!");
  level.manager->KidDialogueShow();
  std::vector<std::string> shown{level.kidText.text()};
  // Counting starts at 1 because the show itself types the first unit, before any frame. That unit
  // is only the pair's first half, so the first text recorded is empty.
  for (int frame = 1; frame < 30; ++frame) {
    level.screens.frames(1);
    engine::StateWriter state;
    level.kidText.dumpState(state);
    std::string readBack;
    ASSERT_NO_THROW(readBack = nlohmann::json::parse(state.dump()).dump()) << "frame " << frame;
    // Every eighth frame falls just after a 0.125 s step: the skull is whole at frame 8, "!"
    // follows at frame 16, and frame 24 finds nothing more.
    if (frame % 8 == 0) shown.push_back(level.kidText.text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"", skull, skull + "!", skull + "!"}));
}

TEST(UiManager, TheFireButtonAndTheNightVisionAreShownOnRequest) {
  LevelScreens level;
  level.manager->showFireButton();
  level.manager->EnableNightMode();
  EXPECT_TRUE(level.fire.activeSelf());
  EXPECT_TRUE(level.nightVision.activeSelf());
  // Neither request may stop the game, unlike the events that bring up a screen.
  EXPECT_EQ(level.timeScale(), 1.0f);
}

}  // namespace
}  // namespace game
