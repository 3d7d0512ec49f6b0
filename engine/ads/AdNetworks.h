#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/AdTypes.h"
#include "engine/ads/AdUnit.h"

namespace engine {

class World;

// A network of banners, interstitials and rewarded videos (the banner and the interstitial
// networks are both of this kind).
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void initialize(std::string_view appId) = 0;
  [[nodiscard]] virtual bool initialized() const = 0;
  // Whether the network pauses the app while its ad is up; only iOS devices honour it.
  virtual void setAppPausesInBackground(bool pause) = 0;
  // New units; nothing is requested until load().
  [[nodiscard]] virtual std::shared_ptr<AdUnit> makeBanner(std::string unitId, BannerSize size,
                                                           BannerPosition position) = 0;
  [[nodiscard]] virtual std::shared_ptr<AdUnit> makeInterstitial(std::string unitId) = 0;
  [[nodiscard]] virtual std::shared_ptr<AdUnit> makeRewarded(std::string unitId) = 0;
};

// A network of full-screen videos from named placements, which it keeps loaded by itself.
// An empty placement means the default one (kStandardVideoPlacement).
class VideoNetwork {
 public:
  virtual ~VideoNetwork() = default;
  // Whether the network can run on this device at all.
  [[nodiscard]] virtual bool isSupported() const = 0;
  // Consent and similar declarations, like ("gdpr", "consent", "true").
  virtual void setMetaData(std::string category, std::string key, std::string value) = 0;
  virtual void initialize(std::string gameId, bool testMode) = 0;
  [[nodiscard]] virtual bool isInitialized() const = 0;
  [[nodiscard]] virtual bool isReady(std::string_view placement = {}) const = 0;
  // Shows the placement's video; onResult (may be empty) hears how it ended, Failed at once
  // when it was not ready.
  virtual void show(std::string_view placement, std::function<void(ShowResult)> onResult) = 0;
};

// The service of the start-up splash advertisement and the exit advertisement.
class SplashService {
 public:
  virtual ~SplashService() = default;
  // Shows the splash advertisement with the service's default configuration.
  virtual void showSplash() = 0;
  // The back key on the splash screen: the service's exit advertisement. True when the
  // service used the press.
  virtual bool onBackPressed() = 0;
};

// The four services the game sees, installed in the Ads system as one set.
class AdNetworks {
 public:
  virtual ~AdNetworks() = default;
  [[nodiscard]] virtual AdNetwork& banner() = 0;
  [[nodiscard]] virtual AdNetwork& interstitial() = 0;
  [[nodiscard]] virtual VideoNetwork& video() = 0;
  [[nodiscard]] virtual SplashService& splash() = 0;
  // Once a frame, in the Ads system's place of the frame: timers, cards, callbacks.
  virtual void frame(World& /*world*/) {}
  // Whether a full-screen advertisement of these networks covers the screen now: it takes
  // the back key and every press while it is up. Networks that draw nothing of their own
  // answer false.
  [[nodiscard]] virtual bool cardShowing() const { return false; }
};

}  // namespace engine
