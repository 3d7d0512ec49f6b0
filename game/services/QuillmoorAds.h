#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/ads/AdUnit.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace game {

// The long-lived advertising behaviour of the banner network (a banner at the top and
// interstitials) and of the video network's two placements; it also carries the "rate us"
// and "more games" links. A closed interstitial is replaced by a freshly requested one at
// once; nothing else is ever retried.
//
// Scene file ("QuillmoorAds"): bannerId, interstitialId, videoAdsId, bundleId,
// moreGamesLink (empty by default), placementIdRewarded, placementIdVideo (the video
// network's standard placement names by default).
class QuillmoorAds : public engine::Behaviour {
 public:
  // The one made last.
  inline static engine::Ref<QuillmoorAds> Instance;

  // Stands in for the placement ids in a development build.
  static constexpr const char* kPlaceholderId = "YOUR_PLACEMENT_ID";
  // The store's details page of a package; the phone opens it in the store's app.
  static constexpr const char* kStoreDetailsAddress = "https://play.google.com/store/apps/details?id=";

  std::shared_ptr<engine::AdUnit> adView;
  engine::BannerPosition currentAdViewPosition = engine::BannerPosition::Top;
  std::shared_ptr<engine::AdUnit> interstitialAd;
  bool isLoaded = false;
  bool didClose = false;

  std::string bannerId;
  std::string interstitialId;
  std::string videoAdsId;
  std::string placementIdRewarded{engine::kStandardRewardedPlacement};
  std::string placementIdVideo{engine::kStandardVideoPlacement};
  std::string bundleId;
  std::string moreGamesLink;

  bool isBannerShown = false;
  bool isBannerLoaded = false;
  bool rewardedAdAvailable = false;
  bool videoAdAvailable = false;

  void ShowInterstitial();
  void LoadBanner();
  void ShowBanner();
  void HideBanner();
  void LoadInterstitial();
  void ShowVideoAd();
  void ShowVideoNetworkAd();
  void ShowVideoRewardedAd();
  void CheckVideoAdsAvailability();
  void HandleShowResult(engine::ShowResult result);
  void RateUsBtn();
  void MoreGamesBtn();

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<QuillmoorAds>& type);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  // The id to ask for: the placeholder in a development build.
  [[nodiscard]] static std::string placementId(const std::string& configured);
  void hookBannerEvents();
  void hookInterstitialEvents();
};

}  // namespace game
