/*
 * Runs AdsDemoScript against the advertising test double and checks what it requests, shows and
 * logs. A test builds an AdsWorld, sets through game.ads which networks have something to show,
 * creates the behaviour and runs one frame, because the interstitial network is started and asked
 * for its first ads only in that frame. The Show calls are then judged by the double's counters
 * and the captured log lines. Three networks play a part: the video network, the interstitial
 * network whose units the script holds itself, and the banner network, whose interstitial is
 * reached through QuillmoorAds. Fill set before the first frame lets the first request load; fill
 * set later lets a pending request load.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/services/AdsDemoScript.h"
#include "game/services/QuillmoorAds.h"
#include "tests/game/services/AdsTestSupport.h"

namespace game {
namespace {

using engine::AdFormat;
using engine::AdRole;
using testing::AdsWorld;

// Thirty-two hexadecimal digits, the same shape that the two-test-devices test demands of the id
// sent when the scene sets none.
constexpr const char* kTestDevice = "0123456789ABCDEF0123456789ABCDEF";

// Gives a script that has already made its first requests. The settings go in through the lambda
// because make() runs it while the object is inactive, so they are there when the script wakes.
// Whatever the first frame depends on, such as fills or a QuillmoorAds object, has to be set up
// before this call. The reference points into the passed world and must not outlive it.
AdsDemoScript& startedDemo(AdsWorld& game) {
  AdsDemoScript& demo = game.make<AdsDemoScript>("Ads", [](AdsDemoScript& ads) {
    ads.VideoGameId = "video-game";
    ads.appId = "app";
    ads.bannerAdUnitId = "banner-unit";
    ads.interstitialAdUnitId = "interstitial-unit";
    ads.rewardedAdUnitId = "rewarded-unit";
    ads.testDeviceId = kTestDevice;
  });
  // Starts the interstitial network and sends one interstitial and one rewarded request; without
  // this frame demo.interstitial would not have been requested yet.
  game.frames(1);
  return demo;
}

// Start-up has two stages, and the checks are split to match: the video network starts while
// make() activates the object, the interstitial network only in the first frame.
TEST(AdsDemoScript, StartsTheVideoNetworkWhenCreatedAndRequestsItsAdsBeforeItsFirstFrame) {
  AdsWorld game;
  // Set before the frame so that the first request loads, which the isLoaded() check and the
  // HandleInterstitialLoaded line below rely on.
  game.ads.setFill(AdRole::Interstitial, AdFormat::Interstitial, true);
  AdsDemoScript& demo = game.make<AdsDemoScript>("Ads", [](AdsDemoScript& ads) {
    ads.VideoGameId = "video-game";
    ads.appId = "app";
    ads.interstitialAdUnitId = "interstitial-unit";
    ads.rewardedAdUnitId = "rewarded-unit";
    ads.testDeviceId = kTestDevice;
  });
  // No frame has run yet, so everything up to the zero request count must already hold when make()
  // returns.
  EXPECT_EQ(AdsDemoScript::instance, &demo);
  EXPECT_TRUE(demo.object().survivesSceneChange());
  EXPECT_EQ(game.ads.initializations(AdRole::Video), std::vector<std::string>{"video-game"});
  EXPECT_FALSE(game.ads.videoTestMode());
  EXPECT_EQ(game.ads.requests(AdRole::Interstitial, AdFormat::Interstitial), 0);

  game.frames(1);
  EXPECT_EQ(game.ads.initializations(AdRole::Interstitial), std::vector<std::string>{"app"});
  EXPECT_TRUE(game.ads.appPausesInBackground(AdRole::Interstitial));
  EXPECT_EQ(game.ads.requests(AdRole::Interstitial, AdFormat::Rewarded), 1);
  EXPECT_EQ(game.ads.requests(AdRole::Interstitial, AdFormat::Interstitial), 1);
  EXPECT_EQ(game.ads.requests(AdRole::Interstitial, AdFormat::Banner), 0) << "no banner unless asked for";
  ASSERT_TRUE(demo.interstitial);
  EXPECT_EQ(demo.interstitial->unitId(), "interstitial-unit");
  EXPECT_EQ(demo.rewardedAd->unitId(), "rewarded-unit");
  EXPECT_TRUE(demo.interstitial->isLoaded());
  EXPECT_EQ(game.lines("HandleInterstitialLoaded event received"), 1);

  // One expected request is compared with both units, so the interstitial and the rewarded video
  // must carry identical targeting. The device id from the scene comes second, after SIMULATOR.
  engine::AdRequest expected;
  expected.testDevices = {"SIMULATOR", kTestDevice};
  expected.keywords = {"game"};
  expected.gender = engine::AdGender::Male;
  expected.birthday = engine::AdDate{1985, 1, 1};
  expected.childDirected = false;
  expected.extras = {{"color_bg", "9B30FF"}};
  EXPECT_EQ(demo.interstitial->request(), expected);
  EXPECT_EQ(demo.rewardedAd->request(), expected);

  // Made while the first script is still alive: the static instance must keep pointing at the
  // first and not move to the newest.
  AdsDemoScript& second = game.make<AdsDemoScript>("More ads");
  EXPECT_EQ(AdsDemoScript::instance, &demo) << "the first one stays";
  EXPECT_NE(AdsDemoScript::instance, &second);
}

// A scene that names no test device still sends two: the emulator and a real device id.
TEST(AdsDemoScript, EveryRequestCarriesTwoTestDevicesWhateverTheSceneSets) {
  AdsWorld game;
  // No configure function is passed, so testDeviceId keeps its default and the second device has
  // to come from the script itself.
  AdsDemoScript& demo = game.make<AdsDemoScript>("Ads");
  game.frames(1);
  // Looks at a request built on demand and at the one the interstitial was really sent with, so
  // the two paths cannot drift apart.
  for (const engine::AdRequest& request : {demo.CreateAdRequest(), *demo.interstitial->request()}) {
    ASSERT_EQ(request.testDevices.size(), 2u);
    EXPECT_EQ(request.testDevices[0], "SIMULATOR");
    const std::string& device = request.testDevices[1];
    EXPECT_EQ(device.size(), 32u) << device;
    EXPECT_EQ(device.find_first_not_of("0123456789ABCDEFabcdef"), std::string::npos) << device;
  }
}

// One row serves both entry tests. The flags say which network is ready, the counts how many shows
// a single call must cause on each. With both ready the counts are 1 and 0, because the second
// network is only a fallback.
struct EntryCase {
  bool first;         // the video network's default placement ready / QuillmoorAds's interstitial loaded
  bool interstitial;  // the interstitial network's interstitial loaded
  int firstShows;
  int interstitialShows;
};

// Either entry shows from the first network when it is ready, else from the interstitial network.
constexpr EntryCase kEntryCases[] = {
    {true, true, 1, 0},
    {true, false, 1, 0},
    {false, true, 0, 1},
    {false, false, 0, 0},
};

// Each row gets its own world, so the counters start from zero and can be compared with absolute
// numbers.
TEST(AdsDemoScript, ShowVideoInterstitialPrefersTheVideoNetworkAndNeverRequests) {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(::testing::Message() << "video " << c.first << ", interstitial " << c.interstitial);
    AdsWorld game;
    game.ads.setVideoReady(c.first);
    game.ads.setFill(AdRole::Interstitial, AdFormat::Interstitial, c.interstitial);
    AdsDemoScript& demo = startedDemo(game);

    demo.ShowVideoInterstitial();
    EXPECT_EQ(game.ads.videoShows(), c.firstShows);
    if (c.firstShows > 0) {
      EXPECT_EQ(game.ads.videoShowPlacements(), std::vector<std::string>{""}) << "the default placement";
    }
    EXPECT_EQ(game.ads.shown(AdRole::Interstitial, AdFormat::Interstitial), c.interstitialShows);
    // The line is written only on the fallback path: once in the row where just the interstitial
    // is ready, not at all in the other three.
    EXPECT_EQ(game.lines("SHOW AD XXX"), c.interstitialShows);
    // The single request of each kind is the one from the first frame. A Show call that asked for
    // a replacement would raise the count to 2.
    EXPECT_EQ(game.ads.requests(AdRole::Interstitial, AdFormat::Interstitial), 1);
    EXPECT_EQ(game.ads.requests(AdRole::Interstitial, AdFormat::Rewarded), 1);
    // Holds in the rows without a ready video too, so the fallback does not begin with a failed
    // attempt at the video.
    EXPECT_EQ(game.ads.videoShowsRefused(), 0);
  }
}

TEST(AdsDemoScript, ShowInterstitialMediationPrefersTheBannerNetworksInterstitial) {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(::testing::Message() << "banner network " << c.first << ", interstitial network " << c.interstitial);
    AdsWorld game;
    game.ads.setVideoReady(true);  // the video network has no say here
    game.ads.setFill(AdRole::Banner, AdFormat::Interstitial, c.first);
    game.ads.setFill(AdRole::Interstitial, AdFormat::Interstitial, c.interstitial);
    game.make<QuillmoorAds>("Quillmoor");
    AdsDemoScript& demo = startedDemo(game);
    // Read after start-up, so the comparison below sees only requests caused by the mediation
    // call.
    const int bannerNetworkRequests = game.ads.requests(AdRole::Banner, AdFormat::Interstitial);

    demo.ShowInterstitialMediation();
    EXPECT_EQ(game.ads.shown(AdRole::Banner, AdFormat::Interstitial), c.firstShows);
    // False in all four rows, for two reasons: where the banner network filled, the show used the
    // interstitial up; where it did not, nothing had loaded.
    EXPECT_FALSE(QuillmoorAds::Instance->isLoaded);
    EXPECT_EQ(game.ads.shown(AdRole::Interstitial, AdFormat::Interstitial), c.interstitialShows);
    EXPECT_EQ(game.lines("SHOW AD XXX"), c.interstitialShows);
    EXPECT_EQ(game.ads.videoShows(), 0);
    EXPECT_EQ(game.ads.requests(AdRole::Banner, AdFormat::Interstitial), bannerNetworkRequests);
    EXPECT_EQ(game.ads.requests(AdRole::Interstitial, AdFormat::Interstitial), 1);
  }
}

// No QuillmoorAds is made in this world, so the mediation must cope with its absence and go on to
// the next network.
TEST(AdsDemoScript, WithoutQuillmoorAdsTheMediationFallsToTheInterstitialNetwork) {
  AdsWorld game;
  game.ads.setFill(AdRole::Interstitial, AdFormat::Interstitial, true);
  AdsDemoScript& demo = startedDemo(game);
  demo.ShowInterstitialMediation();
  EXPECT_EQ(game.ads.shown(AdRole::Interstitial, AdFormat::Interstitial), 1);
}

// The banner network's replacement is requested when its interstitial closes; a call that
// comes before it has loaded falls to the interstitial network, which is used up after that.
TEST(AdsDemoScript, MediationCallsInARowUseEachNetworkOnce) {
  AdsWorld game;
  game.ads.setFill(AdRole::Banner, AdFormat::Interstitial, true);
  game.ads.setFill(AdRole::Interstitial, AdFormat::Interstitial, true);
  game.make<QuillmoorAds>("Quillmoor");
  AdsDemoScript& demo = startedDemo(game);

  demo.ShowInterstitialMediation();
  EXPECT_EQ(game.ads.shown(AdRole::Banner, AdFormat::Interstitial), 1);
  // Has to come before closeShown(), since closing sends the replacement request at once. With
  // fill still on, that request would load and the second call would show the banner network
  // again.
  game.ads.setFill(AdRole::Banner, AdFormat::Interstitial, false);
  game.ads.closeShown();
  EXPECT_EQ(game.ads.requests(AdRole::Banner, AdFormat::Interstitial), 2);

  demo.ShowInterstitialMediation();
  EXPECT_EQ(game.ads.shown(AdRole::Banner, AdFormat::Interstitial), 1);
  EXPECT_EQ(game.ads.shown(AdRole::Interstitial, AdFormat::Interstitial), 1);
  EXPECT_EQ(game.lines("SHOW AD XXX"), 1);
  game.ads.closeShown();
  EXPECT_EQ(game.lines("HandleInterstitialClosed event received"), 1);

  demo.ShowInterstitialMediation();
  // The two shows are one from each network; the third call adds none and requests nothing either.
  EXPECT_EQ(game.ads.fullScreenShows(), 2) << "nothing is ready any more";
  EXPECT_EQ(game.ads.requests(AdRole::Interstitial, AdFormat::Interstitial), 1);

  // Lets the request pending since the close load, so the fourth call finds the banner network
  // ready and its count goes from 1 to 2.
  game.ads.setFill(AdRole::Banner, AdFormat::Interstitial, true);
  demo.ShowInterstitialMediation();
  EXPECT_EQ(game.ads.shown(AdRole::Banner, AdFormat::Interstitial), 2) << "the replacement, once it has loaded";
}

// The pause screen asks every time it opens.
TEST(AdsDemoScript, PausingTwiceInARowAsksForAnAdBothTimes) {
  AdsWorld game;
  // Readiness set once lasts through a show, so both calls can succeed. A loaded interstitial, by
  // contrast, is used up by one show.
  game.ads.setVideoReady(true);
  AdsDemoScript& demo = startedDemo(game);
  demo.ShowVideoInterstitial();
  game.ads.closeShown();
  demo.ShowVideoInterstitial();
  EXPECT_EQ(game.ads.videoShows(), 2);
}

// Neither entry requests a replacement, unlike ShowInterstitial, which does so when nothing is
// loaded. With no video ready and no QuillmoorAds, the later calls both reach the interstitial
// network and find it used up.
TEST(AdsDemoScript, TheInterstitialNetworkIsNotAskedAgainOnceItsInterstitialWasShown) {
  AdsWorld game;
  game.ads.setFill(AdRole::Interstitial, AdFormat::Interstitial, true);
  AdsDemoScript& demo = startedDemo(game);
  demo.ShowVideoInterstitial();
  game.ads.closeShown();
  demo.ShowVideoInterstitial();
  demo.ShowInterstitialMediation();
  EXPECT_EQ(game.ads.shown(AdRole::Interstitial, AdFormat::Interstitial), 1);
  EXPECT_EQ(game.ads.requests(AdRole::Interstitial, AdFormat::Interstitial), 1);
}

TEST(AdsDemoScript, EveryEventOfTheNetworkWritesItsLineAndAsksForNothing) {
  AdsWorld game;
  AdsDemoScript& demo = startedDemo(game);
  // Start-up makes no banner, so one has to be requested before its events can be raised.
  demo.RequestBanner();
  auto banner = demo.bannerView;
  auto interstitial = demo.interstitial;
  auto rewarded = demo.rewardedAd;

  // raise delivers one event straight to a unit, and line is the exact text its handler must log.
  // The message passed to a failure, such as "no fill", must reappear at the end of the line.
  struct Case {
    std::function<void()> raise;
    std::string line;
  };
  const std::vector<Case> cases = {
      {[&] { banner->deliverLoaded(); }, "HandleAdLoaded event received"},
      {[&] { banner->deliverLoadFailed("no fill"); }, "HandleFailedToReceiveAd event received with message: no fill"},
      {[&] { banner->deliverOpened(); }, "HandleAdOpened event received"},
      {[&] { banner->deliverClosed(); }, "HandleAdClosed event received"},
      {[&] { banner->deliverLeftApplication(); }, "HandleAdLeftApplication event received"},
      {[&] { interstitial->deliverLoaded(); }, "HandleInterstitialLoaded event received"},
      {[&] { interstitial->deliverLoadFailed("timeout"); },
       "HandleInterstitialFailedToLoad event received with message: timeout"},
      {[&] { interstitial->deliverOpened(); }, "HandleInterstitialOpened event received"},
      {[&] { interstitial->deliverClosed(); }, "HandleInterstitialClosed event received"},
      {[&] { interstitial->deliverLeftApplication(); }, "HandleInterstitialLeftApplication event received"},
      {[&] { rewarded->deliverLoaded(); }, "HandleRewardedAdLoaded event received"},
      {[&] { rewarded->deliverLoadFailed("offline"); },
       "HandleRewardedAdFailedToLoad event received with message: offline"},
      {[&] { rewarded->deliverOpened(); }, "HandleRewardedAdOpening event received"},
      {[&] { rewarded->deliverShowFailed("busy"); }, "HandleRewardedAdFailedToShow event received with message: busy"},
      {[&] { rewarded->deliverClosed(); }, "HandleRewardedAdClosed event received"},
      {[&] {
         // The amount is written without padding: 2.5 appears as "2.5", and the whole amount in
         // the next test as "1".
         rewarded->deliverRewarded({2.5, "gems"});
       },
       "HandleRewardedAdRewarded event received for 2.5 gems"},
  };
  // Sums the three formats of the interstitial network, so a handler that requested any kind of ad
  // would change the total.
  const auto requests = [&] {
    int total = 0;
    for (auto format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
      total += game.ads.requests(AdRole::Interstitial, format);
    }
    return total;
  };
  // Taken after RequestBanner, so the banner's own request belongs to the baseline.
  const int before = requests();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Cleared for each case, so the total of one line proves that the handler wrote its own line
    // and nothing besides.
    game.capture->clear();
    c.raise();
    EXPECT_EQ(game.lines(c.line), 1) << game.capture->text();
    EXPECT_EQ(game.capture->lines().size(), 1u);
  }
  EXPECT_EQ(requests(), before);
}

TEST(AdsDemoScript, ARewardedVideoIsShownWhenLoadedAndFinishingItGrantsNothing) {
  AdsWorld game;
  AdsDemoScript& demo = startedDemo(game);
  // Without fill the rewarded video from start-up has not loaded, so the call only logs.
  demo.ShowRewardedAd();
  EXPECT_EQ(game.lines("Rewarded ad is not ready yet"), 1);

  // The request from start-up loads now, which is why the request count at the end is still 1.
  game.ads.setFill(AdRole::Interstitial, AdFormat::Rewarded, true);
  const auto storedBefore = game.store->entries().size();
  demo.ShowRewardedAd();
  EXPECT_EQ(game.ads.shown(AdRole::Interstitial, AdFormat::Rewarded), 1);
  // Passing true closes the video as finished, so the reward event arrives as well as the close
  // event. The store must keep its number of entries even so.
  game.ads.closeShown(true);
  EXPECT_EQ(game.lines("HandleRewardedAdRewarded event received for 1 coins"), 1);
  EXPECT_EQ(game.lines("HandleRewardedAdClosed event received"), 1);
  EXPECT_EQ(game.store->entries().size(), storedBefore);
  EXPECT_EQ(game.ads.requests(AdRole::Interstitial, AdFormat::Rewarded), 1) << "no new rewarded video is asked for";
}

TEST(AdsDemoScript, ShowInterstitialRequestsAFreshOneWhenNoneHasLoaded) {
  AdsWorld game;
  AdsDemoScript& demo = startedDemo(game);
  // Keeps hold of the first unit, so its state can still be read after the script has replaced it.
  auto first = demo.interstitial;
  demo.ShowInterstitial();
  // One request from start-up and one from this call, which replaces the interstitial instead of
  // waiting for it.
  EXPECT_EQ(game.ads.requests(AdRole::Interstitial, AdFormat::Interstitial), 2);
  EXPECT_EQ(first->state(), engine::AdUnit::State::Destroyed) << "the old one is thrown away first";
  EXPECT_EQ(game.ads.liveUnits(AdRole::Interstitial, AdFormat::Interstitial), 1);

  // The replacement loads, so this call shows it and does not throw it away for a third.
  game.ads.setFill(AdRole::Interstitial, AdFormat::Interstitial, true);
  demo.ShowInterstitial();
  EXPECT_EQ(game.ads.shown(AdRole::Interstitial, AdFormat::Interstitial), 1);
}

}  // namespace
}  // namespace game
