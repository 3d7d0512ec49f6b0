/*
 * Prepares, shows and tears down the ads of the interstitial network, trying another network first
 * in two of the show methods. Setup in awake and start fetches one rewarded video and one
 * interstitial ahead of time, and the show methods then display a unit only if it reports itself
 * loaded. Each request method makes a fresh unit, hooks its events to the logging handlers and
 * starts the load last. The three unit pointers are the shared state, and they change through
 * replace, which destroys the old unit before letting go of it.
 */
#include "game/services/AdsDemoScript.h"

#include <sstream>

#include "engine/ads/Ads.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/services/QuillmoorAds.h"

namespace game {

namespace {

constexpr std::string_view kLog = "game";
// The emulator, as the interstitial network names it in a request's test devices.
constexpr const char* kEmulator = "SIMULATOR";
// The standard banner of the interstitial network.
constexpr engine::BannerSize kStandardBanner{320, 50};

// An amount as people write it: 1, 2.5.
std::string amountText(double amount) {
  // Fifteen significant digits keep whole amounts and short decimals exact: 1234567 stays 1234567,
  // where the stream's default of six digits would give 1.23457e+06, and 0.1 stays 0.1, where
  // seventeen digits would give 0.10000000000000001.
  std::ostringstream text;
  text.precision(15);
  text << amount;
  return text.str();
}

// Destroys the held unit explicitly, since dropping the shared pointer would not end it while
// someone else holds a copy. A null fresh unit just empties the slot. Callers build the new unit
// as an argument, so it already exists when the old one is destroyed.
void replace(std::shared_ptr<engine::AdUnit>& unit, std::shared_ptr<engine::AdUnit> fresh) {
  if (unit) unit->destroy();
  unit = std::move(fresh);
}

}  // namespace

// The object outlives scene changes, so the units and their loaded ads do too. A later copy leaves
// the instance slot with the first. The video network is initialized here and the interstitial
// network in start.
void AdsDemoScript::awake() {
  object().dontDestroyOnLoad();
  if (!instance) instance = this;
  world().system<engine::Ads>().videoNetwork().initialize(VideoGameId, false);
}

// The network is configured and initialized before the first units are made from it. Both loads
// begin now so that an ad can be ready by the time a show method is called; no banner is requested
// here.
void AdsDemoScript::start() {
  engine::AdNetwork& network = world().system<engine::Ads>().interstitialNetwork();
  network.setAppPausesInBackground(true);
  network.initialize(appId);
  CreateAndLoadRewardedAd();
  RequestInterstitial();
}

// The event callbacks hold a bare this, so the units are destroyed together with the behaviour.
// The loop walks pointers to the members, which lets replace clear the members themselves rather
// than copies; units never made are null and are skipped.
void AdsDemoScript::onDestroy() {
  for (auto* unit : {&bannerView, &interstitial, &rewardedAd}) replace(*unit, nullptr);
}

// The emulator is listed as a test device in every request, and testDeviceId follows unless the
// scene sets it to empty: two entries by default, one when cleared. The other values are
// constants, so banner, interstitial and rewarded requests carry the same targeting.
engine::AdRequest AdsDemoScript::CreateAdRequest() const {
  engine::AdRequest request;
  request.testDevices.emplace_back(kEmulator);
  if (!testDeviceId.empty()) request.testDevices.push_back(testDeviceId);
  request.keywords.emplace_back("game");
  request.gender = engine::AdGender::Male;
  request.birthday = engine::AdDate{1985, 1, 1};
  request.childDirected = false;
  request.extras["color_bg"] = "9B30FF";
  return request;
}

// The return after the video network's show keeps a single call from putting up two ads. The null
// check matters because interstitial is empty until start has run and again after onDestroy.
void AdsDemoScript::ShowVideoInterstitial() {
  engine::VideoNetwork& video = world().system<engine::Ads>().videoNetwork();
  if (video.isReady()) {
    video.show({}, nullptr);
    return;
  }
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    world().log().info(kLog, "SHOW AD XXX");
  }
}

