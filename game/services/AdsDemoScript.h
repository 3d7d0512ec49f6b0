#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/ads/AdUnit.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace game {

// The long-lived advertising behaviour of the interstitial network, and the two entry points
// through which the rest of the game asks for a full-screen ad at fixed moments:
//   ShowVideoInterstitial      a level failed or was completed, the game was paused;
//   ShowInterstitialMediation  the menu's Play button, restart, back to the menu, next level.
// Callers go through instance (the first one created). Every request to the interstitial
// network is built by CreateAdRequest. Events of the network only write their line to the log;
// none of them asks for a new ad.
//
// Scene file ("AdsDemoScript"): VideoGameId, appId, bannerAdUnitId, interstitialAdUnitId,
// rewardedAdUnitId — text settings, empty by default; testDeviceId, kDefaultTestDevice by default.
class AdsDemoScript : public engine::Behaviour {
 public:
  inline static engine::Ref<AdsDemoScript> instance;

  // Our development phone, the request's second test device unless the scene names another.
  static constexpr const char* kDefaultTestDevice = "5D1E7A0C93B84F26A1C0D9E3B7F4621A";

  // The interstitial network's units: a banner (only RequestBanner makes one), the current
  // interstitial and the current rewarded video. Null until made.
  std::shared_ptr<engine::AdUnit> bannerView;
  std::shared_ptr<engine::AdUnit> interstitial;
  std::shared_ptr<engine::AdUnit> rewardedAd;

  // The video network's game id.
  std::string VideoGameId;
  // The interstitial network's application id and ad unit ids.
  std::string appId;
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  // The 32-hex-digit id of the developers' test device (besides the emulator).
  std::string testDeviceId{kDefaultTestDevice};

  // The video network's ad if one is ready, else the interstitial network's interstitial if
  // loaded ("SHOW AD XXX"), else nothing; never asks for a new ad.
  void ShowVideoInterstitial();
  // The banner network's interstitial (QuillmoorAds) if loaded, else the interstitial
  // network's if loaded ("SHOW AD XXX"), else nothing.
  void ShowInterstitialMediation();
  void ShowRewardedAd();
  void ShowInterstitial();
  void LoadInterstitial();
  void RequestInterstitial();
  void RequestBanner();
  void CreateAndLoadRewardedAd();
  [[nodiscard]] engine::AdRequest CreateAdRequest() const;

  // The network's events, as hooked on each unit.
  void HandleAdLoaded();
  void HandleFailedToReceiveAd(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();
  void HandleRewardedAdRewarded(const engine::Reward& reward);

  static void describe(engine::TypeBuilder<AdsDemoScript>& type);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
};

}  // namespace game
