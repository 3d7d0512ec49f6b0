/*
 * Runs a banner and an interstitial on one ad network and two video placements on another. Start
 * makes both units, sets up the video network and then requests the banner; the interstitial is
 * requested as soon as it is made. The units answer through event handlers, which set the loaded,
 * shown and closed flags that later show and hide calls read. Video readiness is polled every
 * frame, and video results come back through a callback that ends in the log.
 */
#include "game/services/QuillmoorAds.h"

#include "engine/ads/Ads.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace game {

namespace {

constexpr std::string_view kLog = "game";
// The banner network's banner of height 50.
constexpr engine::BannerSize kBannerSize{320, 50};

#ifdef NDEBUG
// NDEBUG also turns off the standard assert, so a build with asserts on counts as development and
// asks for the placeholder id.
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif

}  // namespace

std::string QuillmoorAds::placementId(const std::string& configured) {
  // A development build must never ask for real ads: the networks frown on test clicks.
  return kDevelopmentBuild ? std::string(kPlaceholderId) : configured;
}

void QuillmoorAds::awake() { Instance = this; }

void QuillmoorAds::start() {
  // The banner unit has to exist before ShowBanner at the end of start, which does nothing without
  // one.
  LoadBanner();
  LoadInterstitial();
  object().dontDestroyOnLoad();
  world().system<engine::Platform>().keepScreenAwake(true);

  engine::VideoNetwork& video = world().system<engine::Ads>().videoNetwork();
  // Declared at every start, without asking the player.
  video.setMetaData("gdpr", "consent", "true");
  if (video.isSupported()) {
    video.initialize(videoAdsId, false);
    world().log().info(kLog, "Advertiesment Supported");
  } else {
    world().log().info(kLog, "Advertiesment NOT Supported");
  }
  ShowBanner();
}

void QuillmoorAds::update() { CheckVideoAdsAvailability(); }

void QuillmoorAds::onDestroy() {
  // The unit handlers hold a bare this, so both units are destroyed while the behaviour still
  // exists.
  if (adView) adView->destroy();
  if (interstitialAd) interstitialAd->destroy();
  adView.reset();
  interstitialAd.reset();
}

// Makes and hooks a banner unit but requests no ad; ShowBanner sends the request. An earlier unit
// is destroyed first, since replacing the pointer alone would skip its destroy call.
void QuillmoorAds::LoadBanner() {
  world().log().info(kLog, "Loading Banner...");
  if (adView) adView->destroy();
  adView = world().system<engine::Ads>().bannerNetwork().makeBanner(placementId(bannerId), kBannerSize,
                                                                    engine::BannerPosition::Top);
  currentAdViewPosition = engine::BannerPosition::Top;
  hookBannerEvents();
}

void QuillmoorAds::hookBannerEvents() {
  engine::AdUnitEvents& events = adView->events;
  events.loaded = [this] {
    world().log().info(kLog, "Banner loaded.");
    // The banner is shown from here, so a call to ShowBanner takes effect once the ad has arrived.
    if (adView) adView->show();
    isBannerLoaded = true;
  };
  events.failedToLoad = [this](const std::string& error) {
    world().log().info(kLog, "Banner failed to load with error: " + error);
  };
  events.impression = [this] {
    world().log().info(kLog, "Banner logged impression.");
    // Set by the impression, not by the show call, so it can turn true later than isBannerLoaded.
    isBannerShown = true;
  };
  events.clicked = [this] { world().log().info(kLog, "Banner clicked."); };
}

void QuillmoorAds::ShowBanner() {
  if (adView) adView->load(engine::AdRequest{});
}

// Hiding a banner that was loaded and shown destroys it and prepares a fresh unit with both flags
// cleared. That unit has not been requested, so the top of the screen stays empty until ShowBanner
// is called.
void QuillmoorAds::HideBanner() {
  if (isBannerLoaded && isBannerShown) {
    adView->destroy();
    // Released before LoadBanner runs, which would otherwise destroy the same unit a second time.
    adView.reset();
    isBannerLoaded = false;
    isBannerShown = false;
    LoadBanner();
  } else if (!isBannerLoaded) {
    LoadBanner();
  }
}

// Unlike LoadBanner, this also sends the request, so an interstitial is fetched ahead of the
// moment it is wanted.
void QuillmoorAds::LoadInterstitial() {
  world().log().info(kLog, "Loading interstitial ad...");
  if (interstitialAd) interstitialAd->destroy();
  interstitialAd = world().system<engine::Ads>().bannerNetwork().makeInterstitial(placementId(interstitialId));
  // The handlers go on before the load, so they are in place whenever the answer comes.
  hookInterstitialEvents();
  interstitialAd->load(engine::AdRequest{});
}

void QuillmoorAds::hookInterstitialEvents() {
  engine::AdUnitEvents& events = interstitialAd->events;
  events.loaded = [this] {
    world().log().info(kLog, "Interstitial ad loaded.");
    isLoaded = true;
    // Cleared for the newly loaded ad, so that screenDestroyed can tell whether this one was
    // closed.
    didClose = false;
  };
  events.failedToLoad = [this](const std::string& error) {
    world().log().info(kLog, "Interstitial ad failed to load with error: " + error);
  };
  events.impression = [this] { world().log().info(kLog, "Interstitial ad logged impression."); };
  events.clicked = [this] { world().log().info(kLog, "Interstitial ad clicked."); };
  events.closed = [this] {
    world().log().info(kLog, "Interstitial ad did close.");
    didClose = true;
    if (interstitialAd) interstitialAd->destroy();
    interstitialAd.reset();
    LoadInterstitial();
  };
  events.screenDestroyed = [this] {
    if (didClose) return;
    world().log().info(kLog, "Interstitial activity destroyed without being closed first.");
    world().log().info(kLog, "Game should resume.");
  };
}

