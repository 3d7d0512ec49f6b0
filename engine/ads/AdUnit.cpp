/*
 * Runs the life of one advertisement: the game calls load, show, hide and destroy, which pass
 * requests to the host, and the network answers through the deliver methods, which update the
 * state and raise the matching event. The host is held weakly, so each request first checks that
 * it still exists.
 */
#include "engine/ads/AdUnit.h"

#include <utility>

namespace engine {

AdUnit::AdUnit(AdRole network, AdFormat format, std::string unitId, std::weak_ptr<AdUnitHost> host, BannerSize size,
               BannerPosition position)
    : network_(network),
      format_(format),
      unitId_(std::move(unitId)),
      host_(std::move(host)),
      size_(size),
      position_(position) {}

// Needs the unit to be owned by a shared_ptr, or shared_from_this() throws.
template <class Signature, class... Values>
void AdUnit::raise(std::function<Signature> AdUnitEvents::*event, const Values&... values) {
  if (state_ == State::Destroyed) return;
  // The handler may drop the last owner of this unit or replace its events.
  const auto keepAlive = shared_from_this();
  const auto handler = events.*event;
  if (handler) handler(values...);
}

void AdUnit::load(AdRequest request) {
  // A failed or closed unit passes this check, so the same unit can be loaded again.
  if (state_ == State::Loading || state_ == State::Loaded || state_ == State::Showing || state_ == State::Destroyed) {
    return;
  }
  request_ = std::move(request);
  state_ = State::Loading;
  // Last: a network may answer at once, from inside this call.
  if (auto network = host()) network->requestLoad(*this);
}

bool AdUnit::show() {
  auto network = host();
  if (!network || state_ == State::Destroyed) return false;
  // A banner may be put up before it has loaded; its visibility is kept apart from the load state.
  if (format_ == AdFormat::Banner) {
    visible_ = true;
    network->requestShow(*this);
    return true;
  }
  if (state_ != State::Loaded) return false;
  // Set before the request, because a network may report opening or closing from inside it, and
  // deliverClosed only moves a unit that is Showing.
  state_ = State::Showing;
  network->requestShow(*this);
  return true;
}

void AdUnit::hide() {
  if (format_ != AdFormat::Banner || !visible_) return;
  visible_ = false;
  if (auto network = host()) network->requestHide(*this);
}

void AdUnit::destroy() {
  if (state_ == State::Destroyed) return;
  // Set first, so anything delivered from now on raises no event.
  state_ = State::Destroyed;
  visible_ = false;
  events = {};
  if (auto network = host()) network->unitDestroyed(*this);
}

void AdUnit::deliverLoaded() {
  // A success that follows a failure still counts. In other states, such as Showing, the state
  // stays and only the event goes out.
  if (state_ == State::Loading || state_ == State::Failed) state_ = State::Loaded;
  raise(&AdUnitEvents::loaded);
}

void AdUnit::deliverLoadFailed(const std::string& error) {
  if (state_ == State::Loading) state_ = State::Failed;
  raise(&AdUnitEvents::failedToLoad, error);
}

void AdUnit::deliverOpened() { raise(&AdUnitEvents::opening); }

void AdUnit::deliverImpression() { raise(&AdUnitEvents::impression); }

void AdUnit::deliverClicked() { raise(&AdUnitEvents::clicked); }

void AdUnit::deliverClosed() {
  if (state_ == State::Showing) state_ = State::Closed;
  raise(&AdUnitEvents::closed);
}

void AdUnit::deliverLeftApplication() { raise(&AdUnitEvents::leftApplication); }

void AdUnit::deliverShowFailed(const std::string& error) {
  // Nothing was seen, so the ad is still there to show.
  if (state_ == State::Showing) state_ = State::Loaded;
  raise(&AdUnitEvents::failedToShow, error);
}

void AdUnit::deliverRewarded(const Reward& reward) { raise(&AdUnitEvents::rewarded, reward); }

void AdUnit::deliverScreenDestroyed() { raise(&AdUnitEvents::screenDestroyed); }

}  // namespace engine