// Same fallback pattern as ShowVideoInterstitial, with a different first choice. That choice needs
// both a registered instance and its isLoaded flag; if either is missing, the interstitial held
// here gets its turn.
void AdsDemoScript::ShowInterstitialMediation() {
  if (QuillmoorAds::Instance && QuillmoorAds::Instance->isLoaded) {
    QuillmoorAds::Instance->ShowInterstitial();
    return;
  }
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    world().log().info(kLog, "SHOW AD XXX");
  }
}

// Being unready only leaves a log line. Another load has to come from a call to
// CreateAndLoadRewardedAd.
void AdsDemoScript::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->isLoaded()) {
    rewardedAd->show();
  } else {
    world().log().info(kLog, "Rewarded ad is not ready yet");
  }
}

// Unlike the two mediated entry points, this one requests an ad when none is loaded. That call
// shows nothing itself: the first call starts the load, and a later call shows the ad once it has
// arrived.
void AdsDemoScript::ShowInterstitial() {
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
  } else {
    RequestInterstitial();
  }
}

void AdsDemoScript::LoadInterstitial() { RequestInterstitial(); }

// Gives up the current interstitial, loaded or not, for a new one. The callbacks are set before
// load so that no result can arrive without a handler.
void AdsDemoScript::RequestInterstitial() {
  replace(interstitial, world().system<engine::Ads>().interstitialNetwork().makeInterstitial(interstitialAdUnitId));
  engine::AdUnitEvents& events = interstitial->events;
  events.loaded = [this] { HandleInterstitialLoaded(); };
  events.failedToLoad = [this](const std::string& message) { HandleInterstitialFailedToLoad(message); };
  events.opening = [this] { HandleInterstitialOpened(); };
  events.closed = [this] { HandleInterstitialClosed(); };
  events.leftApplication = [this] { HandleInterstitialLeftApplication(); };
  interstitial->load(CreateAdRequest());
}

// Every call makes a new banner in place of the previous one, so at most one is held here. The
// hooks go in before show and load, as with the interstitial.
void AdsDemoScript::RequestBanner() {
  replace(bannerView, world().system<engine::Ads>().interstitialNetwork().makeBanner(bannerAdUnitId, kStandardBanner,
                                                                                     engine::BannerPosition::Top));
  engine::AdUnitEvents& events = bannerView->events;
  events.loaded = [this] { HandleAdLoaded(); };
  events.failedToLoad = [this](const std::string& message) { HandleFailedToReceiveAd(message); };
  events.opening = [this] { HandleAdOpened(); };
  events.closed = [this] { HandleAdClosed(); };
  events.leftApplication = [this] { HandleAdLeftApplication(); };
  // The network's banner view goes up as soon as its ad has loaded.
  bannerView->show();
  bannerView->load(CreateAdRequest());
}

// A rewarded unit has two hooks the others do not use: failedToShow, for an ad that loaded but
// could not be presented, and rewarded, which carries the amount and type.
void AdsDemoScript::CreateAndLoadRewardedAd() {
  replace(rewardedAd, world().system<engine::Ads>().interstitialNetwork().makeRewarded(rewardedAdUnitId));
  engine::AdUnitEvents& events = rewardedAd->events;
  events.loaded = [this] { HandleRewardedAdLoaded(); };
  events.failedToLoad = [this](const std::string& message) { HandleRewardedAdFailedToLoad(message); };
  events.opening = [this] { HandleRewardedAdOpening(); };
  events.failedToShow = [this](const std::string& message) { HandleRewardedAdFailedToShow(message); };
  events.closed = [this] { HandleRewardedAdClosed(); };
  events.rewarded = [this](const engine::Reward& reward) { HandleRewardedAdRewarded(reward); };
  rewardedAd->load(CreateAdRequest());
}

