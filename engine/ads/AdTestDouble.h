#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/ads/AdNetworks.h"

namespace engine {

class World;

// Advertising networks for tests: nothing loads, shows or closes unless the test says so,
// and everything asked of them is counted. Install with one call, before the advertising
// behaviours start:
//
//   engine::AdTestDouble& ads = engine::AdTestDouble::install(world);
//   ads.setFill(engine::AdRole::Interstitial, engine::AdFormat::Interstitial, true);
//   ads.setVideoReady(true);
//   ... the game asks for an advertisement ...
//   EXPECT_EQ(ads.videoShows(), 1);
//   EXPECT_EQ(ads.shown(engine::AdRole::Interstitial, engine::AdFormat::Interstitial), 0);
//   ads.closeShown();                       // the player closes what is on screen
//
// Loads: while a (network, format) fills, every load of it, waiting or new, succeeds at once
// (inside load() or setFill()); while it does not, loads wait. failWaiting makes the waiting
// ones fail. Callbacks run synchronously, on the caller's stack.
// Shows: a loaded full-screen unit that is shown is counted, reports opening and impression,
// and stays on screen until closeShown() (a rewarded one reports its reward first when
// closeShown(true)). Banners count a show each time they are put up.
// Video: isReady is the readiness set for the placement (or for every placement) while the
// network is supported, whether or not it was initialised. A show of a ready placement is
// recorded and waits for finishVideo or closeShown; readiness stays as set.
class AdTestDouble : public AdNetworks {
 public:
  // Makes a double, installs it in world.system<Ads>() and returns it (the system owns it).
  static AdTestDouble& install(World& world);

  AdTestDouble();
  ~AdTestDouble() override;

  // --- what the test sets ---
  void setFill(AdRole network, AdFormat format, bool fills);
  void failWaiting(AdRole network, AdFormat format, const std::string& error);
  // Readiness of one placement; an empty name is the default placement.
  void setVideoReady(const std::string& placement, bool ready);
  // Readiness of every placement not set by name.
  void setVideoReady(bool ready);
  void setVideoSupported(bool supported);
  // What the splash service's back press answers.
  bool backPressUsed = true;

  // --- what the test reads ---
  // Loads asked of the network for the format (including ones that waited or failed).
  [[nodiscard]] int requests(AdRole network, AdFormat format) const;
  // Full-screen units shown, or banner shows.
  [[nodiscard]] int shown(AdRole network, AdFormat format) const;
  // Every video show asked for a ready placement, by placement as asked ("" the default).
  [[nodiscard]] const std::vector<std::string>& videoShowPlacements() const;
  [[nodiscard]] int videoShows() const;
  // Shows asked for a placement that was not ready (answered Failed).
  [[nodiscard]] int videoShowsRefused() const;
  // Everything full screen that was shown, in order, across networks.
  [[nodiscard]] int fullScreenShows() const;
  [[nodiscard]] int splashShows() const;
  [[nodiscard]] int backPresses() const;
  // The ids the networks were initialised with, in order (empty when never).
  [[nodiscard]] const std::vector<std::string>& initializations(AdRole network) const;
  // Whether the video network was initialised, and in test mode.
  [[nodiscard]] bool videoInitialized() const;
  [[nodiscard]] bool videoTestMode() const;
  [[nodiscard]] const std::vector<std::tuple<std::string, std::string, std::string>>& videoMetaData() const;
  [[nodiscard]] bool appPausesInBackground(AdRole network) const;
  // The last unit the network made for the format (null when none), to read its request or
  // to raise events a test needs (unit->deliverClicked()).
  [[nodiscard]] std::shared_ptr<AdUnit> lastUnit(AdRole network, AdFormat format) const;
  // Units of the network and format that were made and not destroyed.
  [[nodiscard]] int liveUnits(AdRole network, AdFormat format) const;

  // --- the player ---
  // Closes every full-screen unit on screen (rewarded ones report their reward first when
  // finished) and ends a video on screen as skipped (or finished); true when something was up.
  bool closeShown(bool finished = true);
  // Ends the video on screen with this result; false when none is up.
  bool finishVideo(ShowResult result);

  AdNetwork& banner() override;
  AdNetwork& interstitial() override;
  VideoNetwork& video() override;
  SplashService& splash() override;

  class State;

 private:
  struct Networks;
  std::shared_ptr<State> state_;
  std::unique_ptr<Networks> networks_;
};

}  // namespace engine
