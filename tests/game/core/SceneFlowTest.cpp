/*
 * Steps a MenuWorld frame by frame to check the screens that carry a player from one scene to the
 * next, and what the back key does on them. Tests about changing scene build a short SceneList,
 * mixing real screens with small fixture scenes, load one by name and then watch which scene is
 * active. The others put one component on bare objects and wire its public fields by hand, in
 * fixtures that hold plain pointers into the world they own. Input, fades and loads take effect as
 * frames run, so the order of presses, time changes and checks is part of what is tested.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/ads/LocalAdNetworks.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BackKeyHandler.h"
#include "game/core/BackPressPause.h"
#include "game/core/CameraFade.h"
#include "game/core/ExitPanel.h"
#include "game/core/LoadingScriptHandler.h"
#include "game/core/Splash.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::MenuWorld;
using Direction = CameraFade::FadeDirection;

// --- Loading ---------------------------------------------------------------------------------

TEST(LoadingScreen, ShowsTheReportedProgressOverNineTenths) {
  // The reported value is what ShowProgress receives; the bar and text are what it must produce
  // from it, so a row can be checked without knowing the formula.
  struct Case {
    float reported;
    float bar;
    const char* text;
  };
  // The reported value is divided by 0.9 and held at 1: 0.45 / 0.9 gives half a bar, while 1.0 /
  // 0.9 would pass the end and stays at 100%. For 0.3 the third has no exact float, and its text
  // pins the number format too: seven significant digits, with no trailing zeros on the round
  // values.
  const Case cases[] = {{0.0f, 0.0f, "0%"}, {0.45f, 0.5f, "50%"}, {0.9f, 1.0f, "100%"}, {1.0f, 1.0f, "100%"},
                        {0.3f, 1.0f / 3.0f, "33.33334%"}};
  MenuWorld menu;
  engine::Object& screen = menu.world->createObject("Loading");
  auto& handler = screen.addComponent<LoadingScriptHandler>();
  auto& bar = menu.world->createObject("Bar").addComponent<engine::Image>();
  auto& label = menu.world->createObject("Progress").addComponent<engine::Text>();
  handler.LoadingBar = &bar;
  handler.LoadingProgress = &label;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported);
    handler.ShowProgress(c.reported);
    // The fill gets a tolerance because a third is rounded in float; the text below is compared
    // exactly.
    EXPECT_NEAR(bar.fillAmount(), c.bar, 1e-5f);
    EXPECT_EQ(label.text(), c.text);
  }
}

// Positions count from 0, so the fourth entry is the one the loading screen asks for. Passing its
// file in lets the same real loading screen meet a level that loads and one that does not. The two
// entries before the loading screen mainly keep the level at position 3; dropping one would shift
// it.
engine::SceneList levelAtPositionThree(const std::string& file) {
  return engine::SceneList::fromEntries({{"Splash", testing::menuFixture("LoadTarget.json")},
                                         {"MainMenu", testing::menuFixture("LoadTarget.json")},
                                         {"Loading", testing::menuAssets("Loading.json")},
                                         {"Gameplay", testing::menuFixture(file)}});
}

// MainMenu and Gameplay are read from the same fixture file here, so finding its object alone
// would not tell which of them loaded. The active scene's name settles that, and the object shows
// that the contents arrived too.
TEST(LoadingScreen, LoadsTheLevelSceneInTheBackgroundAndFillsTheBar) {
  MenuWorld menu(levelAtPositionThree("LoadTarget.json"));
  ASSERT_TRUE(menu.loads("Loading"));
  EXPECT_EQ(menu.textAt("Canvas/Progress"), "0%");
  EXPECT_TRUE(menu.framesUntil([&] { return menu.world->scenes().activeScene() == "Gameplay"; }));
  EXPECT_EQ(menu.world->scenes().activeScene(), "Gameplay");
  EXPECT_NE(menu.world->find("Loaded Level"), nullptr);
  EXPECT_EQ(menu.world->scenes().failedLoads(), 0);
}

// Both files must end in the same message. Each gets a world of its own, so the panel left by the
// first failure cannot satisfy the check for the second.
TEST(LoadingScreen, ALevelSceneThatDoesNotLoadSaysSoAndOffersTheMainMenu) {
  for (const char* file : {"Broken.json", "Missing.json"}) {
    SCOPED_TRACE(file);
    MenuWorld menu(levelAtPositionThree(file));
    ASSERT_TRUE(menu.loads("Loading"));
    // Checked hidden first, so that the wait below proves the failed load brought the panel up.
    EXPECT_FALSE(menu.shown("Canvas/Load Failed"));
    EXPECT_TRUE(menu.framesUntil([&] { return menu.shown("Canvas/Load Failed"); }));
    ASSERT_TRUE(menu.shown("Canvas/Load Failed"));
    // Matches part of the sentence, leaving the rest of the wording free to change.
    EXPECT_NE(menu.textAt("Canvas/Load Failed/Box/Text").find("could not be loaded"), std::string::npos);
    EXPECT_TRUE(menu.click("Canvas/Load Failed/Box/Main Menu"));
    EXPECT_EQ(menu.world->scenes().activeScene(), "MainMenu");
  }
}

// The list holds one scene at position 0, so position 3 does not exist and no load can be started.
// One frame must be enough for the message to show.
TEST(LoadingScreen, WithoutALevelSceneInTheListItSaysSo) {
  MenuWorld menu(engine::SceneList::fromEntries({{"Loading", testing::menuAssets("Loading.json")}}));
  ASSERT_TRUE(menu.loads("Loading"));
  menu.frames(1);
  EXPECT_TRUE(menu.shown("Canvas/Load Failed")) << "at once: there is nothing to wait for";
}

// --- Fades -----------------------------------------------------------------------------------

struct FadeFixture {
  // The pointers below refer to objects living in this world, so they are good for as long as the
  // fixture is.
  MenuWorld menu;
  engine::Image* overlay = nullptr;
  CameraFade* fade = nullptr;

  FadeFixture() {
    engine::Object& object = menu.world->createObject("Fade");
    overlay = &object.addComponent<engine::Image>();
    // An alpha of 0.5 is neither end of a fade, so a test can tell a fade that starts from its own
    // end value from one that carries on from the image. The unequal red, green and blue make a
    // change of colour visible.
    overlay->setColor(engine::Color{0.1f, 0.2f, 0.3f, 0.5f});
    fade = &object.addComponent<CameraFade>();
    fade->fadeOutUIImage = overlay;
  }
};

// SetColorImage takes the counter by reference: it first writes the value it was given to the
// image, then advances the counter. The image therefore still shows 0.25 when the counter has
// already moved on.
TEST(CameraFade, AStepShowsTheCounterThenMovesItByScaledTimeOverFadeSpeed) {
  FadeFixture f;
  // A step is as long as the last frame, so one frame has to run before calling it directly.
  f.menu.frames(1);
  float alpha = 0.25f;
  f.fade->SetColorImage(alpha, Direction::In);
  EXPECT_FLOAT_EQ(f.overlay->color().a, 0.25f);
  // One step is the frame time over 0.8, which makes a whole fade from 0 to 1 last 0.8 seconds of
  // game time.
  EXPECT_NEAR(alpha, 0.25f + testing::kMenuFrame / 0.8f, 1e-6f);
  EXPECT_FLOAT_EQ(f.overlay->color().r, 0.1f) << "only the alpha is driven";
  // Out takes away the step that In added, bringing the counter back to 0.25 within rounding.
  f.fade->SetColorImage(alpha, Direction::Out);
  EXPECT_NEAR(alpha, 0.25f, 1e-6f);
}

// The counter falls from 1 whatever alpha the image had. After 0.5 seconds it is near 1 - 0.5 /
// 0.8 = 0.375, below the 0.5 the fixture set; after 0.9 seconds in all the 0.8 second fade is
// over.
TEST(CameraFade, FadingOutEndsWithTheOverlayNoLongerDrawn) {
  FadeFixture f;
  f.fade->startRoutine(f.fade->Fade(Direction::Out));
  f.menu.seconds(0.5);
  EXPECT_TRUE(f.overlay->enabled());
  EXPECT_LT(f.overlay->color().a, 0.5f);
  f.menu.seconds(0.4);
  EXPECT_FALSE(f.overlay->enabled());
  EXPECT_GE(f.overlay->color().a, 0.0f) << "the last alpha written is the last counter still at or above 0";
  // The next step would have gone below 0, so the last value shown is smaller than one step. The
  // small extra allows for rounding summed over many frames.
  EXPECT_LT(f.overlay->color().a, testing::kMenuFrame / 0.8f + 1e-5f);
}

TEST(CameraFade, FadingInLeavesTheOverlayDrawnWithinOneStepOfOpaque) {
  FadeFixture f;
  // Switched off beforehand, so the check after the start proves that the fade itself turns the
  // image on, before a frame has run.
  f.overlay->setEnabled(false);
  f.fade->startRoutine(f.fade->Fade(Direction::In));
  EXPECT_TRUE(f.overlay->enabled()) << "drawn from the start";
  f.menu.seconds(1.0);
  EXPECT_TRUE(f.overlay->enabled());
  const float step = testing::kMenuFrame / 0.8f;
  EXPECT_LE(f.overlay->color().a, 1.0f);
  // The counter stops once it passes 1 and that value is not drawn, so the overlay may rest up to
  // one step short of opaque.
  EXPECT_GE(f.overlay->color().a, 1.0f - step - 1e-5f);
}

// The routine keeps running while the time scale is 0, but its steps have zero length, so it
// neither advances nor ends.
TEST(CameraFade, AFadeStandsStillWhileGameTimeIsStopped) {
  FadeFixture f;
  f.fade->startRoutine(f.fade->Fade(Direction::Out));
  f.menu.frames(10);
  f.menu.world->time().setTimeScale(0.0f);
  f.menu.frames(1);  // shows the counter the last running frame left (the display lags one step)
  const float before = f.overlay->color().a;
  f.menu.frames(120);
  EXPECT_FLOAT_EQ(f.overlay->color().a, before);
  EXPECT_TRUE(f.overlay->enabled());
  // The same routine goes on from where it stood; one second is longer than a whole fade, so it
  // must finish.
  f.menu.world->time().setTimeScale(1.0f);
  f.menu.seconds(1.0);
  EXPECT_FALSE(f.overlay->enabled());
}

// The two checks stand on either side of the 0.8 second fade: at 0.7 seconds the scene must still
// be absent, at 0.9 it must be there.
TEST(CameraFade, FadeAndLoadSceneLoadsOnlyOnceTheFadeHasEnded) {
  MenuWorld menu(engine::SceneList::fromEntries({{"Next", testing::menuFixture("LoadTarget.json")}}));
  engine::Object& object = menu.world->createObject("Fade");
  auto& overlay = object.addComponent<engine::Image>();
  auto& fade = object.addComponent<CameraFade>();
  fade.fadeOutUIImage = &overlay;
  fade.startRoutine(fade.FadeAndLoadScene(Direction::In, "Next"));
  menu.seconds(0.7);
  EXPECT_EQ(menu.world->find("Loaded Level"), nullptr);
  menu.seconds(0.2);
  EXPECT_NE(menu.world->find("Loaded Level"), nullptr);
}

// --- Splash ----------------------------------------------------------------------------------

engine::SceneList splashScenes() {
  // The real splash scene leads to a small fixture under the main menu's name, so arriving there
  // does not depend on the real menu.
  return engine::SceneList::fromEntries({{"Splash", testing::menuAssets("Splash.json")},
                                         {"MainMenu", testing::menuFixture("LoadTarget.json")}});
}

TEST(Splash, HandsItsScreenAndEveryBackPressToTheSplashService) {
  MenuWorld menu(splashScenes());
  menu.ads->backPressUsed = true;
  ASSERT_TRUE(menu.loads("Splash"));
  menu.frames(1);
  EXPECT_EQ(menu.ads->splashShows(), 1);
  menu.frames(5);
  EXPECT_EQ(menu.ads->backPresses(), 0) << "frames without a press call nothing";
  menu.back();
  EXPECT_EQ(menu.ads->backPresses(), 1);
  // Held for three frames without a release, unlike back(), to show that the press is counted when
  // the key goes down and not per frame.
  menu.world->input().press(engine::buttons::kBack);
  menu.frames(3);
  EXPECT_EQ(menu.ads->backPresses(), 2) << "a key held down is one press";
  // Let go first, so that the next back() is a new press.
  menu.world->input().release(engine::buttons::kBack);
  menu.back();
  EXPECT_EQ(menu.ads->backPresses(), 3);
  EXPECT_EQ(menu.ads->splashShows(), 1);
}

// At 1.9 seconds the wait is just short of its end. The further 1.5 covers the remaining 0.1 and
// the fade.
TEST(Splash, WithoutAnAdvertisementItMovesOnToTheMainMenuAfterTwoSeconds) {
  MenuWorld menu(splashScenes());
  ASSERT_TRUE(menu.loads("Splash"));
  menu.seconds(1.9);
  EXPECT_EQ(menu.world->scenes().activeScene(), "Splash");
  menu.seconds(1.5);  // two seconds, then the fade to black
  EXPECT_EQ(menu.world->scenes().activeScene(), "MainMenu");
}

TEST(Splash, WaitsForTheSplashAdvertisementToBeClosed) {
  MenuWorld menu(splashScenes());
  // Set up before the scene loads, so that the splash finds a network with a card to show.
  auto& local = menu.world->system<engine::Ads>().useLocalNetworks();
  ASSERT_TRUE(menu.loads("Splash"));
  menu.seconds(5.0);
  EXPECT_EQ(menu.world->scenes().activeScene(), "Splash") << "the card is still up";
  ASSERT_TRUE(local.card());
  EXPECT_TRUE(local.closeCard());
  // Shorter than the two second wait, so this also shows that the wait does not start over when
  // the card closes.
  menu.seconds(1.0);
  EXPECT_EQ(menu.world->scenes().activeScene(), "MainMenu");
}

// --- Back key in a level -------------------------------------------------------------------

struct PauseFixture {
  MenuWorld menu;
  engine::Object* pauseMenu = nullptr;
  engine::Object* settings = nullptr;
  engine::Object* result = nullptr;
  BackPressPause* pause = nullptr;

  PauseFixture() {
    pauseMenu = &menu.world->createObject("Pause Menu");
    settings = &menu.world->createObject("Settings");
    result = &menu.world->createObject("Level Complete");
    // New objects start out active, so these are hidden to begin with an unpaused level.
    for (engine::Object* object : {pauseMenu, settings, result}) object->setActive(false);
    pause = &menu.world->createObject("Back Key").addComponent<BackPressPause>();
    pause->pauseMenu = pauseMenu;
    // The two lists act differently on a press: a shown dialog is closed by it, while a shown
    // result screen makes the component ignore it.
    pause->dialogs = {settings};
    pause->ignoreWhileShown = {result};
    menu.frames(1);
  }
  [[nodiscard]] float timeScale() const { return menu.world->time().timeScale(); }
};

TEST(BackPressPause, TheFirstPressPausesAndTheNextResumes) {
  PauseFixture f;
  EXPECT_FALSE(f.pause->pause);
  f.menu.back();
  EXPECT_TRUE(f.pauseMenu->activeSelf());
  EXPECT_TRUE(f.pause->pause);
  EXPECT_EQ(f.timeScale(), 0.0f);
  f.menu.frames(3);
  EXPECT_TRUE(f.pauseMenu->activeSelf()) << "frames without a press change nothing";
  f.menu.back();
  EXPECT_FALSE(f.pauseMenu->activeSelf());
  EXPECT_FALSE(f.pause->pause);
  EXPECT_EQ(f.timeScale(), 1.0f);
}

// Three presses in turn pause the game, close the settings and resume. The middle one must leave
// the time scale at 0, or the level would run behind the open pause menu.
TEST(BackPressPause, ClosesADialogOverThePauseMenuFirst) {
  PauseFixture f;
  f.menu.back();
  f.settings->setActive(true);
  f.menu.back();
  EXPECT_FALSE(f.settings->activeSelf());
  EXPECT_TRUE(f.pauseMenu->activeSelf()) << "still paused";
  EXPECT_EQ(f.timeScale(), 0.0f);
  f.menu.back();
  EXPECT_FALSE(f.pauseMenu->activeSelf());
}

// The menu is hidden directly here, without telling the component, whose pause flag was set by the
// first press. The next press has to go by whether the menu is shown; going by the flag, it would
// be spent on resuming a game that already runs.
TEST(BackPressPause, APauseMenuClosedByItsOwnButtonOpensAgainWithOnePress) {
  PauseFixture f;
  f.menu.back();
  f.pauseMenu->setActive(false);  // Resume
  f.menu.world->time().setTimeScale(1.0f);
  f.menu.back();
  EXPECT_TRUE(f.pauseMenu->activeSelf());
  EXPECT_EQ(f.timeScale(), 0.0f);
}

// The flag must stay false along with the hidden menu, showing that the press was dropped whole.
TEST(BackPressPause, DoesNothingWhileAResultScreenIsUp) {
  PauseFixture f;
  f.result->setActive(true);
  f.menu.world->time().setTimeScale(0.0f);
  f.menu.back();
  EXPECT_FALSE(f.pauseMenu->activeSelf());
  EXPECT_FALSE(f.pause->pause);
}

// --- Back key on the main menu --------------------------------------------------------------

struct ExitFixture {
  MenuWorld menu;
  engine::Object* dialog = nullptr;
  engine::Object* logo = nullptr;
  engine::Object* info = nullptr;
  engine::Object* setting = nullptr;
  engine::Object* tutorial = nullptr;
  ExitPanel* exit = nullptr;

  ExitFixture() {
    dialog = &menu.world->createObject("Exit Dialog");
    logo = &menu.world->createObject("Logo");
    info = &menu.world->createObject("Info");
    setting = &menu.world->createObject("Setting");
    tutorial = &menu.world->createObject("Tutorial");
    for (engine::Object* object : {dialog, info, setting, tutorial}) object->setActive(false);
    exit = &menu.world->createObject("Exit Panel").addComponent<ExitPanel>();
    exit->exitDialog = dialog;
    exit->logo = logo;
    exit->infoPanel = info;
    exit->settingPanel = setting;
    // The setting panel has two roles: opening the dialog hides it, and the back key closes it as
    // a listed panel. The information panel has just the first role, the tutorial just the second.
    exit->panels = {setting, tutorial};
    menu.frames(1);
  }
};

TEST(ExitPanel, TheBackKeyOpensTheDialogAndThenClosesIt) {
  ExitFixture f;
  f.menu.back();
  EXPECT_TRUE(f.dialog->activeSelf());
  EXPECT_FALSE(f.logo->activeSelf());
  EXPECT_TRUE(f.exit->isExit);
  f.menu.back();
  EXPECT_FALSE(f.dialog->activeSelf());
  EXPECT_TRUE(f.logo->activeSelf());
  EXPECT_FALSE(f.exit->isExit);
}

// ExitDialog is a toggle. The first call opens the dialog and hides the information panel; the
// second closes the dialog and must leave the panel, shown again in between, alone.
TEST(ExitPanel, OpeningHidesTheInformationAndSettingPanelsClosingLeavesThem) {
  ExitFixture f;
  f.info->setActive(true);
  f.exit->ExitDialog();
  EXPECT_FALSE(f.info->activeSelf());
  f.info->setActive(true);
  f.exit->ExitDialog();
  EXPECT_TRUE(f.info->activeSelf());
}

// After No the dialog is hidden while isExit is still true, so the flag cannot tell whether the
// dialog is open. A back key that trusted it would close a dialog already gone and seem to do
// nothing.
TEST(ExitPanel, NoClosesWithoutTouchingTheFlagAndTheNextPressOpensAgain) {
  ExitFixture f;
  f.menu.back();
  f.exit->No();
  EXPECT_FALSE(f.dialog->activeSelf());
  EXPECT_TRUE(f.logo->activeSelf());
  EXPECT_TRUE(f.exit->isExit) << "No leaves isExit as it was";
  f.menu.back();
  EXPECT_TRUE(f.dialog->activeSelf()) << "the press answers what the player sees";
}

TEST(ExitPanel, YesEndsTheApplication) {
  ExitFixture f;
  f.menu.back();
  f.exit->Yes();
  EXPECT_EQ(f.menu.platform->quitCalls, 1);
  EXPECT_TRUE(f.menu.world->system<engine::Platform>().quitRequested());
}

// The list is searched from its end: the first press closes the tutorial, the second the setting
// panel, the third opens the dialog. The logo returns with the second press, once no listed panel
// is left.
TEST(ExitPanel, AnOpenPanelIsClosedBeforeTheDialogOpens) {
  ExitFixture f;
  f.setting->setActive(true);
  f.tutorial->setActive(true);
  f.logo->setActive(false);
  f.menu.back();
  EXPECT_FALSE(f.tutorial->activeSelf()) << "the last shown panel of the list goes first";
  EXPECT_TRUE(f.setting->activeSelf());
  EXPECT_FALSE(f.logo->activeSelf()) << "a panel still covers the menu";
  f.menu.back();
  EXPECT_FALSE(f.setting->activeSelf());
  EXPECT_TRUE(f.logo->activeSelf());
  EXPECT_FALSE(f.dialog->activeSelf());
  f.menu.back();
  EXPECT_TRUE(f.dialog->activeSelf());
}

TEST(BackKey, IgnoredWhileAnAdvertisementCardIsUp) {
  ExitFixture f;
  auto& local = f.menu.world->system<engine::Ads>().useLocalNetworks();
  local.splash().showSplash();
  // Gives the card a frame to come up before the press that it has to take.
  f.menu.frames(1);
  ASSERT_TRUE(local.card());
  f.menu.back();
  EXPECT_FALSE(f.dialog->activeSelf()) << "the card took the press";
}

// The dialog is shown from the start, as new objects are active. The first press is used up by
// closing it, so the counter must still be 0; with nothing left to close, the second raises the
// event.
TEST(BackKeyHandler, ClosesADialogFirstThenRaisesItsEvent) {
  MenuWorld menu;
  engine::Object& dialog = menu.world->createObject("Notice");
  auto& handler = menu.world->createObject("Back").addComponent<BackKeyHandler>();
  handler.dialogs = {&dialog};
  int raised = 0;
  handler.onBack.addListener([&raised] { ++raised; });
  menu.frames(1);
  menu.back();
  EXPECT_FALSE(dialog.activeSelf());
  EXPECT_EQ(raised, 0);
  menu.back();
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace game
