/*
 * Tests the cash paid for a finished level, the closing screen past the last level and the
 * captions for sounds. The fixtures build a MenuWorld, create the components by hand and wire
 * their fields before the test acts. The balance and the settings live in the world's store, where
 * tests set them up and, for the balance, read the outcome. The managers and the clips are also
 * reachable through static instances that outlast a single test, so the fixtures clear those on
 * destruction.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/actors/ZombieGroans.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"
#include "game/frontend/CaptionHandler.h"
#include "game/frontend/LevelCashReward.h"
#include "game/frontend/SettingsScreenHandler.h"
#include "game/frontend/StoryCompleteHandler.h"
#include "game/level/GamePlayManager.h"
#include "game/services/AudioClipsSource.h"
#include "game/services/Sound.h"
#include "game/services/SoundManager.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::MenuWorld;
using testing::menuScenes;

// A reward with entries for levels 1 to 3 and a label that already reads 75, so a test can tell an
// amount from the table from the screen's own number.
struct RewardFixture {
  MenuWorld menu;
  LevelCashReward* reward = nullptr;
  engine::Text* cash = nullptr;

  RewardFixture(int mode, int level) {
    auto& manager = menu.world->createObject("GameManager").addComponent<GameManager>();
    manager.GameMode = mode;
    manager.SelectedLevel = level;
    cash = &menu.world->createObject("Cash").addComponent<engine::Text>();
    cash->setText("75");
    reward = &menu.world->createObject("Reward").addComponent<LevelCashReward>();
    reward->CashPerLevel = {100, 120, 140};
    reward->CashText = cash;
    menu.frames(1);
  }
  // A destructor's body runs before the members are destroyed, so the static instance is cleared
  // while the world in menu still exists.
  ~RewardFixture() { GameManager::Instance.reset(); }
};

TEST(LevelCashReward, ACompletedStoryLevelPaysItsCashIntoTheBalanceOnce) {
  struct Case {
    int mode;
    int level;
    int paid;
    const char* shown;
  };
  // Levels count from 1 and the table from 0: level 3 takes the entry at index 2, which is 140.
  // Level 5 is outside a table of three, so the 75 on the label is paid. Hit mode pays nothing and
  // leaves the label as it was.
  const Case cases[] = {{kStoryMode, 1, 100, "100"},
                        {kStoryMode, 3, 140, "140"},
                        {kStoryMode, 5, 75, "75"},  // no entry: the screen's own number
                        {kHitMode, 1, 0, "75"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    RewardFixture f(c.mode, c.level);
    f.menu.store->setInt(progress::kScore, 30);
    f.reward->OnLevelCompleted();
    // The second call must add nothing: the first case ends at 30 + 100 = 130, not at 230.
    f.reward->OnLevelCompleted();
    EXPECT_EQ(f.menu.store->getInt(progress::kScore), 30 + c.paid);
    EXPECT_EQ(f.cash->text(), c.shown) << "the result screen counts up to what was paid";
  }
}

TEST(LevelCashReward, ANegativeOrHugeBalanceStaysInRange) {
  RewardFixture f(kStoryMode, 1);
  // A negative balance counts as 0, so the result is 100 and not -50 + 100 = 50.
  f.menu.store->setInt(progress::kScore, -50);
  f.reward->OnLevelCompleted();
  EXPECT_EQ(f.menu.store->getInt(progress::kScore), 100);
  RewardFixture g(kStoryMode, 1);
  // This is 47 below the largest 32-bit int, so adding 100 would overflow; the balance has to stop
  // at the maximum.
  g.menu.store->setInt(progress::kScore, 2147483600);
  g.reward->OnLevelCompleted();
  EXPECT_EQ(g.menu.store->getInt(progress::kScore), 2147483647);
}

// Holds what the closing decision depends on: the mode, the selected level and the number of
// configured levels.
struct ClosingFixture {
  MenuWorld menu{menuScenes()};
  engine::Object* screen = nullptr;
  StoryCompleteHandler* closing = nullptr;

  ClosingFixture(int mode, int level, int configured) {
    auto& manager = menu.world->createObject("GameManager").addComponent<GameManager>();
    manager.GameMode = mode;
    manager.SelectedLevel = level;
    auto& gameplay = menu.world->createObject("GamePlayManager").addComponent<GamePlayManager>();
    // The number of entries is what matters here; their contents stay at the defaults.
    gameplay.MyLevelSetting.resize(static_cast<std::size_t>(configured));
    screen = &menu.world->createObject("All Levels Completed");
    screen->setActive(false);
    closing = &menu.world->createObject("Story End").addComponent<StoryCompleteHandler>();
    closing->ClosingScreen = screen;
    // The handler shows the screen during this frame, so ClosingScreen and the level count have to
    // be set before it.
    menu.frames(1);
  }
  ~ClosingFixture() {
    GameManager::Instance.reset();
    GamePlayManager::instance.reset();
  }
};

TEST(StoryCompleteHandler, PastTheLastLevelTheClosingScreenLeadsToTheMainMenu) {
  // With 10 levels configured, 11 is the first one past the end.
  ClosingFixture f(kStoryMode, 11, 10);
  EXPECT_TRUE(f.closing->closing());
  EXPECT_TRUE(f.screen->activeSelf());
  EXPECT_EQ(f.menu.world->time().timeScale(), 0.0f) << "nothing of the empty level moves";
  EXPECT_EQ(f.menu.capture->count("game", "all levels completed"), 1);
  // Game time is stopped, so the wait has to run on real time. The two steps place the scene
  // change between 7.5 s and 8.5 s.
  f.menu.seconds(7.5);
  EXPECT_NE(f.menu.world->scenes().activeScene(), "MainMenu");
  f.menu.seconds(1.0);
  EXPECT_EQ(f.menu.world->scenes().activeScene(), "MainMenu");
}

TEST(StoryCompleteHandler, ItsButtonLeavesAtOnceAndOnlyOnce) {
  ClosingFixture f(kStoryMode, 11, 10);
  // The single frame that act runs is enough, as the scene change happens at its end; the wait of
  // several seconds is cut short.
  f.menu.act([&] { f.closing->OnMainMenuClick(); });
  EXPECT_EQ(f.menu.world->scenes().activeScene(), "MainMenu");
}

TEST(StoryCompleteHandler, AConfiguredLevelOrHitModeIsPlayedAsUsual) {
  // Level 10 of 10 is the upper edge of the configured range and still played. Level 11 in hit
  // mode shows that the number of story levels does not matter there.
  for (auto [mode, level] : {std::pair{kStoryMode, 10}, std::pair{kStoryMode, 1}, std::pair{kHitMode, 11}}) {
    SCOPED_TRACE(level);
    ClosingFixture f(mode, level, 10);
    EXPECT_FALSE(f.closing->closing());
    EXPECT_FALSE(f.screen->activeSelf());
    EXPECT_EQ(f.menu.world->time().timeScale(), 1.0f);
  }
}

// --- captions ------------------------------------------------------------------------------

engine::AudioClipPtr tone(const std::string& name) {
  // 22050 samples at 22050 a second on one channel make a clip of one second.
  return engine::AudioClip::fromSamples(name, 22050, 1, std::vector<float>(22050, 0.1f));
}

// The label sits on an object apart from the box, so a test can read its text whether or not the
// box is shown.
struct CaptionFixture {
  MenuWorld menu;
  AudioClipsSource* clips = nullptr;
  engine::Object* box = nullptr;
  engine::Text* caption = nullptr;

  CaptionFixture() {
    clips = &menu.world->createObject("Clips").addComponent<AudioClipsSource>();
    clips->openDoor = tone("door");
    clips->Sunspense = tone("suspense");
    clips->GenericButtonClip = tone("click");
    box = &menu.world->createObject("Caption");
    box->setActive(false);
    caption = &menu.world->createObject("Caption Text").addComponent<engine::Text>();
    auto& handler = menu.world->createObject("Captions").addComponent<CaptionHandler>();
    handler.CaptionBox = box;
    handler.CaptionText = caption;
    menu.frames(1);
  }
  ~CaptionFixture() { AudioClipsSource::Instance.reset(); }
};

TEST(Captions, WhenOnTheSoundsThatCarryTheGameShowACaptionForTwoSeconds) {
  CaptionFixture f;
  // Set after the fixture has already run a frame, so the handler cannot rely on a value read once
  // at its start.
  f.menu.store->setInt(kCaptionsKey, 1);
  playEffect(*f.menu.world, &AudioClipsSource::openDoor);
  f.menu.frames(1);
  EXPECT_TRUE(f.box->activeSelf());
  EXPECT_EQ(f.caption->text(), "[A door creaks open]");
  f.menu.seconds(0.5);
  playEffect(*f.menu.world, &AudioClipsSource::Sunspense);
  f.menu.frames(1);
  EXPECT_EQ(f.caption->text(), "[A zombie has seen you]") << "a later sound replaces the caption";
  // Now 1.8 s after the second sound but 2.3 s after the first: a timer that the later sound did
  // not restart would have hidden the box.
  f.menu.seconds(1.8);
  EXPECT_TRUE(f.box->activeSelf()) << "two seconds from the latest sound";
  // This makes 2.2 s since the latest sound, just past the limit.
  f.menu.seconds(0.4);
  EXPECT_FALSE(f.box->activeSelf());
}

TEST(Captions, OffByDefaultAndNeverForOtherSounds) {
  CaptionFixture f;
  playEffect(*f.menu.world, &AudioClipsSource::openDoor);
  f.menu.frames(1);
  EXPECT_FALSE(f.box->activeSelf()) << "off unless the player turns them on";
  f.menu.store->setInt(kCaptionsKey, 1);
  // With captions on, a sound that has none must still leave the box hidden.
  playEffect(*f.menu.world, &AudioClipsSource::GenericButtonClip);
  f.menu.frames(1);
  EXPECT_FALSE(f.box->activeSelf());
  // A caption is looked up by the member of AudioClipsSource, not by the clip in it: the fixture
  // assigns nothing to Thunder or grab, and both have one.
  EXPECT_EQ(CaptionHandler::captionOf(&AudioClipsSource::GenericButtonClip), nullptr);
  EXPECT_NE(CaptionHandler::captionOf(&AudioClipsSource::Thunder), nullptr);
  EXPECT_NE(CaptionHandler::captionOf(&AudioClipsSource::grab), nullptr);
}

// A listener at the origin facing -z (the world's forward), and a groaning zombie.
struct ZombieCaptionFixture : CaptionFixture {
  engine::Object* zombie = nullptr;
  ZombieGroans* groans = nullptr;
  engine::AudioSource* voice = nullptr;

  ZombieCaptionFixture() {
    menu.store->setInt(kCaptionsKey, 1);
    menu.world->createObject("Ears").addComponent<engine::AudioListener>();
    zombie = &menu.world->createObject("Zombie");
    voice = &zombie->addComponent<engine::AudioSource>();
    voice->setSpatial(true);
    groans = &zombie->addComponent<ZombieGroans>();
    groans->groans = {tone("groan")};
    // Equal shortest and longest waits take the chance out of the interval, so a groan is due
    // every second.
    groans->shortestWait = 1.0f;
    groans->longestWait = 1.0f;
  }
  // Steps until the zombie groans once more, and one frame on for the captions to hear it.
  void untilItGroans() {
    const int before = groans->groaned();
    // The limit of 200 frames, about 3.3 s, ends the loop if no groan comes; the normal wait is
    // one second.
    for (int i = 0; i < 200 && groans->groaned() == before; ++i) menu.frames(1);
    // A failed ASSERT returns from this helper only, so the calling test carries on with its own
    // checks.
    ASSERT_GT(groans->groaned(), before);
    menu.frames(1);
  }
};

TEST(Captions, AZombiesGroanSaysWhereItComesFromInThePlayersLanguage) {
  ZombieCaptionFixture f;
  // The listener faces -z, so positive z is behind it and negative x is on its left.
  f.zombie->transform().setPosition({-3.0f, 0.0f, 3.0f});
  f.untilItGroans();
  EXPECT_TRUE(f.box->activeSelf());
  EXPECT_EQ(f.caption->text(), "[groan, behind left]");
  // The language changes while the world is running, and the very next caption has to follow it.
  f.menu.store->setString("ui.language", "es");
  f.zombie->transform().setPosition({0.0f, 0.0f, -5.0f});
  f.untilItGroans();
  EXPECT_EQ(f.caption->text(), "[gruñido, delante]");

  // Moved out of reach before the wait: from its old place, a groan every second would keep
  // renewing a caption of two seconds and the box would not hide.
  f.zombie->transform().setPosition({0.0f, 0.0f, -40.0f});
  f.menu.seconds(2.5);
  ASSERT_FALSE(f.box->activeSelf());
  f.untilItGroans();
  EXPECT_FALSE(f.box->activeSelf()) << "a groan beyond its reach is not heard";
}

TEST(Captions, AZombieWalkingCloseBehindThePlayerIsHeard) {
  ZombieCaptionFixture f;
  // No groan falls within this test, so a caption that appears must come from the footsteps.
  f.groans->shortestWait = f.groans->longestWait = 100.0f;
  f.zombie->transform().setPosition({1.0f, 0.0f, 6.0f});
  f.menu.frames(30);
  EXPECT_FALSE(f.box->activeSelf()) << "a zombie standing still makes no steps";
  for (int i = 0; i < 30; ++i) {
    // 0.03 a frame is 1.8 a second, taking z from 6.0 to 5.13. At that distance an offset of 1 to
    // the right still reads as plain behind.
    f.zombie->transform().setPosition({1.0f, 0.0f, 6.0f - 0.03f * static_cast<float>(i)});
    f.menu.frames(1);
  }
  EXPECT_TRUE(f.box->activeSelf());
  EXPECT_EQ(f.caption->text(), "[footsteps, behind]");

  struct Case {
    engine::Vec3 from;
    const char* why;
  };
  // The second case lies at z 0.5, slightly behind the listener but mostly to its right, and must
  // not count as behind.
  const Case unheard[] = {{{0.0f, 0.0f, -4.0f}, "ahead, in sight"}, {{4.0f, 0.0f, 0.5f}, "beside"},
                          {{0.0f, 0.0f, 12.0f}, "too far behind"}};
  for (const Case& c : unheard) {
    SCOPED_TRACE(c.why);
    // Lets the earlier footsteps caption run out while the zombie stands still, so the box starts
    // hidden for each case.
    f.menu.seconds(5.0);
    ASSERT_FALSE(f.box->activeSelf());
    for (int i = 0; i < 30; ++i) {
      // The pace is the same as before, but sideways and at most 0.87 in all, so the zombie stays
      // in the area its case names.
      f.zombie->transform().setPosition(c.from + engine::Vec3(0.03f * static_cast<float>(i), 0.0f, 0.0f));
      f.menu.frames(1);
    }
    EXPECT_FALSE(f.box->activeSelf());
  }
}

}  // namespace
}  // namespace game