// The banner's handlers come first, then the interstitial's and the rewarded video's. Each
// prefixes its line with its own name, which is how the log tells apart the same event from
// different units.
void AdsDemoScript::HandleAdLoaded() { world().log().info(kLog, "HandleAdLoaded event received"); }

void AdsDemoScript::HandleFailedToReceiveAd(const std::string& message) {
  world().log().info(kLog, "HandleFailedToReceiveAd event received with message: " + message);
}

void AdsDemoScript::HandleAdOpened() { world().log().info(kLog, "HandleAdOpened event received"); }

void AdsDemoScript::HandleAdClosed() { world().log().info(kLog, "HandleAdClosed event received"); }

void AdsDemoScript::HandleAdLeftApplication() { world().log().info(kLog, "HandleAdLeftApplication event received"); }

void AdsDemoScript::HandleInterstitialLoaded() { world().log().info(kLog, "HandleInterstitialLoaded event received"); }

void AdsDemoScript::HandleInterstitialFailedToLoad(const std::string& message) {
  world().log().info(kLog, "HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdsDemoScript::HandleInterstitialOpened() { world().log().info(kLog, "HandleInterstitialOpened event received"); }

void AdsDemoScript::HandleInterstitialClosed() { world().log().info(kLog, "HandleInterstitialClosed event received"); }

void AdsDemoScript::HandleInterstitialLeftApplication() {
  world().log().info(kLog, "HandleInterstitialLeftApplication event received");
}

void AdsDemoScript::HandleRewardedAdLoaded() { world().log().info(kLog, "HandleRewardedAdLoaded event received"); }

void AdsDemoScript::HandleRewardedAdFailedToLoad(const std::string& message) {
  world().log().info(kLog, "HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdsDemoScript::HandleRewardedAdOpening() { world().log().info(kLog, "HandleRewardedAdOpening event received"); }

void AdsDemoScript::HandleRewardedAdFailedToShow(const std::string& message) {
  world().log().info(kLog, "HandleRewardedAdFailedToShow event received with message: " + message);
}

void AdsDemoScript::HandleRewardedAdClosed() { world().log().info(kLog, "HandleRewardedAdClosed event received"); }

// Logged only: the game grants nothing for a rewarded video.
void AdsDemoScript::HandleRewardedAdRewarded(const engine::Reward& reward) {
  // An amount of 2.5 with type "coins" ends the line with "for 2.5 coins".
  world().log().info(kLog,
                     "HandleRewardedAdRewarded event received for " + amountText(reward.amount) + " " + reward.type);
}

// These strings are the names by which scene data reaches the fields and methods, so renaming one
// breaks scenes that use it. The handlers are left out because they are hooked in code.
void AdsDemoScript::describe(engine::TypeBuilder<AdsDemoScript>& type) {
  type.field("VideoGameId", &AdsDemoScript::VideoGameId)
      .field("appId", &AdsDemoScript::appId)
      .field("bannerAdUnitId", &AdsDemoScript::bannerAdUnitId)
      .field("interstitialAdUnitId", &AdsDemoScript::interstitialAdUnitId)
      .field("rewardedAdUnitId", &AdsDemoScript::rewardedAdUnitId)
      .field("testDeviceId", &AdsDemoScript::testDeviceId)
      .method("ShowVideoInterstitial", &AdsDemoScript::ShowVideoInterstitial)
      .method("ShowInterstitialMediation", &AdsDemoScript::ShowInterstitialMediation)
      .method("ShowRewardedAd", &AdsDemoScript::ShowRewardedAd)
      .method("ShowInterstitial", &AdsDemoScript::ShowInterstitial)
      .method("LoadInterstitial", &AdsDemoScript::LoadInterstitial)
      .method("RequestInterstitial", &AdsDemoScript::RequestInterstitial)
      .method("RequestBanner", &AdsDemoScript::RequestBanner)
      .method("CreateAndLoadRewardedAd", &AdsDemoScript::CreateAndLoadRewardedAd);
}

}  // namespace game