void QuillmoorAds::ShowInterstitial() {
  if (isLoaded && interstitialAd) {
    // Cleared before showing, so one loaded ad is shown once; the loaded handler sets it again for
    // the next one.
    isLoaded = false;
    interstitialAd->show();
  } else {
    world().log().info(kLog, "Ad not loaded. Trying to load it.");
    // Nothing is shown by this call; the ad requested here serves a later one.
    LoadInterstitial();
  }
}

// The plain video placement goes first and the rewarded one is tried when that is not ready. With
// neither ready the call does nothing.
void QuillmoorAds::ShowVideoAd() {
  engine::VideoNetwork& video = world().system<engine::Ads>().videoNetwork();
  if (video.isReady(placementIdVideo)) {
    ShowVideoNetworkAd();
  } else if (video.isReady(placementIdRewarded)) {
    ShowVideoRewardedAd();
  }
}

void QuillmoorAds::ShowVideoNetworkAd() {
  engine::VideoNetwork& video = world().system<engine::Ads>().videoNetwork();
  if (!video.isReady(placementIdVideo)) return;
  // The result arrives through a callback, so it carries a Ref that is tested before use instead
  // of a bare this.
  engine::Ref<QuillmoorAds> self(this);
  video.show(placementIdVideo, [self](engine::ShowResult result) {
    if (self) self->HandleShowResult(result);
  });
}

void QuillmoorAds::ShowVideoRewardedAd() {
  engine::VideoNetwork& video = world().system<engine::Ads>().videoNetwork();
  if (!video.isReady(placementIdRewarded)) return;
  engine::Ref<QuillmoorAds> self(this);
  video.show(placementIdRewarded, [self](engine::ShowResult result) {
    if (self) self->HandleShowResult(result);
  });
}

// Refreshes both flags every frame. The show methods ask the network again and do not rely on
// these copies.
void QuillmoorAds::CheckVideoAdsAvailability() {
  engine::VideoNetwork& video = world().system<engine::Ads>().videoNetwork();
  rewardedAdAvailable = video.isReady(placementIdRewarded);
  videoAdAvailable = video.isReady(placementIdVideo);
}

// Only logged: nothing is granted for a finished video.
void QuillmoorAds::HandleShowResult(engine::ShowResult result) {
  switch (result) {
    case engine::ShowResult::Finished:
      world().log().info(kLog, "Video completed - Offer a reward to the player");
      break;
    case engine::ShowResult::Skipped:
      world().log().warning(kLog, "Video was skipped - Do NOT reward the player");
      break;
    case engine::ShowResult::Failed:
      world().log().error(kLog, "Video failed to show");
      break;
  }
}

void QuillmoorAds::RateUsBtn() {
  // The package name is appended to the store address, so without one there is no page to open.
  if (bundleId.empty()) return;
  world().system<engine::Platform>().openUrl(std::string(kStoreDetailsAddress) + bundleId);
}

void QuillmoorAds::MoreGamesBtn() { world().system<engine::Platform>().openUrl(moreGamesLink); }

void QuillmoorAds::dumpState(engine::StateWriter& out) const {
  out["isLoaded"] = isLoaded;
  out["didClose"] = didClose;
  out["isBannerLoaded"] = isBannerLoaded;
  out["isBannerShown"] = isBannerShown;
  out["rewardedAdAvailable"] = rewardedAdAvailable;
  out["videoAdAvailable"] = videoAdAvailable;
}

void QuillmoorAds::describe(engine::TypeBuilder<QuillmoorAds>& type) {
  // Scene files set the fields by these strings, so changing one drops the value a scene gives it.
  type.field("bannerId", &QuillmoorAds::bannerId)
      .field("interstitialId", &QuillmoorAds::interstitialId)
      .field("videoAdsId", &QuillmoorAds::videoAdsId)
      .field("placementIdRewarded", &QuillmoorAds::placementIdRewarded)
      .field("placementIdVideo", &QuillmoorAds::placementIdVideo)
      .field("bundleId", &QuillmoorAds::bundleId)
      .field("moreGamesLink", &QuillmoorAds::moreGamesLink)
      .method("ShowInterstitial", &QuillmoorAds::ShowInterstitial)
      .method("LoadBanner", &QuillmoorAds::LoadBanner)
      .method("ShowBanner", &QuillmoorAds::ShowBanner)
      .method("HideBanner", &QuillmoorAds::HideBanner)
      .method("LoadInterstitial", &QuillmoorAds::LoadInterstitial)
      .method("ShowVideoAd", &QuillmoorAds::ShowVideoAd)
      .method("ShowVideoNetworkAd", &QuillmoorAds::ShowVideoNetworkAd)
      .method("ShowVideoRewardedAd", &QuillmoorAds::ShowVideoRewardedAd)
      .method("CheckVideoAdsAvailability", &QuillmoorAds::CheckVideoAdsAvailability)
      .method("RateUsBtn", &QuillmoorAds::RateUsBtn)
      .method("MoreGamesBtn", &QuillmoorAds::MoreGamesBtn);
}

}  // namespace game
