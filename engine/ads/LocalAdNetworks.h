#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ads/AdNetworks.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;
class World;

// How the desktop's stand-in networks behave. Times are real seconds: ads keep loading while
// game time is stopped, as a phone's do.
struct LocalAdConfig {
  // Between a request (or a video placement's first use after initialisation, or its last
  // show) and the answer.
  float loadDelaySeconds = 1.0f;
  // The share of requests that bring an ad (0 none, 1 all); the rest fail with "no fill".
  // The splash service's two advertisements are drawn the same way; one that does not fill
  // shows nothing.
  float fillRate = 1.0f;
  // A video closed before this long counts as skipped; a rewarded one then grants nothing.
  float videoSeconds = 5.0f;
  // Whether the video network claims to run on this machine.
  bool videoSupported = true;
  // Draws of the fill rate come from their own generator, so ads never change the game's
  // random numbers.
  std::uint64_t seed = 1;
  Reward reward{1.0, "coins"};
};

// The desktop's advertising: four networks of our own with no outside service. A request is
// answered after loadDelaySeconds, filled with probability fillRate. Every callback arrives
// in frame(), as an outside network's would arrive on a later frame. A full-screen ad (an
// interstitial, a rewarded or skippable video, the splash and the exit advertisement) is a
// card of engine/ui widgets that the renderer draws like any interface:
//
//   "AdCard"            Canvas, sort order kCardSortOrder, survives scene changes
//     "Panel"           Image, the whole screen, dark; catches every press under the card
//       "Title"         Text "Advertisement"
//       "Subtitle"      Text naming the network and what it shows
//       "Close"         Button, with a Text "Close"
//       "Quit"          Button, with a Text "Quit" (the exit advertisement only)
//
// The card closes on its Close button or on the back key (a press in a later frame than the
// one that put it up), and the unit then reports it closed. One card is up at a time: showing
// another meanwhile fails. Quit ends the application through the Platform. A shown banner
// that has loaded is a strip "AdBanner" (Canvas kBannerSortOrder, Image, Text "Advertisement")
// at its position; its first frame on screen counts as its impression, a press on it as a
// click. Headless runs build the same objects, so tests click them by path.
class LocalAdNetworks : public AdNetworks {
 public:
  static constexpr int kCardSortOrder = 30000;
  static constexpr int kBannerSortOrder = 29000;

  explicit LocalAdNetworks(World& world, LocalAdConfig config = {});
  ~LocalAdNetworks() override;

  [[nodiscard]] const LocalAdConfig& config() const;

  AdNetwork& banner() override;
  AdNetwork& interstitial() override;
  VideoNetwork& video() override;
  SplashService& splash() override;
  void frame(World& world) override;
  [[nodiscard]] bool cardShowing() const override;

  // The card on screen, or an empty Ref.
  [[nodiscard]] Ref<Object> card() const;
  // Closes the card on screen as its Close button does; false when none is up.
  bool closeCard();

  class Core;

 private:
  std::shared_ptr<Core> core_;
  std::shared_ptr<AdNetwork> banner_;
  std::shared_ptr<AdNetwork> interstitial_;
  std::unique_ptr<VideoNetwork> video_;
  std::unique_ptr<SplashService> splash_;
};

}  // namespace engine
