#pragma once

#include <memory>

#include "engine/ads/AdNetworks.h"
#include "engine/ads/LocalAdNetworks.h"
#include "engine/core/System.h"

namespace engine {

class World;

// The advertising port (world.system<engine::Ads>()): the game's advertising behaviours reach
// the banner, interstitial and video networks and the splash service only through it. A world
// starts with the local networks (LocalAdNetworks: our own full-screen card, no outside
// service); tests install AdTestDouble::install(world); an Android build would install
// bindings of the vendors' SDKs here with useNetworks.
//
// Callbacks of the networks arrive on the main loop: at once for the test double, in this
// system's frame() (after timed calls and routines) for the local networks.
class Ads : public System {
 public:
  explicit Ads(World& world);
  ~Ads() override;

  // Null puts the local networks back.
  void useNetworks(std::shared_ptr<AdNetworks> networks);
  // The local networks with this configuration, replacing whatever was installed.
  LocalAdNetworks& useLocalNetworks(LocalAdConfig config = {});

  [[nodiscard]] AdNetworks& networks() { return *networks_; }
  [[nodiscard]] AdNetwork& bannerNetwork() { return networks_->banner(); }
  [[nodiscard]] AdNetwork& interstitialNetwork() { return networks_->interstitial(); }
  [[nodiscard]] VideoNetwork& videoNetwork() { return networks_->video(); }
  [[nodiscard]] SplashService& splash() { return networks_->splash(); }
  // A full-screen advertisement covers the screen now (see AdNetworks::cardShowing).
  [[nodiscard]] bool cardShowing() const { return networks_->cardShowing(); }

  void frame() override;

 private:
  World& world_;
  std::shared_ptr<AdNetworks> networks_;
};

}  // namespace engine
