/*
 * Checks the life of an ad unit from load to show, close and destroy, and that late or repeated
 * calls do nothing. Each test builds a world, installs the test double and only then takes a unit
 * from a network, since installing replaces the networks. The double answers loads through
 * setFill, which serves both later loads and ones already waiting.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdTestDouble.h"
#include "tests/engine/ads/AdsTestSupport.h"

namespace engine {
namespace {

using adstest::AdsWorld;

TEST(AdUnit, ShowsOnlyWhenLoadedAndOnlyOnce) {
  AdsWorld game;
  AdTestDouble& ads = AdTestDouble::install(*game.world);
  auto unit = game.ads().bannerNetwork().makeInterstitial("unit");
  EXPECT_FALSE(unit->show()) << "not loaded yet";
  // No fill is set yet, so the load stays waiting and the second one meets it still in progress.
  unit->load({});
  unit->load({});
  EXPECT_EQ(ads.requests(AdRole::Banner, AdFormat::Interstitial), 1) << "a second load while loading is ignored";
  EXPECT_FALSE(unit->show());

  ads.setFill(AdRole::Banner, AdFormat::Interstitial, true);
  EXPECT_TRUE(unit->isLoaded()) << "the waiting load is answered";
  EXPECT_TRUE(unit->show());
  EXPECT_FALSE(unit->isLoaded());
  EXPECT_FALSE(unit->show());
  EXPECT_EQ(ads.shown(AdRole::Banner, AdFormat::Interstitial), 1);
}

// What the game does when an interstitial closes: it throws the unit away and asks for a
// fresh one, from inside the unit's own callback.
TEST(AdUnit, ACallbackMayReplaceTheUnitItCameFrom) {
  AdsWorld game;
  AdTestDouble& ads = AdTestDouble::install(*game.world);
  ads.setFill(AdRole::Banner, AdFormat::Interstitial, true);
  std::shared_ptr<AdUnit> current;
  int closes = 0;
  std::function<void()> request = [&] {
    if (current) current->destroy();
    current = game.ads().bannerNetwork().makeInterstitial("unit");
    // Calling request() from here destroys the unit and drops this reference to it while its own
    // callback is still running, so nothing may follow that call.
    current->events.closed = [&] {
      ++closes;
      request();
    };
    current->load({});
  };
  request();
  // Fill is on, so each replacement is loaded by the time show() is called; three rounds make four
  // units, of which three have been destroyed.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(current->show());
    ads.closeShown();
  }
  EXPECT_EQ(closes, 3);
  EXPECT_TRUE(current->isLoaded());
  EXPECT_EQ(ads.liveUnits(AdRole::Banner, AdFormat::Interstitial), 1);
}

TEST(AdUnit, ADestroyedUnitHearsNothingMore) {
  AdsWorld game;
  AdTestDouble& ads = AdTestDouble::install(*game.world);
  auto unit = game.ads().interstitialNetwork().makeRewarded("unit");
  int events = 0;
  unit->events.loaded = [&] { ++events; };
  unit->events.failedToLoad = [&](const std::string&) { ++events; };
  unit->load({});
  // Destroyed while its load still waits; the fill, the failure and the direct delivery then each
  // try to reach its callbacks.
  unit->destroy();
  ads.setFill(AdRole::Interstitial, AdFormat::Rewarded, true);
  ads.failWaiting(AdRole::Interstitial, AdFormat::Rewarded, "gone");
  unit->deliverLoaded();
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(unit->show());
}

TEST(AdUnit, UnitsOfNetworksThatWereReplacedDoNothing) {
  AdsWorld game;
  AdTestDouble& first = AdTestDouble::install(*game.world);
  first.setFill(AdRole::Banner, AdFormat::Interstitial, true);
  auto unit = game.ads().bannerNetwork().makeInterstitial("unit");
  unit->load({});
  ASSERT_TRUE(unit->isLoaded());
  // The unit was loaded before this second install, so the refused show comes from the replacement
  // and not from a missing ad.
  AdTestDouble::install(*game.world);
  EXPECT_FALSE(unit->show());
}

TEST(AdTestDouble, ARewardedUnitClosedFinishedRewardsFirstAndAVideoEndsAsTold) {
  AdsWorld game;
  AdTestDouble& ads = AdTestDouble::install(*game.world);
  ads.setFill(AdRole::Interstitial, AdFormat::Rewarded, true);
  auto unit = game.ads().interstitialNetwork().makeRewarded("unit");
  // One list for both callbacks, so the comparison checks their order and not just that they ran.
  std::vector<std::string> events;
  unit->events.rewarded = [&](const Reward& reward) { events.push_back("rewarded " + reward.type); };
  unit->events.closed = [&] { events.emplace_back("closed"); };
  unit->load({});
  unit->show();
  EXPECT_TRUE(ads.closeShown());
  EXPECT_FALSE(ads.closeShown()) << "nothing left on screen";
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded coins", "closed"}));

  ads.setVideoReady("rewardedVideo", true);
  VideoNetwork& video = game.ads().videoNetwork();
  EXPECT_FALSE(video.isReady()) << "only the named placement is ready";
  std::vector<ShowResult> results;
  // A refused show still calls back, with Failed, and is counted apart from the one that reached
  // the screen: one each.
  video.show("", [&](ShowResult result) { results.push_back(result); });
  video.show("rewardedVideo", [&](ShowResult result) { results.push_back(result); });
  EXPECT_TRUE(ads.finishVideo(ShowResult::Skipped));
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Skipped}));
  EXPECT_EQ(ads.videoShows(), 1);
  EXPECT_EQ(ads.videoShowsRefused(), 1);
}

}  // namespace
}  // namespace engine
