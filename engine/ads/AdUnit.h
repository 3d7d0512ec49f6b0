#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdTypes.h"

namespace engine {

class AdUnit;

// The network side of an ad unit: what a network does when its unit is asked to load, show,
// hide or go away. Networks are held in shared_ptrs; their units only point back weakly, so
// a unit of a network that was replaced does nothing.
class AdUnitHost : public std::enable_shared_from_this<AdUnitHost> {
 public:
  virtual ~AdUnitHost() = default;
  virtual void requestLoad(AdUnit& unit) = 0;
  virtual void requestShow(AdUnit& unit) = 0;
  virtual void requestHide(AdUnit& /*unit*/) {}
  virtual void unitDestroyed(AdUnit& /*unit*/) {}
};

// What a unit reports, set by whoever made it. Every callback arrives on the main loop.
// A callback may destroy or replace the unit it came from (a closed interstitial makes way
// for a fresh one): the unit stays alive until the callback returns.
struct AdUnitEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void()> closed;
  std::function<void()> leftApplication;
  std::function<void(const std::string& error)> failedToShow;
  std::function<void(const Reward& reward)> rewarded;
  // Android: the ad's screen went away without being closed first.
  std::function<void()> screenDestroyed;
};

// One banner view, interstitial or rewarded video of a network. Made by AdNetwork, loaded
// with a request, shown (a full-screen unit once; a banner stays up until hidden) and
// destroyed by its owner.
//
//   Idle --load--> Loading --> Loaded --show--> Showing --close--> Closed   (full screen)
//                          \-> Failed                                       (load again)
//   Banners stay Loaded when shown; visible() says whether they are up.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
 public:
  enum class State { Idle, Loading, Loaded, Failed, Showing, Closed, Destroyed };

  AdUnit(AdRole network, AdFormat format, std::string unitId, std::weak_ptr<AdUnitHost> host, BannerSize size = {},
         BannerPosition position = BannerPosition::Top);
  AdUnit(const AdUnit&) = delete;
  AdUnit& operator=(const AdUnit&) = delete;

  [[nodiscard]] AdRole network() const { return network_; }
  [[nodiscard]] AdFormat format() const { return format_; }
  [[nodiscard]] const std::string& unitId() const { return unitId_; }
  [[nodiscard]] BannerSize size() const { return size_; }
  [[nodiscard]] BannerPosition position() const { return position_; }
  [[nodiscard]] State state() const { return state_; }
  // Loaded and, for a full-screen unit, not shown yet.
  [[nodiscard]] bool isLoaded() const { return state_ == State::Loaded; }
  [[nodiscard]] bool visible() const { return visible_; }
  // The request of the last load, if any.
  [[nodiscard]] const std::optional<AdRequest>& request() const { return request_; }

  AdUnitEvents events;

  // Asks the network for an ad; ignored while loading, loaded or on screen.
  void load(AdRequest request);
  // A full-screen unit: shown when loaded (true), otherwise nothing happens (false).
  // A banner: put up (at its position) whether loaded or not; it appears once loaded.
  bool show();
  // Banners only: taken down.
  void hide();
  // Takes the unit off the screen if it is there, silences its events and tells the network.
  void destroy();

  // Called by the network that made the unit; each moves the state and raises its event.
  void deliverLoaded();
  void deliverLoadFailed(const std::string& error);
  void deliverOpened();
  void deliverImpression();
  void deliverClicked();
  void deliverClosed();
  void deliverLeftApplication();
  void deliverShowFailed(const std::string& error);
  void deliverRewarded(const Reward& reward);
  void deliverScreenDestroyed();

 private:
  template <class Signature, class... Values>
  void raise(std::function<Signature> AdUnitEvents::*event, const Values&... values);
  [[nodiscard]] std::shared_ptr<AdUnitHost> host() const { return host_.lock(); }

  AdRole network_;
  AdFormat format_;
  std::string unitId_;
  std::weak_ptr<AdUnitHost> host_;
  BannerSize size_;
  BannerPosition position_;
  State state_ = State::Idle;
  bool visible_ = false;
  std::optional<AdRequest> request_;
};

}  // namespace engine
