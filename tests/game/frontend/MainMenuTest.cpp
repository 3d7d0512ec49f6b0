/*
 * Plays through the main menu by clicking objects found by their path, pressing keys and typing,
 * then checks the visible panels, the store, the active scene, log lines and the recorded platform
 * calls. Most tests start from MainMenuFixture, which loads the scene and lets the button reveal
 * finish. Tests that need stored values, ads, sound settings or a stopped clock in place
 * beforehand build it with false, prepare the world and then load. Panels replace the logo while
 * they are open, so the logo's visibility often tells whether the menu is back at its top level.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"
#include "engine/ui/Text.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/NameEntry.h"
#include "game/frontend/TutorialPannelHandler.h"
#include "game/services/AdsDemoScript.h"
#include "game/services/SoundManager.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::MenuWorld;
using testing::menuScenes;

// The main menu as the player meets it: the scene loaded, its buttons revealed.
struct MainMenuFixture {
  MenuWorld menu{menuScenes()};

  // With load set to false the scene is not loaded yet, so the test can prepare the world first.
  // Such a test has to load the menu itself before it uses handler() or looks up objects by path.
  explicit MainMenuFixture(bool load = true) {
    if (load) enter();
  }
  // The load sits in a void function because ASSERT_TRUE returns from the function it is in, which
  // a constructor does not allow. A failure leaves only enter(), and the test body still goes on.
  void enter() {
    ASSERT_TRUE(menu.loads("MainMenu"));
    // Long enough for the reveal to end; until then the setting group cannot be clicked.
    menu.seconds(0.6);
  }
  // Dereferences the global instance unchecked, so a main menu must have started before the call.
  [[nodiscard]] MainMenuHandler& handler() const { return *MainMenuHandler::Instance; }
  // A missing Image component gives a text that matches no sprite name, so the failed comparison
  // shows the cause.
  [[nodiscard]] std::string sprite(const std::string& path) const {
    auto* image = menu.at(path).getComponent<engine::Image>();
    return image != nullptr ? image->sprite() : "<no image>";
  }
};

TEST(MainMenu, HitModeAlwaysStartsLevelOneInHitModeThroughTheLoadingScreen) {
  MainMenuFixture f;
  // Both values are set to something other than the expected result, so level 1 and hit mode can
  // only come from the click.
  GameManager::Instance->SelectedLevel = 7;
  GameManager::Instance->GameMode = kStoryMode;
  ASSERT_TRUE(f.menu.click("Canvas/Play Button"));
  EXPECT_TRUE(f.menu.shown("Canvas/Mode Selection"));
  EXPECT_FALSE(f.menu.shown("Canvas/Logo"));
  ASSERT_TRUE(f.menu.click("Canvas/Mode Selection/Box/Hit Mode"));
  EXPECT_EQ(f.menu.world->scenes().activeScene(), "Loading");
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 1);
  EXPECT_EQ(GameManager::Instance->GameMode, kHitMode);
}

TEST(MainMenu, StoryModeKeepsTheLevelAndOpensTheLevelSelection) {
  MainMenuFixture f;
  // Level 4 must survive the choice of story mode, in contrast to hit mode, which resets the level
  // to 1.
  GameManager::Instance->SelectedLevel = 4;
  f.menu.click("Canvas/Play Button");
  ASSERT_TRUE(f.menu.click("Canvas/Mode Selection/Box/Story Mode"));
  EXPECT_EQ(GameManager::Instance->GameMode, kStoryMode);
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 4);
  EXPECT_FALSE(f.menu.shown("Canvas/Mode Selection"));
  EXPECT_TRUE(f.menu.shown("Canvas/Level Selection"));
  EXPECT_FALSE(f.menu.shown("Canvas/Logo"));
  EXPECT_EQ(f.menu.capture->count("game", "story mode"), 1);
  EXPECT_EQ(f.menu.world->scenes().activeScene(), "MainMenu");
}

TEST(MainMenu, PlayAsksForTheMediatedInterstitial) {
  MainMenuFixture f(false);
  // The order matters: the fill is set first, then the ads component gets a frame to start, and
  // only then does the menu load. That way an interstitial can be ready by the time Play is
  // clicked.
  f.menu.ads->setFill(engine::AdRole::Interstitial, engine::AdFormat::Interstitial, true);
  f.menu.world->createObject("Ads").addComponent<AdsDemoScript>();
  f.menu.frames(1);
  f.enter();
  f.menu.click("Canvas/Play Button");
  EXPECT_EQ(f.menu.ads->shown(engine::AdRole::Interstitial, engine::AdFormat::Interstitial), 1);
}

TEST(MainMenu, TheStoredNameIsShownOnlyWhenSetPlayerNameIsExactlyYes) {
  struct Case {
    const char* setPlayerName;
    const char* stored;
    const char* shown;
  };
  // The first five rows vary the flag: a capital letter, a trailing space, an empty text or a
  // missing key all give "Player". The last three keep the flag valid and vary the name: control
  // characters are dropped, outer spaces are trimmed, and 26 letters are cut to the first 16, a to
  // p. In "Ma\x01ra" the escape ends at r, which is no hex digit.
  const Case cases[] = {{"yes", "Mara", "Mara"},
                        {"Yes", "Mara", "Player"},
                        {"yes ", "Mara", "Player"},
                        {"", "Mara", "Player"},
                        {nullptr, "Mara", "Player"},
                        {"yes", "Ma\x01ra\n\tK", "MaraK"},
                        {"yes", "   spaced out   ", "spaced out"},
                        {"yes", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setPlayerName == nullptr ? "missing" : c.setPlayerName);
    MainMenuFixture f(false);
    if (c.setPlayerName != nullptr) f.menu.store->setString(progress::kSetPlayerName, c.setPlayerName);
    f.menu.store->setString(progress::kPlayerName, c.stored);
    f.enter();
    EXPECT_EQ(f.menu.textAt("Canvas/Player/Name"), c.shown);
  }
}

TEST(MainMenu, UpdatePlayerNameShowsAndStoresTheNameAndRemembersIt) {
  MainMenuFixture f;
  f.handler().UpdatePlayerName("");
  EXPECT_EQ(f.menu.textAt("Canvas/Player/Name"), "");
  // The fallback "unset" tells a stored empty name apart from a key that was never written.
  EXPECT_EQ(f.menu.store->getString(progress::kPlayerName, "unset"), "");
  f.handler().UpdatePlayerName("Ines");
  EXPECT_EQ(f.menu.store->getString(progress::kPlayerName), "Ines");
  EXPECT_EQ(f.menu.store->getString(progress::kSetPlayerName), "yes");
  // A second menu stands for the next start of the game. The two values are copied into its store
  // by hand, and this has to happen before enter(), because the name is read as the menu starts.
  MainMenuFixture again(false);
  again.menu.store->setString(progress::kPlayerName, f.menu.store->getString(progress::kPlayerName));
  again.menu.store->setString(progress::kSetPlayerName, f.menu.store->getString(progress::kSetPlayerName));
  again.enter();
  EXPECT_EQ(again.menu.textAt("Canvas/Player/Name"), "Ines") << "shown the next time the menu starts";
}

TEST(MainMenu, TheChangeNamePanelTypesAtMostSixteenCharactersAndConfirms) {
  MainMenuFixture f;
  ASSERT_TRUE(f.menu.click("Canvas/Right Buttons/Change Name"));
  ASSERT_TRUE(f.menu.shown("Canvas/Change Name Pannel"));
  EXPECT_EQ(f.menu.textAt("Canvas/Change Name Pannel/Box/Entry/Text"), "Player") << "selected: no caret";
  f.menu.click("Canvas/Change Name Pannel/Box/Delete");
  EXPECT_EQ(f.menu.textAt("Canvas/Change Name Pannel/Box/Entry/Text"), "_") << "one delete clears the selection";
  f.menu.click("Canvas/Change Name Pannel/Box/Space");
  EXPECT_EQ(f.menu.textAt("Canvas/Change Name Pannel/Box/Entry/Text"), "_") << "no leading space";
  // The space is accepted here because letters come before it; the same key did nothing on an
  // empty entry.
  for (const char* key : {"Z", "O", "E", "Space", "7"}) {
    f.menu.click(std::string("Canvas/Change Name Pannel/Box/") + key);
  }
  EXPECT_EQ(f.menu.textAt("Canvas/Change Name Pannel/Box/Entry/Text"), "ZOE 7_");
  // "ZOE 7" already uses 5 of the 16 characters, so 11 of these 20 presses are taken and the other
  // 9 change nothing.
  for (int i = 0; i < 20; ++i) f.menu.click("Canvas/Change Name Pannel/Box/Q");
  ASSERT_TRUE(f.menu.click("Canvas/Change Name Pannel/Box/OK"));
  EXPECT_EQ(f.menu.store->getString(progress::kPlayerName), "ZOE 7QQQQQQQQQQQ");
  EXPECT_EQ(f.menu.textAt("Canvas/Player/Name"), "ZOE 7QQQQQQQQQQQ");
  EXPECT_FALSE(f.menu.shown("Canvas/Change Name Pannel"));
  EXPECT_TRUE(f.menu.shown("Canvas/Logo"));
}

TEST(MainMenu, TheChangeNamePanelTakesTheKeyboardsTextWhileItIsOpen) {
  MainMenuFixture f;
  engine::Input& input = f.menu.world->input();
  EXPECT_FALSE(input.textEntryWanted());
  ASSERT_TRUE(f.menu.click("Canvas/Right Buttons/Change Name"));
  EXPECT_TRUE(input.textEntryWanted()) << "the system's keyboard is asked for";
  // The button is held for one frame and released for another, so the menu sees a single complete
  // press and nothing stays down for the next step.
  const auto pressOnce = [&](std::string_view button) {
    input.press(button);
    f.menu.frames(1);
    input.release(button);
    f.menu.frames(1);
  };
  input.typeText(" In\tes\xc3\xa9");  // a leading space, a tab and a letter beyond ASCII are dropped
  f.menu.frames(1);
  EXPECT_EQ(f.menu.textAt("Canvas/Change Name Pannel/Box/Entry/Text"), "Ines_");
  f.menu.frames(1);
  EXPECT_EQ(f.menu.textAt("Canvas/Change Name Pannel/Box/Entry/Text"), "Ines_") << "typed once, taken once";
  pressOnce(engine::buttons::kSubmit);
  EXPECT_EQ(f.menu.store->getString(progress::kPlayerName), "Ines");
  EXPECT_FALSE(f.menu.shown("Canvas/Change Name Pannel"));
  EXPECT_FALSE(input.textEntryWanted()) << "the keyboard goes away with the panel";

  // Text typed after closing must not reach the stored name through an entry that is still
  // listening.
  input.typeText("x");
  f.menu.frames(1);
  EXPECT_EQ(f.menu.textAt("Canvas/Player/Name"), "Ines") << "a closed panel types nothing";
}

// The phone's keyboard is told where the name box is, as it sits on this screen once the panel
// has grown in; a phone turned to another shape moves it; closing the panel forgets it.
TEST(MainMenu, TheNameBoxTellsTheSystemWhereItIsWhileThePanelIsOpen) {
  MainMenuFixture f;
  engine::Input& input = f.menu.world->input();
  auto& ui = f.menu.world->system<engine::UiSystem>();
  // Set before the panel opens, so that the first reported area already belongs to this screen
  // shape.
  ui.setScreenSize({2400.0f, 1080.0f});
  ASSERT_TRUE(f.menu.click("Canvas/Right Buttons/Change Name"));
  // The panel must have stopped growing: a box still being scaled would give a different rectangle
  // from the one compared below.
  f.menu.seconds(1.0);
  const engine::Object& box = f.menu.at("Canvas/Change Name Pannel/Box/Entry");
  // Works out the rectangle from the box as it is at the moment of the call. Both sides are
  // compared exactly, so call it only once the panel has settled.
  const auto expected = [&](engine::Vec2 screen) {
    const auto rect = engine::screenRectOf(box, screen);
    return engine::Input::ScreenArea{rect->min, rect->max};
  };
  ASSERT_TRUE(input.textEntryArea().has_value());
  EXPECT_EQ(*input.textEntryArea(), expected({2400.0f, 1080.0f}));
  // Within the screen's upper half, where a phone's keyboard does not rise to.
  EXPECT_GT(input.textEntryArea()->min.x, 0.0f);
  // Screen y grows downwards, so max.y is the lower edge of the box, and 540 is half of the 1080
  // height.
  EXPECT_LT(input.textEntryArea()->max.y, 540.0f);

  ui.setScreenSize({1280.0f, 960.0f});
  // One frame is enough for the open panel to report its area again for the new shape.
  f.menu.frames(1);
  EXPECT_EQ(*input.textEntryArea(), expected({1280.0f, 960.0f}));

  ASSERT_TRUE(f.menu.click("Canvas/Change Name Pannel/Box/Cancel"));
  EXPECT_FALSE(input.textEntryArea().has_value());
}

// The box opens on the name selected, as text fields do: typing replaces it, never adds to it,
// and a name left selected is confirmed unchanged.
TEST(MainMenu, TypingReplacesTheSelectedNameAndConfirmingItKeepsIt) {
  const std::string entry = "Canvas/Change Name Pannel/Box/Entry/Text";
  MainMenuFixture f;
  ASSERT_TRUE(f.menu.click("Canvas/Right Buttons/Change Name"));
  // This reference is used across all three openings below, so the test relies on the panel being
  // hidden and shown again, not rebuilt.
  const engine::Text& label = *f.menu.at(entry).getComponent<engine::Text>();
  EXPECT_EQ(label.color(), NameEntry::kSelectedColor);
  f.menu.world->input().typeText("Ines");
  f.menu.frames(1);
  EXPECT_EQ(label.text(), "Ines_");
  EXPECT_NE(label.color(), NameEntry::kSelectedColor);
  ASSERT_TRUE(f.menu.click("Canvas/Change Name Pannel/Box/OK"));
  EXPECT_EQ(f.menu.store->getString(progress::kPlayerName), "Ines");

  ASSERT_TRUE(f.menu.click("Canvas/Right Buttons/Change Name"));
  EXPECT_EQ(label.text(), "Ines");
  ASSERT_TRUE(f.menu.click("Canvas/Change Name Pannel/Box/Z"));
  EXPECT_EQ(label.text(), "Z_") << "an on-screen key replaces it too";
  // Cancel throws the typed Z away; the next opening shows "Ines" again, which proves that nothing
  // was stored.
  ASSERT_TRUE(f.menu.click("Canvas/Change Name Pannel/Box/Cancel"));

  ASSERT_TRUE(f.menu.click("Canvas/Right Buttons/Change Name"));
  EXPECT_EQ(label.text(), "Ines");
  ASSERT_TRUE(f.menu.click("Canvas/Change Name Pannel/Box/OK"));
  EXPECT_EQ(f.menu.store->getString(progress::kPlayerName), "Ines");
  EXPECT_EQ(f.menu.textAt("Canvas/Player/Name"), "Ines");
}

TEST(MainMenu, TheLeaderboardShowsTheBestHitModeScoreAndTheName) {
  MainMenuFixture f(false);
  // Score and name go into the store before the menu starts, so the board has them from its first
  // reading.
  f.menu.store->setInt(progress::kHighscore, 230);
  f.menu.store->setString(progress::kPlayerName, "Ines");
  f.menu.store->setString(progress::kSetPlayerName, "yes");
  f.enter();
  ASSERT_TRUE(f.menu.click("Canvas/Setting Button/Leaderboard")) << "clickable once the board is ready";
  EXPECT_TRUE(f.menu.shown("Canvas/Leader Board"));
  EXPECT_EQ(f.menu.textAt("Canvas/Leader Board/Leader Board Pannel/Box/Best"), "230");
  EXPECT_EQ(f.menu.textAt("Canvas/Leader Board/Leader Board Pannel/Box/Name"), "Ines");
}

// The music and effects buttons follow the menu's own flags, which start true.
TEST(MainMenu, MusicOffAtTheStartTakesTwoPressesToComeBackOn) {
  MainMenuFixture f(false);
  // Puts the sound service and the menu out of step: music is off while the menu's own flag is
  // still true. The first press turns the flag to false and switches off music that is already
  // off; the second turns it to true and music returns.
  Singleton<SoundManager>::Instance(*f.menu.world)->MusicEnabled(false);
  f.enter();
  const std::string music = "Canvas/Setting Panel/Box/Music/Music";
  EXPECT_EQ(f.sprite(music), "switch_off") << "the disabled look";
  f.handler().MusicEnable();
  EXPECT_FALSE(f.handler().musicStatus);
  EXPECT_FALSE(Singleton<SoundManager>::Instance(*f.menu.world)->MusicEnabled());
  EXPECT_EQ(f.sprite(music), "switch_off");
  EXPECT_EQ(f.menu.capture->count("game", "Music StatusFalse"), 1);
  f.handler().MusicEnable();
  EXPECT_TRUE(Singleton<SoundManager>::Instance(*f.menu.world)->MusicEnabled());
  EXPECT_EQ(f.sprite(music), "switch_on");
  EXPECT_EQ(f.menu.capture->count("game", "Music StatusTrue"), 1);
  // Effects were left on, so flag and service agree here and a single press switches them off.
  f.handler().EffectsEnable();
  EXPECT_FALSE(Singleton<SoundManager>::Instance(*f.menu.world)->EffectsEnabled());
  EXPECT_TRUE(Singleton<SoundManager>::Instance(*f.menu.world)->MusicEnabled()) << "each button its own flag";
  EXPECT_EQ(f.sprite("Canvas/Setting Panel/Box/Effects/Effects"), "switch_off");
  EXPECT_EQ(f.menu.capture->count("game", "Effects StatusFalse"), 1);
}

TEST(MainMenu, WithNeitherSpriteSetASoundButtonOnlyInvertsItsFlag) {
  // The handler sits alone on a bare object without the menu scene, so its sprite fields keep
  // their defaults. The flags still flip, but the sound service keeps both settings on and no
  // status line is logged.
  MenuWorld menu;
  auto& handler = menu.world->createObject("Menu").addComponent<MainMenuHandler>();
  menu.frames(1);
  handler.MusicEnable();
  handler.EffectsEnable();
  EXPECT_FALSE(handler.musicStatus);
  EXPECT_FALSE(handler.effectStatus);
  SoundManager* sound = Singleton<SoundManager>::Instance(*menu.world);
  EXPECT_TRUE(sound->MusicEnabled());
  EXPECT_TRUE(sound->EffectsEnabled());
  EXPECT_FALSE(menu.capture->contains("game", "Status"));
}

TEST(MainMenu, TheTutorialCyclesItsFivePagesBothWaysAndClosesOnPageOne) {
  MainMenuFixture f;
  ASSERT_TRUE(f.menu.click("Canvas/Setting Button/How To Play"));
  const std::string frame = "Canvas/Tutorial Pannel/Frame/";
  // Collects the visible pages as zero-based numbers, so "Page 1" becomes 0 and can be compared
  // with TutorialCheck. Comparing the whole list also proves that no second page is left showing.
  auto shownPages = [&] {
    std::vector<int> pages;
    for (int i = 1; i <= 5; ++i) {
      if (f.menu.shown(frame + "Screens/Page " + std::to_string(i))) pages.push_back(i - 1);
    }
    return pages;
  };
  auto& tutorial = *f.menu.at("Canvas/Tutorial Pannel").getComponent<TutorialPannelHandler>();
  // Starting at 0, the fifth press wraps from 4 back to 0 and the sixth reaches 1, where the Left
  // presses take over.
  for (int expected : {1, 2, 3, 4, 0, 1}) {
    f.menu.click(frame + "Right");
    EXPECT_EQ(tutorial.TutorialCheck, expected);
    EXPECT_EQ(shownPages(), std::vector<int>{expected});
  }
  // Going left from 1 reaches 0, then wraps to 4 and goes on to 3.
  for (int expected : {0, 4, 3}) {
    f.menu.click(frame + "Left");
    EXPECT_EQ(tutorial.TutorialCheck, expected);
    EXPECT_EQ(shownPages(), std::vector<int>{expected});
  }
  // These counts cover all nine presses above, so a change to either sequence may change them.
  EXPECT_EQ(f.menu.capture->count("game", "ksdgfjksdfgsjkfgk"), 1);
  EXPECT_EQ(f.menu.capture->count("game", "Tutorial check if condition4"), 2);

  // Closing happens on page index 3. The reset to the first page is checked at once, before the
  // half second in which the panel shrinks away.
  f.menu.click(frame + "Close");
  EXPECT_EQ(tutorial.TutorialCheck, 0);
  EXPECT_EQ(shownPages(), std::vector<int>{0});
  f.menu.seconds(0.5);
  EXPECT_FALSE(f.menu.shown("Canvas/Tutorial Pannel"));
  // The frame is left at scale 0 when the panel hides, so opening it has to restore the scale, or
  // the tutorial would be active but invisible.
  EXPECT_NEAR(f.menu.at("Canvas/Tutorial Pannel/Frame").transform().localScale().x, 0.0f, 1e-4f);

  f.menu.click("Canvas/Setting Button/How To Play");
  EXPECT_NEAR(f.menu.at("Canvas/Tutorial Pannel/Frame").transform().localScale().x, 1.0f, 1e-4f)
      << "the tutorial opens at full size again";
}

TEST(MainMenu, TheInformationPanelGrowsInAndThenItsLinksArrive) {
  MainMenuFixture f;
  ASSERT_TRUE(f.menu.click("Canvas/Setting Button/About"));
  EXPECT_TRUE(f.menu.shown("Canvas/Info Pannel"));
  // The panel arrives in two stages: the frame is at full size after 0.3 seconds, and the Back
  // button has reached its size by 1.4 seconds in all.
  f.menu.seconds(0.3);
  EXPECT_NEAR(f.menu.at("Canvas/Info Pannel/Frame").transform().localScale().x, 1.0f, 1e-3f);
  EXPECT_EQ(f.menu.capture->count("game", "HELLOOO"), 1);
  f.menu.seconds(1.1);
  EXPECT_NEAR(f.menu.at("Canvas/Info Pannel/Frame/Back").transform().localScale().x, 1.0f, 1e-3f);
  ASSERT_TRUE(f.menu.click("Canvas/Info Pannel/Frame/Facebook"));
  EXPECT_EQ(f.menu.platform->opened.size(), 1u);
  ASSERT_TRUE(f.menu.click("Canvas/Info Pannel/Frame/Back"));
  EXPECT_FALSE(f.menu.shown("Canvas/Info Pannel"));
}

TEST(MainMenu, TheSettingGroupRevealsItsButtonsOneByOneAndTheSocialGroupTakesItsPlace) {
  MainMenuFixture f(false);
  // Loads the scene directly, because the 0.6 seconds in enter() would run past the reveal that
  // this test wants to catch halfway.
  ASSERT_TRUE(f.menu.loads("MainMenu"));
  f.menu.frames(2);
  auto* group = f.menu.at("Canvas/Setting Button").getComponent<engine::Button>();
  EXPECT_FALSE(group->interactable()) << "unclickable while the reveal runs";
  EXPECT_FALSE(f.menu.shown("Canvas/Setting Button/Follow Us"));
  f.menu.seconds(0.5);
  EXPECT_TRUE(f.menu.shown("Canvas/Setting Button/Follow Us"));
  EXPECT_TRUE(group->interactable());
  ASSERT_TRUE(f.menu.click("Canvas/Setting Button/Follow Us"));
  EXPECT_FALSE(f.menu.shown("Canvas/Setting Button"));
  // Gives the social group time to bring in its own buttons before they are clicked.
  f.menu.seconds(0.5);
  ASSERT_TRUE(f.menu.click("Canvas/Socialmediabutton/Privacy"));
  ASSERT_TRUE(f.menu.click("Canvas/Socialmediabutton/More Games"));
  // The platform double records the addresses in the order they were opened, so this also checks
  // that each button opens its own page, once.
  EXPECT_EQ(f.menu.platform->opened, (std::vector<std::string>{"https://www.example.com/dimlight/privacy",
                                                               "https://www.example.com/dimlight/games"}));
  ASSERT_TRUE(f.menu.click("Canvas/Socialmediabutton/Back"));
  EXPECT_TRUE(f.menu.shown("Canvas/Setting Button"));
}

TEST(MainMenu, ExitAsksFirstAndYesEndsTheApplication) {
  MainMenuFixture f;
  ASSERT_TRUE(f.menu.click("Canvas/Right Buttons/Exit"));
  EXPECT_TRUE(f.menu.shown("Canvas/Exit Dialog"));
  EXPECT_FALSE(f.menu.shown("Canvas/Logo"));
  ASSERT_TRUE(f.menu.click("Canvas/Exit Dialog/Box/No"));
  EXPECT_FALSE(f.menu.shown("Canvas/Exit Dialog"));
  EXPECT_TRUE(f.menu.shown("Canvas/Logo"));
  // Neither opening the dialog nor refusing it may quit; the count moves to 1 only after Yes.
  EXPECT_EQ(f.menu.platform->quitCalls, 0);
  f.menu.click("Canvas/Right Buttons/Exit");
  ASSERT_TRUE(f.menu.click("Canvas/Exit Dialog/Box/Yes"));
  EXPECT_EQ(f.menu.platform->quitCalls, 1);
}

// The back key closes what is open first, then asks before quitting.
TEST(MainMenu, TheBackKeyWalksBackFromTheSettingsScreenToTheExitDialog) {
  MainMenuFixture f;
  // Opens two layers, the sound panel and the settings screen on top of it. Each back press below
  // must close one layer and leave the one beneath it showing.
  f.menu.click("Canvas/Setting Button/Sound");
  ASSERT_TRUE(f.menu.click("Canvas/Setting Panel/Box/More Settings"));
  ASSERT_TRUE(f.menu.shown("Canvas/Settings Screen"));
  f.menu.back();
  EXPECT_FALSE(f.menu.shown("Canvas/Settings Screen"));
  EXPECT_TRUE(f.menu.shown("Canvas/Setting Panel"));
  f.menu.back();
  EXPECT_FALSE(f.menu.shown("Canvas/Setting Panel"));
  EXPECT_TRUE(f.menu.shown("Canvas/Logo"));
  EXPECT_FALSE(f.menu.shown("Canvas/Exit Dialog"));
  f.menu.back();
  EXPECT_TRUE(f.menu.shown("Canvas/Exit Dialog"));
  // With the dialog open, the back key means No: it closes the dialog, and the quit count stays at
  // 0.
  f.menu.back();
  EXPECT_FALSE(f.menu.shown("Canvas/Exit Dialog"));
  EXPECT_EQ(f.menu.platform->quitCalls, 0);
}

TEST(MainMenu, EnteringTheMenuRestartsTimeAndPulsesThePlayButton) {
  MainMenuFixture f(false);
  // A level can be left while its pause has the time scale at 0, so the menu has to set it back to
  // 1 itself.
  f.menu.world->time().setTimeScale(0.0f);
  f.enter();
  EXPECT_EQ(f.menu.world->time().timeScale(), 1.0f);
  EXPECT_TRUE(f.menu.world->system<engine::Tweens>().isTweening(f.menu.at("Canvas/Play Button")));
  float smallest = 1.0f;
  // The pulse is sampled frame by frame and the smallest scale is kept, because the exact moment
  // of the low point is not fixed. The tolerance of 0.01 allows for a sample falling just beside
  // 0.85.
  for (int i = 0; i < 90; ++i) {
    f.menu.frames(1);
    smallest = std::min(smallest, f.menu.at("Canvas/Play Button").transform().localScale().x);
  }
  EXPECT_NEAR(smallest, 0.85f, 0.01f);
}

TEST(MainMenu, TheShopButtonLoadsTheShop) {
  MainMenuFixture f;
  // The object is called Armoury while the scene it loads is called Shop; both names must match
  // the scene data.
  ASSERT_TRUE(f.menu.click("Canvas/Right Buttons/Armoury"));
  EXPECT_EQ(f.menu.world->scenes().activeScene(), "Shop");
}

}  // namespace
}  // namespace game
