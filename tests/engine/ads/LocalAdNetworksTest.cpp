/*
 * Drives the local ad networks through the ads service of a small test world and compares the
 * events and scene objects that result. The tests share one path: install the networks with
 * useLocalNetworks, make a unit or initialise the video network, let time pass for the load, show,
 * then close or destroy. Time moves only when a test steps the world, so a load delay or a card's
 * removal shows up after game.seconds or game.frames, not by itself. Interstitials, rewarded ads,
 * videos and splash ads all appear as the one card, found as "AdCard"; banners have their own
 * object, "AdBanner".
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ads/AdsTestSupport.h"

namespace engine {
namespace {

using adstest::AdsWorld;

// Every event of a unit, in order, as words.
struct EventLog {
  // Tests compare the whole list, so a missing event, an extra one or a wrong order all fail.
  std::vector<std::string> events;
  // The callbacks keep a pointer to this log, so it has to stay alive and in place for as long as
  // the unit can still raise events.
  void hook(AdUnit& unit) {
    unit.events.loaded = [this] { events.emplace_back("loaded"); };
    unit.events.failedToLoad = [this](const std::string& error) { events.push_back("failed: " + error); };
    unit.events.opening = [this] { events.emplace_back("opening"); };
    unit.events.impression = [this] { events.emplace_back("impression"); };
    unit.events.clicked = [this] { events.emplace_back("clicked"); };
    unit.events.closed = [this] { events.emplace_back("closed"); };
    unit.events.failedToShow = [this](const std::string& error) { events.push_back("not shown: " + error); };
    unit.events.rewarded = [this](const Reward& reward) {
      // The amount is cut to a whole number: a reward of 3.0 gems reads "rewarded 3 gems", and any
      // fraction would be lost.
      events.push_back("rewarded " + std::to_string(static_cast<int>(reward.amount)) + " " + reward.type);
    };
  }
};

// The waits in the tests are chosen around these numbers: 0.6 s is just past the 0.5 s load delay,
// and 2.0 s divides a skipped video from a watched one.
LocalAdConfig quick(float fillRate = 1.0f) {
  LocalAdConfig config;
  config.loadDelaySeconds = 0.5f;
  config.fillRate = fillRate;
  config.videoSeconds = 2.0f;
  return config;
}

// A loaded interstitial of the banner network, with its events logged.
std::shared_ptr<AdUnit> loadedInterstitial(AdsWorld& game, EventLog& log, AdFormat format = AdFormat::Interstitial) {
  AdNetwork& network = game.ads().bannerNetwork();
  auto unit = format == AdFormat::Rewarded ? network.makeRewarded("unit") : network.makeInterstitial("unit");
  log.hook(*unit);
  unit->load({});
  game.seconds(0.6);
  // An ASSERT cannot stand here because it returns without a value, and this function returns the
  // unit.
  EXPECT_TRUE(unit->isLoaded());
  // Drops "loaded", so that a test's expected list starts with what follows its own show().
  log.events.clear();
  return unit;
}

TEST(LocalAdNetworks, ALoadIsAnsweredAfterTheDelayOnRealTimeWhileTheGameIsPaused) {
  AdsWorld game;
  game.ads().useLocalNetworks(quick());
  // At scale 0 the game's time stands still, so only real time can bring the answer.
  game.world->time().setTimeScale(0.0f);
  EventLog log;
  auto unit = game.ads().interstitialNetwork().makeInterstitial("unit");
  log.hook(*unit);
  unit->load({});
  // 0.45 s is short of the 0.5 s delay and the next 0.1 s makes 0.55 s, so the answer is pinned
  // between the two.
  game.seconds(0.45);
  EXPECT_EQ(unit->state(), AdUnit::State::Loading);
  game.seconds(0.1);
  EXPECT_TRUE(unit->isLoaded());
  EXPECT_EQ(log.events, std::vector<std::string>{"loaded"});
}

TEST(LocalAdNetworks, TheFillRateDecidesHowManyLoadsBringAnAdWithoutTouchingTheGamesRandomNumbers) {
  struct Case {
    float fillRate;
    int minLoaded;
    int maxLoaded;
  };
  // At a rate of 0.5 about 50 of 100 loads succeed, with a standard deviation of 5, so 30 to 70
  // leaves four deviations on either side. The rates 0 and 1 allow no spread at all.
  for (const Case c : {Case{0.0f, 0, 0}, Case{1.0f, 100, 100}, Case{0.5f, 30, 70}}) {
    SCOPED_TRACE(c.fillRate);
    AdsWorld game;
    // This world never loads an ad. If a load drew from the game's own generator, the two worlds
    // would give different numbers in the comparison at the end of the loop.
    AdsWorld untouched;
    game.ads().useLocalNetworks(quick(c.fillRate));
    std::vector<std::shared_ptr<AdUnit>> units;
    int failures = 0;
    for (int i = 0; i < 100; ++i) {
      units.push_back(game.ads().interstitialNetwork().makeInterstitial("unit"));
      units.back()->events.failedToLoad = [&failures](const std::string& error) {
        EXPECT_EQ(error, "no fill");
        ++failures;
      };
      units.back()->load({});
    }
    game.seconds(0.6);
    int loaded = 0;
    for (const auto& unit : units) loaded += unit->isLoaded();
    EXPECT_GE(loaded, c.minLoaded);
    EXPECT_LE(loaded, c.maxLoaded);
    // Each load must end one way or the other: one left unanswered would make the sum fall short
    // of 100.
    EXPECT_EQ(loaded + failures, 100);
    EXPECT_EQ(game.world->random().value(), untouched.world->random().value());
  }
}

// The screens ask the service, not the scene: an object that merely shares the card's name
// is no card, and the card counts from the moment it is shown until it is closed.
TEST(LocalAdNetworks, TheServiceAnswersWhetherItsCardIsShowing) {
  AdsWorld game;
  LocalAdNetworks& local = game.ads().useLocalNetworks(quick());
  EventLog log;
  auto unit = loadedInterstitial(game, log);
  // Created before any card is up, so an answer found by looking up the name "AdCard" would
  // wrongly be true.
  game.world->createObject("AdCard");
  EXPECT_FALSE(game.ads().cardShowing()) << "a scene object of the same name";

  ASSERT_TRUE(unit->show());
  EXPECT_TRUE(game.ads().cardShowing());
  game.frames(1);
  EXPECT_TRUE(game.ads().cardShowing());
  // No frame is stepped between closing and asking, so the service has to give the new answer at
  // once.
  ASSERT_TRUE(local.closeCard());
  EXPECT_FALSE(game.ads().cardShowing());
}

TEST(LocalAdNetworks, AShownInterstitialIsACardOnTopThatItsCloseButtonCloses) {
  AdsWorld game;
  game.ads().useLocalNetworks(quick());
  EventLog log;
  auto unit = loadedInterstitial(game, log);

  ASSERT_TRUE(unit->show());
  Object* card = game.card();
  ASSERT_NE(card, nullptr) << "the card is there at once";
  EXPECT_EQ(card->getComponent<Canvas>()->sortOrder(), LocalAdNetworks::kCardSortOrder);
  EXPECT_EQ(game.world->findByPath("AdCard/Panel/Title")->getComponent<Text>()->text(), "Advertisement");
  EXPECT_EQ(game.world->findByPath("AdCard/Panel/Close/Label")->getComponent<Text>()->text(), "Close");
  // Quit belongs to the exit ad of the splash service; an ordinary interstitial must not offer it.
  EXPECT_EQ(game.world->findByPath("AdCard/Panel/Quit"), nullptr);
  EXPECT_TRUE(card->survivesSceneChange());

  game.frames(1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"opening", "impression"}));
  EXPECT_EQ(unit->state(), AdUnit::State::Showing);

  // The click goes to the button by its path; whether a pointer could reach it is checked in the
  // next test.
  ASSERT_TRUE(clickByPath(*game.world, "AdCard/Panel/Close"));
  game.frames(2);
  EXPECT_EQ(game.card(), nullptr);
  EXPECT_EQ(game.world->findByPath("AdCard"), nullptr);
  EXPECT_EQ(log.events, (std::vector<std::string>{"opening", "impression", "closed"}));
  EXPECT_EQ(unit->state(), AdUnit::State::Closed);
}

// The card covers the game: a press on it reaches nothing underneath, a press on Close
// closes it, as the renderer's hit testing sees the layout.
TEST(LocalAdNetworks, ThePointerReachesOnlyTheCardsCloseButton) {
  AdsWorld game;
  game.ads().useLocalNetworks(quick());
  Object& menu = game.world->createObject("Menu");
  menu.addComponent<Canvas>();
  Object& play = game.world->createObject("Play", &menu);
  // Anchors in opposite corners stretch Play over its parent, so a press anywhere would land on it
  // if the card let it through.
  play.addComponent<UiRect>().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  play.getComponent<UiRect>()->setSize({0.0f, 0.0f});
  play.addComponent<Image>();
  int playClicks = 0;
  play.addComponent<Button>().onClick().addListener([&] { ++playClicks; });

  EventLog log;
  auto unit = loadedInterstitial(game, log);
  unit->show();
  game.frames(1);

  // Press and release get a frame each, so the world steps once with the pointer down and once
  // after it is up.
  auto press = [&](Vec2 point) {
    game.world->input().pointerPress(point);
    game.frames(1);
    game.world->input().pointerRelease();
    game.frames(1);
  };
  // This point lies on the card but not on Close: the card must swallow the press and stay open.
  press({960.0f, 540.0f});
  EXPECT_EQ(playClicks, 0);
  EXPECT_NE(game.card(), nullptr);

  // The button's place is read from the layout, so the test still holds when the card's
  // proportions change.
  const auto close = screenRectOf(*game.world->findByPath("AdCard/Panel/Close"), {0.0f, 0.0f});
  ASSERT_TRUE(close.has_value());
  press(close->center());
  game.frames(1);
  EXPECT_EQ(game.card(), nullptr);
  EXPECT_EQ(playClicks, 0);
  EXPECT_EQ(log.events.back(), "closed");
}

// The back key that paused the game (and so asked for the ad) must not close it at once.
TEST(LocalAdNetworks, TheBackKeyClosesTheCardFromTheNextFrameOn) {
  AdsWorld game;
  game.ads().useLocalNetworks(quick());
  EventLog log;
  auto unit = loadedInterstitial(game, log);

  Object& pauser = game.world->createObject("Pauser");
  struct ShowOnBack : Behaviour {
    std::shared_ptr<AdUnit> unit;
    void update() override {
      // The ad is shown in the very frame in which the key goes down. A card that already listened
      // in that frame would be closed by the press that opened it.
      if (world().input().backKeyDown()) unit->show();
    }
  };
  pauser.addComponent<ShowOnBack>().unit = unit;

  game.world->input().press(buttons::kBack);
  game.frames(1);
  game.world->input().release(buttons::kBack);
  // With the frame of the press itself, three frames have passed and the card must still be there.
  game.frames(2);
  ASSERT_NE(game.card(), nullptr);
  // With the pauser switched off, the second press has only the card to answer it.
  pauser.setActive(false);

  game.world->input().press(buttons::kBack);
  game.frames(2);
  EXPECT_EQ(game.card(), nullptr);
  EXPECT_EQ(log.events.back(), "closed");
}

TEST(LocalAdNetworks, OneCardAtATimeAndTheAdThatCouldNotShowStaysLoaded) {
  AdsWorld game;
  game.ads().useLocalNetworks(quick());
  EventLog first;
  EventLog second;
  auto a = loadedInterstitial(game, first);
  // Both units load while nothing is on screen; only showing is limited to one at a time, not
  // loading.
  auto b = loadedInterstitial(game, second, AdFormat::Interstitial);
  a->show();
  b->show();
  game.frames(1);
  // The refusal arrives as an event, and the unit keeps its ad, so a later show needs no new load.
  EXPECT_EQ(second.events, std::vector<std::string>{"not shown: another advertisement is on screen"});
  EXPECT_TRUE(b->isLoaded());

  game.ads().videoNetwork().initialize("game", false);
  // Starts as a value the test does not expect, so Failed can only have come from the callback.
  ShowResult result = ShowResult::Finished;
  game.ads().videoNetwork().show({}, [&](ShowResult r) { result = r; });
  game.frames(1);
  EXPECT_EQ(result, ShowResult::Failed);
}

TEST(LocalAdNetworks, ARewardedVideoRewardsOnlyWhenWatchedLongEnough) {
  struct Case {
    double watchedSeconds;
    std::vector<std::string> events;
  };
  // The video lasts 2.0 s. Closing after 0.5 s gives no reward; closing after 2.5 s gives one, and
  // it must come before "closed".
  const std::vector<Case> cases = {
      {0.5, {"opening", "impression", "closed"}},
      {2.5, {"opening", "impression", "rewarded 3 gems", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watchedSeconds);
    AdsWorld game;
    LocalAdConfig config = quick();
    config.reward = {3.0, "gems"};
    game.ads().useLocalNetworks(config);
    EventLog log;
    auto unit = loadedInterstitial(game, log, AdFormat::Rewarded);
    unit->show();
    game.seconds(c.watchedSeconds);
    ASSERT_TRUE(clickByPath(*game.world, "AdCard/Panel/Close"));
    game.frames(2);
    EXPECT_EQ(log.events, c.events);
  }
}

TEST(LocalAdNetworks, VideoPlacementsLoadAfterInitialisationAndReloadAfterEachShow) {
  AdsWorld game;
  game.ads().useLocalNetworks(quick());
  VideoNetwork& video = game.ads().videoNetwork();
  EXPECT_FALSE(video.isReady());
  game.seconds(1.0);
  EXPECT_FALSE(video.isReady()) << "nothing loads before initialisation";

  video.initialize("game", false);
  EXPECT_FALSE(video.isReady()) << "the first question starts the fetch";
  // Each placement is asked about before the wait, since it is the question that starts its load.
  EXPECT_FALSE(video.isReady("rewardedVideo"));
  game.seconds(0.6);
  EXPECT_TRUE(video.isReady());
  EXPECT_TRUE(video.isReady("video")) << "the default placement is the standard video";
  EXPECT_TRUE(video.isReady("rewardedVideo"));

  std::vector<ShowResult> results;
  video.show("", [&](ShowResult result) { results.push_back(result); });
  EXPECT_NE(game.card(), nullptr);
  // Showing uses up the loaded video, so the placement is not ready again until the next load is
  // answered.
  EXPECT_FALSE(video.isReady());
  // 0.3 s of a 2.0 s video is too little, so closing now gives Skipped; the 2.1 s of the second
  // show give Finished.
  game.seconds(0.3);
  clickByPath(*game.world, "AdCard/Panel/Close");
  game.frames(2);
  // The reload needs its own 0.5 s before the placement can be shown a second time.
  game.seconds(0.6);
  ASSERT_TRUE(video.isReady());
  video.show("video", [&](ShowResult result) { results.push_back(result); });
  game.seconds(2.1);
  clickByPath(*game.world, "AdCard/Panel/Close");
  game.frames(2);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));
}

TEST(LocalAdNetworks, AnUnsupportedVideoNetworkNeverHasAVideo) {
  AdsWorld game;
  LocalAdConfig config = quick();
  config.videoSupported = false;
  game.ads().useLocalNetworks(config);
  VideoNetwork& video = game.ads().videoNetwork();
  EXPECT_FALSE(video.isSupported());
  // Initialising an unsupported network is allowed but has no effect: it stays uninitialised, and
  // waiting past the load delay brings nothing.
  video.initialize("game", false);
  game.seconds(1.0);
  EXPECT_FALSE(video.isInitialized());
  EXPECT_FALSE(video.isReady());
}

TEST(LocalAdNetworks, AShownBannerIsAStripOnceLoadedThatCountsItsImpressionOnceAndHearsClicks) {
  AdsWorld game;
  game.ads().useLocalNetworks(quick());
  EventLog log;
  auto banner = game.ads().bannerNetwork().makeBanner("banner", {320, 50}, BannerPosition::Top);
  log.hook(*banner);
  // Showing comes before loading here: the wish is remembered, and the strip appears once the load
  // is answered.
  banner->show();
  banner->load({});
  game.frames(2);
  EXPECT_EQ(game.world->findByPath("AdBanner"), nullptr) << "nothing to show before it loads";

  game.seconds(0.6);
  Object* strip = game.world->findByPath("AdBanner/Strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(game.world->findByPath("AdBanner/Strip/Label")->getComponent<Text>()->text(), "Advertisement");
  const auto box = screenRectOf(*strip, {0.0f, 0.0f});
  ASSERT_TRUE(box.has_value());
  EXPECT_FLOAT_EQ(box->min.y, 0.0f) << "at the top";
  // Further frames with the strip on screen must not add a second "impression".
  game.frames(5);
  EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "impression"}));

  ASSERT_TRUE(clickByPath(*game.world, "AdBanner/Strip"));
  EXPECT_EQ(log.events.back(), "clicked");

  // Hiding removes the strip but keeps the loaded ad: show() brings it back within two frames
  // without another load.
  banner->hide();
  game.frames(2);
  EXPECT_EQ(game.world->findByPath("AdBanner"), nullptr);
  banner->show();
  game.frames(2);
  EXPECT_NE(game.world->findByPath("AdBanner"), nullptr);
  banner->destroy();
  game.frames(2);
  EXPECT_EQ(game.world->findByPath("AdBanner"), nullptr);
}

TEST(LocalAdNetworks, TheSplashServiceShowsItsCardAndTheBackKeyBringsTheExitAdWithQuit) {
  AdsWorld game;
  game.ads().useLocalNetworks(quick());
  SplashService& splash = game.ads().splash();
  splash.showSplash();
  ASSERT_NE(game.card(), nullptr);
  EXPECT_EQ(game.world->findByPath("AdCard/Panel/Quit"), nullptr);

  // True means the press was used up and the game should not act on it.
  EXPECT_TRUE(splash.onBackPressed()) << "the first press closes the splash card";
  game.frames(1);
  EXPECT_EQ(game.card(), nullptr);

  // With no card up, the same call opens the exit ad instead of closing something.
  EXPECT_TRUE(splash.onBackPressed());
  ASSERT_NE(game.card(), nullptr);
  ASSERT_TRUE(clickByPath(*game.world, "AdCard/Panel/Quit"));
  EXPECT_TRUE(game.world->system<Platform>().quitRequested());
  // Quit must reach the platform exactly once, and the card still goes away on the next frame.
  EXPECT_EQ(game.platform->quitCalls, 1);
  game.frames(1);
  EXPECT_EQ(game.card(), nullptr);
}

// With no fill (a player's desktop run) neither splash advertisement shows, and the back key is
// left to the game.
TEST(LocalAdNetworks, WithNoFillTheSplashServiceShowsNothing) {
  AdsWorld game;
  game.ads().useLocalNetworks(quick(0.0f));
  SplashService& splash = game.ads().splash();
  splash.showSplash();
  game.frames(2);
  EXPECT_EQ(game.card(), nullptr);
  // False hands the press back to the game, because there was neither a card to close nor an ad to
  // show.
  EXPECT_FALSE(splash.onBackPressed());
  game.frames(1);
  EXPECT_EQ(game.card(), nullptr);
}

TEST(LocalAdNetworks, AUnitDestroyedOnScreenTakesItsCardAwayWithoutAWord) {
  AdsWorld game;
  game.ads().useLocalNetworks(quick());
  EventLog log;
  auto unit = loadedInterstitial(game, log);
  unit->show();
  game.frames(1);
  // Cleared after "opening" and "impression", so anything logged from here on, "closed" included,
  // would come from destroy().
  log.events.clear();
  unit->destroy();
  game.frames(2);
  EXPECT_EQ(game.card(), nullptr);
  EXPECT_TRUE(log.events.empty());
}

// A scene change right after the request (the result screen's buttons) keeps the card up.
TEST(LocalAdNetworks, TheCardOutlivesASceneChange) {
  AdsWorld game;
  game.ads().useLocalNetworks(quick());
  EventLog log;
  auto unit = loadedInterstitial(game, log);
  unit->show();
  // The scene goes before a single frame has run since show(), so the card has to be marked as
  // surviving from the moment it is made. The unit must still hear its "closed" afterwards.
  game.world->destroySceneObjects();
  game.frames(1);
  ASSERT_NE(game.card(), nullptr);
  ASSERT_TRUE(clickByPath(*game.world, "AdCard/Panel/Close"));
  game.frames(2);
  EXPECT_EQ(log.events.back(), "closed");
}

}  // namespace
}  // namespace engine
