/*
 * Checks the ad component against fake networks whose answers the tests control. A test sets what
 * the networks can fill, starts the component for one frame, then delivers events by hand and
 * reads flags, request counts and log lines. Fill that is switched on before the start answers the
 * first requests at once; switched on later, it answers those still waiting. Banner and
 * interstitial come from the same network role, while videos have their own. The rest covers
 * banner replacement, video placements and the store buttons.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "game/services/QuillmoorAds.h"
#include "tests/game/services/AdsTestSupport.h"

namespace game {
namespace {

using engine::AdFormat;
using engine::AdRole;
using testing::AdsWorld;

// The ids are filled in during set-up, and the frame afterwards lets the component start and send
// its first requests. Network settings meant to affect those requests must be made before this
// call.
QuillmoorAds& startedQuillmoor(AdsWorld& game) {
  QuillmoorAds& ads = game.make<QuillmoorAds>("Quillmoor", [](QuillmoorAds& q) {
    q.bannerId = "banner-id";
    q.interstitialId = "interstitial-id";
    q.videoAdsId = "video-game";
  });
  game.frames(1);
  return ads;
}

// Keeps the order of logging and drops lines of other subsystems, so the start sequence can be
// compared as a whole.
std::vector<std::string> gameLines(const AdsWorld& game) {
  std::vector<std::string> lines;
  for (const auto& line : game.capture->lines()) {
    if (line.subsystem == "game") lines.push_back(line.text);
  }
  return lines;
}

TEST(QuillmoorAds, StartsTheBannerTheInterstitialAndTheVideoNetworkInOrder) {
  AdsWorld game;
  QuillmoorAds& ads = startedQuillmoor(game);
  EXPECT_EQ(QuillmoorAds::Instance, &ads);
  EXPECT_EQ(gameLines(game),
            (std::vector<std::string>{"Loading Banner...", "Loading interstitial ad...", "Advertiesment Supported"}));
  EXPECT_TRUE(ads.object().survivesSceneChange());
  EXPECT_TRUE(game.world->system<engine::Platform>().screenKeptAwake());
  EXPECT_TRUE(game.platform.screenAwake);
  using MetaData = std::tuple<std::string, std::string, std::string>;
  EXPECT_EQ(game.ads.videoMetaData(), std::vector<MetaData>{MetaData("gdpr", "consent", "true")});
  EXPECT_EQ(game.ads.initializations(AdRole::Video), std::vector<std::string>{"video-game"});
  EXPECT_FALSE(game.ads.videoTestMode());

  ASSERT_TRUE(ads.adView);
  EXPECT_EQ(ads.adView->size().height, 50);
  EXPECT_EQ(ads.adView->position(), engine::BannerPosition::Top);
  EXPECT_EQ(ads.currentAdViewPosition, engine::BannerPosition::Top);
  EXPECT_EQ(game.ads.requests(AdRole::Banner, AdFormat::Banner), 1);
  EXPECT_EQ(game.ads.requests(AdRole::Banner, AdFormat::Interstitial), 1);
#ifndef NDEBUG
  // Debug builds replace both configured ids with the placeholder, so this expectation depends on
  // how the test itself was compiled.
  EXPECT_EQ(ads.adView->unitId(), "YOUR_PLACEMENT_ID") << "a development build never asks for real ads";
  EXPECT_EQ(ads.interstitialAd->unitId(), "YOUR_PLACEMENT_ID");
#else
  EXPECT_EQ(ads.adView->unitId(), "banner-id");
  EXPECT_EQ(ads.interstitialAd->unitId(), "interstitial-id");
#endif
}

TEST(QuillmoorAds, TheBannerGoesUpAtTheTopWhenItLoadsAndCountsItsImpression) {
  AdsWorld game;
  QuillmoorAds& ads = startedQuillmoor(game);
  EXPECT_EQ(game.ads.shown(AdRole::Banner, AdFormat::Banner), 0);
  // The banner request has been waiting since the start; turning the fill on now completes it,
  // which is what puts the banner up.
  game.ads.setFill(AdRole::Banner, AdFormat::Banner, true);
  EXPECT_EQ(game.lines("Banner loaded."), 1);
  EXPECT_TRUE(ads.isBannerLoaded);
  EXPECT_TRUE(ads.adView->visible());
  EXPECT_EQ(game.ads.shown(AdRole::Banner, AdFormat::Banner), 1);
  // Being visible is not the same as being seen: the flag changes only when the network reports
  // the impression.
  EXPECT_FALSE(ads.isBannerShown);
  ads.adView->deliverImpression();
  EXPECT_EQ(game.lines("Banner logged impression."), 1);
  EXPECT_TRUE(ads.isBannerShown);
  ads.adView->deliverClicked();
  EXPECT_EQ(game.lines("Banner clicked."), 1);
}

TEST(QuillmoorAds, WhereTheVideoNetworkIsNotSupportedTheBannerAndInterstitialsStillWork) {
  AdsWorld game;
  // Support is checked at start, so this has to come first.
  game.ads.setVideoSupported(false);
  game.ads.setFill(AdRole::Banner, AdFormat::Banner, true);
  game.ads.setFill(AdRole::Banner, AdFormat::Interstitial, true);
  QuillmoorAds& ads = startedQuillmoor(game);
  EXPECT_EQ(game.lines("Advertiesment NOT Supported"), 1);
  EXPECT_EQ(game.lines("Advertiesment Supported"), 0);
  EXPECT_FALSE(game.ads.videoInitialized());
  EXPECT_TRUE(ads.isBannerLoaded);
  EXPECT_TRUE(ads.isLoaded);
  ads.ShowInterstitial();
  EXPECT_EQ(game.ads.shown(AdRole::Banner, AdFormat::Interstitial), 1);
}

TEST(QuillmoorAds, AClosedInterstitialIsDisposedOfAndAFreshOneRequestedAtOnce) {
  AdsWorld game;
  game.ads.setFill(AdRole::Banner, AdFormat::Interstitial, true);
  QuillmoorAds& ads = startedQuillmoor(game);
  ASSERT_TRUE(ads.isLoaded);
  EXPECT_EQ(game.lines("Interstitial ad loaded."), 1);
  // Keeps hold of the first ad, because the component swaps in a new one on closing and the old
  // one's state is examined afterwards.
  auto shown = ads.interstitialAd;

  ads.ShowInterstitial();
  EXPECT_FALSE(ads.isLoaded);
  EXPECT_EQ(game.lines("Interstitial ad logged impression."), 1);
  // Without fill the replacement stays pending. Otherwise it would load at once, and neither the
  // cleared isLoaded nor the still set didClose could be observed.
  game.ads.setFill(AdRole::Banner, AdFormat::Interstitial, false);
  game.ads.closeShown();
  EXPECT_EQ(game.lines("Interstitial ad did close."), 1);
  EXPECT_TRUE(ads.didClose);
  EXPECT_EQ(shown->state(), engine::AdUnit::State::Destroyed);
  EXPECT_NE(ads.interstitialAd, shown);
  EXPECT_EQ(game.ads.requests(AdRole::Banner, AdFormat::Interstitial), 2);
  EXPECT_EQ(game.lines("Loading interstitial ad..."), 2);
  EXPECT_FALSE(ads.isLoaded);

  game.ads.setFill(AdRole::Banner, AdFormat::Interstitial, true);
  EXPECT_TRUE(ads.isLoaded);
  EXPECT_FALSE(ads.didClose) << "cleared by the load";
  // Two ads were requested but only one is alive, so the closed one was really released.
  EXPECT_EQ(game.ads.liveUnits(AdRole::Banner, AdFormat::Interstitial), 1);
}

TEST(QuillmoorAds, ShowingWithNothingLoadedAsksForAnotherAndFailuresAreNotRetried) {
  AdsWorld game;
  QuillmoorAds& ads = startedQuillmoor(game);
  game.ads.failWaiting(AdRole::Banner, AdFormat::Interstitial, "timeout");
  game.ads.failWaiting(AdRole::Banner, AdFormat::Banner, "no fill");
  EXPECT_EQ(game.lines("Interstitial ad failed to load with error: timeout"), 1);
  EXPECT_EQ(game.lines("Banner failed to load with error: no fill"), 1);
  // Sixty frames without a new request show that a failure alone triggers no retry; only the next
  // attempt to show does.
  game.frames(60);
  EXPECT_EQ(game.ads.requests(AdRole::Banner, AdFormat::Interstitial), 1);
  EXPECT_EQ(game.ads.requests(AdRole::Banner, AdFormat::Banner), 1);

  // This call sends the second request but shows nothing itself, so the player gets an ad only on
  // a later attempt.
  ads.ShowInterstitial();
  EXPECT_EQ(game.lines("Ad not loaded. Trying to load it."), 1);
  EXPECT_EQ(game.ads.requests(AdRole::Banner, AdFormat::Interstitial), 2);
  EXPECT_EQ(game.ads.shown(AdRole::Banner, AdFormat::Interstitial), 0);
}

TEST(QuillmoorAds, AScreenDestroyedWithoutACloseIsSaidOnlyWhenTheAdWasNotClosed) {
  AdsWorld game;
  game.ads.setFill(AdRole::Banner, AdFormat::Interstitial, true);
  QuillmoorAds& ads = startedQuillmoor(game);
  // The ad has not been closed, so both the warning and the resume line are logged.
  ads.interstitialAd->deliverScreenDestroyed();
  EXPECT_EQ(game.lines("Interstitial activity destroyed without being closed first."), 1);
  EXPECT_EQ(game.lines("Game should resume."), 1);

  // A successful load clears didClose. Keeping the replacement pending leaves the flag set, so the
  // second destroyed screen is known to follow a proper close and adds no line.
  game.ads.setFill(AdRole::Banner, AdFormat::Interstitial, false);
  ads.ShowInterstitial();
  game.ads.closeShown();
  ads.interstitialAd->deliverScreenDestroyed();
  EXPECT_EQ(game.lines("Game should resume."), 1);
}

TEST(QuillmoorAds, HideBannerReplacesOnlyABannerThatWasSeenOrNeverLoaded) {
  struct Case {
    const char* name;
    bool loaded;
    bool impression;
    bool replaced;
  };
  // The rows cover the rule from both sides: a banner that was seen, or never loaded, is replaced,
  // while one that loaded but has no impression yet is kept.
  for (const Case c : {Case{"seen", true, true, true}, Case{"never loaded", false, false, true},
                       Case{"loaded, not seen yet", true, false, false}}) {
    SCOPED_TRACE(c.name);
    AdsWorld game;
    game.ads.setFill(AdRole::Banner, AdFormat::Banner, c.loaded);
    QuillmoorAds& ads = startedQuillmoor(game);
    if (c.impression) ads.adView->deliverImpression();
    // Holds the old view so that it can be compared with the current one and asked for its state
    // after the swap.
    auto before = ads.adView;

    ads.HideBanner();
    EXPECT_EQ(ads.adView != before, c.replaced);
    EXPECT_EQ(before->state() == engine::AdUnit::State::Destroyed, c.replaced);
    // Creating a view logs this line even though no request follows, so a replacement makes two
    // lines but still only one request.
    EXPECT_EQ(game.lines("Loading Banner..."), c.replaced ? 2 : 1);
    EXPECT_EQ(game.ads.requests(AdRole::Banner, AdFormat::Banner), 1) << "the new view is not requested";
    // One either way: the old view is destroyed when a new one is made, or else it is kept.
    EXPECT_EQ(game.ads.liveUnits(AdRole::Banner, AdFormat::Banner), 1);
    if (c.replaced) {
      EXPECT_FALSE(ads.isBannerLoaded || ads.isBannerShown);
    }
  }
}

TEST(QuillmoorAds, ShowVideoAdPrefersTheSkippablePlacementAndLogsHowTheVideoEnded) {
  struct Case {
    bool video;
    bool rewarded;
    engine::ShowResult result;
    std::string placement;  // empty: nothing shown
    std::string line;
    engine::LogLevel level;
  };
  using engine::LogLevel;
  using engine::ShowResult;
  // The first row has both placements ready and expects "video", which settles the preference;
  // "rewardedVideo" is expected only where the first is not ready.
  const std::vector<Case> cases = {
      {true, true, ShowResult::Finished, "video", "Video completed - Offer a reward to the player", LogLevel::Info},
      {true, false, ShowResult::Skipped, "video", "Video was skipped - Do NOT reward the player", LogLevel::Warning},
      {false, true, ShowResult::Finished, "rewardedVideo", "Video completed - Offer a reward to the player",
       LogLevel::Info},
      {false, true, ShowResult::Failed, "rewardedVideo", "Video failed to show", LogLevel::Error},
      {false, false, ShowResult::Finished, "", "", LogLevel::Info},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement + " " + c.line);
    AdsWorld game;
    QuillmoorAds& ads = startedQuillmoor(game);
    game.ads.setVideoReady("video", c.video);
    game.ads.setVideoReady("rewardedVideo", c.rewarded);
    // Drops the start-up lines, so the single line expected further down can only come from the
    // video's end.
    game.capture->clear();

    ads.ShowVideoAd();
    if (c.placement.empty()) {
      EXPECT_EQ(game.ads.videoShows(), 0);
      // With no video running there is nothing to finish, and the fake says so by returning false.
      EXPECT_FALSE(game.ads.finishVideo(c.result));
      continue;
    }
    EXPECT_EQ(game.ads.videoShowPlacements(), std::vector<std::string>{c.placement});
    game.ads.finishVideo(c.result);
    const auto lines = game.capture->lines();
    ASSERT_EQ(lines.size(), 1u) << game.capture->text();
    EXPECT_EQ(lines[0].text, c.line);
    EXPECT_EQ(lines[0].level, c.level);
    EXPECT_TRUE(game.store->entries().empty()) << "nothing is granted";
  }
}

TEST(QuillmoorAds, TheVideoPlacementsReadinessIsRefreshedEveryFrame) {
  AdsWorld game;
  // Uses placement names other than the defaults, so the test also shows that the fields decide
  // which placements are polled.
  QuillmoorAds& ads = game.make<QuillmoorAds>("Quillmoor", [](QuillmoorAds& q) {
    q.placementIdVideo = "skippable";
    q.placementIdRewarded = "paid";
  });
  game.frames(1);
  EXPECT_FALSE(ads.videoAdAvailable || ads.rewardedAdAvailable);
  game.ads.setVideoReady("paid", true);
  // The flags are copies taken during a frame; a change at the network is not visible in them
  // until the next one.
  game.frames(1);
  EXPECT_TRUE(ads.rewardedAdAvailable);
  EXPECT_FALSE(ads.videoAdAvailable);
  game.ads.setVideoReady("skippable", true);
  game.ads.setVideoReady("paid", false);
  game.frames(1);
  EXPECT_TRUE(ads.videoAdAvailable);
  EXPECT_FALSE(ads.rewardedAdAvailable);
}

TEST(QuillmoorAds, TheRateAndMoreGamesButtonsOpenTheirAddressesThroughTheSafeOpener) {
  struct Case {
    std::string bundleId;
    std::string moreGamesLink;
    std::vector<std::string> opened;
  };
  // The second row has nothing set and opens nothing. The third has both fields set and still
  // expects nothing, so what opens depends on the content and not just on a field being filled.
  const std::vector<Case> cases = {
      {"com.example.dimlight",
       "https://example.com/games",
       {"https://play.google.com/store/apps/details?id=com.example.dimlight", "https://example.com/games"}},
      {"", "", {}},
      {"com.example.dimlight&evil=\"1\"", "javascript:alert(1)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundleId + " " + c.moreGamesLink);
    AdsWorld game;
    QuillmoorAds& ads = startedQuillmoor(game);
    // Changed after the start, so the buttons must read these fields when pressed.
    ads.bundleId = c.bundleId;
    ads.moreGamesLink = c.moreGamesLink;
    ads.RateUsBtn();
    ads.MoreGamesBtn();
    EXPECT_EQ(game.platform.opened, c.opened);
  }
}

}  // namespace
}  // namespace game
