/*
 * Keeps scripted advertising networks around one State object, shared by AdTestDouble, its unit
 * networks, the video network and the splash service. The networks record there what is asked of
 * them, and the test's setters and readers use the same record. A load reaches requestLoad, which
 * answers at once or parks the unit until setFill or failWaiting; a full-screen show stays up
 * until closeShown or finishVideo. Waiting lists and callbacks are taken out of State before they
 * are run, so a handler may load or show again from inside the call.
 */
#include "engine/ads/AdTestDouble.h"

#include <algorithm>
#include <utility>

#include "engine/ads/Ads.h"
#include "engine/core/World.h"

namespace engine {

namespace {
using Key = std::pair<AdRole, AdFormat>;
const Reward kDoubleReward{1.0, "coins"};
}  // namespace

// Public in the header, unlike Networks, because the network classes in the unnamed namespace
// below have to name it.
class AdTestDouble::State {
 public:
  // A missing key reads as false, so loads wait until the test calls setFill.
  std::map<Key, bool> fills;
  // Weak, like the other unit lists: the double must not keep alive a unit that the game has
  // dropped.
  std::map<Key, std::vector<std::weak_ptr<AdUnit>>> waiting;
  std::map<Key, int> requests;
  std::map<Key, int> shown;
  // Grows with each unit made and is not pruned; lastUnit and liveUnits sort out the dead entries
  // when they read it.
  std::map<Key, std::vector<std::weak_ptr<AdUnit>>> made;
  std::vector<std::weak_ptr<AdUnit>> onScreen;
  // Each initialize() appends its id, so a repeated call shows as a second entry. The splash
  // service has no such call and its list stays empty.
  std::map<AdRole, std::vector<std::string>> initializations;
  std::map<AdRole, bool> pausesInBackground;

  bool videoSupported = true;
  bool videoReadyByDefault = false;
  std::map<std::string, bool> videoReady;
  bool videoInitialized = false;
  bool videoTestMode = false;
  std::vector<std::tuple<std::string, std::string, std::string>> metaData;
  std::vector<std::string> videoShowPlacements;
  int videoShowsRefused = 0;
  // An engaged optional means a video is up, even when the function inside is empty because the
  // caller passed no callback.
  std::optional<std::function<void(ShowResult)>> videoOnScreen;

  int fullScreenShows = 0;
  int splashShows = 0;
  int backPresses = 0;

  // A placement set by name wins over the default. After setVideoReady(true) and then
  // setVideoReady("video", false), "rewardedVideo" is ready, while "video" and the empty name are
  // not.
  [[nodiscard]] bool placementReady(std::string_view placement) const {
    if (!videoSupported) return false;
    const std::string name = placement.empty() ? std::string(kStandardVideoPlacement) : std::string(placement);
    const auto found = videoReady.find(name);
    return found != videoReady.end() ? found->second : videoReadyByDefault;
  }
};

namespace {

// Serves both unit roles; role_ is part of each key, so the two instances share State without
// mixing their counts. It must be owned by a shared_ptr, since the units it makes hold it through
// weak_from_this().
class DoubleUnitNetwork : public AdNetwork, public AdUnitHost {
 public:
  DoubleUnitNetwork(AdRole role, std::shared_ptr<AdTestDouble::State> state) : role_(role), state_(std::move(state)) {}

  void initialize(std::string_view appId) override { state_->initializations[role_].emplace_back(appId); }
  bool initialized() const override {
    const auto found = state_->initializations.find(role_);
    return found != state_->initializations.end() && !found->second.empty();
  }
  void setAppPausesInBackground(bool pause) override { state_->pausesInBackground[role_] = pause; }

  std::shared_ptr<AdUnit> makeBanner(std::string unitId, BannerSize size, BannerPosition position) override {
    return remember(
        std::make_shared<AdUnit>(role_, AdFormat::Banner, std::move(unitId), weak_from_this(), size, position));
  }
  std::shared_ptr<AdUnit> makeInterstitial(std::string unitId) override {
    return remember(std::make_shared<AdUnit>(role_, AdFormat::Interstitial, std::move(unitId), weak_from_this()));
  }
  std::shared_ptr<AdUnit> makeRewarded(std::string unitId) override {
    return remember(std::make_shared<AdUnit>(role_, AdFormat::Rewarded, std::move(unitId), weak_from_this()));
  }

  void requestLoad(AdUnit& unit) override {
    const Key key{role_, unit.format()};
    ++state_->requests[key];
    // The unit is already Loading here, so deliverLoaded moves it to Loaded before the caller's
    // load() returns.
    if (state_->fills[key]) {
      unit.deliverLoaded();
    } else {
      state_->waiting[key].push_back(unit.weak_from_this());
    }
  }

  void requestShow(AdUnit& unit) override {
    ++state_->shown[{role_, unit.format()}];
    // A banner show is only counted: it does not join the full-screen list, so closeShown leaves
    // banners alone.
    if (unit.format() == AdFormat::Banner) return;
    ++state_->fullScreenShows;
    // Listed before the events go out, so a handler that calls closeShown finds this unit.
    state_->onScreen.push_back(unit.weak_from_this());
    unit.deliverOpened();
    unit.deliverImpression();
  }

 private:
  std::shared_ptr<AdUnit> remember(std::shared_ptr<AdUnit> unit) {
    state_->made[{role_, unit->format()}].push_back(unit);
    return unit;
  }

  AdRole role_;
  std::shared_ptr<AdTestDouble::State> state_;
};

class DoubleVideoNetwork : public VideoNetwork {
 public:
  explicit DoubleVideoNetwork(std::shared_ptr<AdTestDouble::State> state) : state_(std::move(state)) {}

  bool isSupported() const override { return state_->videoSupported; }
  void setMetaData(std::string category, std::string key, std::string value) override {
    state_->metaData.emplace_back(std::move(category), std::move(key), std::move(value));
  }
  void initialize(std::string gameId, bool testMode) override {
    state_->initializations[AdRole::Video].push_back(std::move(gameId));
    state_->videoInitialized = true;
    state_->videoTestMode = testMode;
  }
  bool isInitialized() const override { return state_->videoInitialized; }
  bool isReady(std::string_view placement) const override { return state_->placementReady(placement); }
  void show(std::string_view placement, std::function<void(ShowResult)> onResult) override {
    // A refused show is answered before this call returns and leaves the placement list and the
    // full-screen count untouched.
    if (!state_->placementReady(placement)) {
      ++state_->videoShowsRefused;
      if (onResult) onResult(ShowResult::Failed);
      return;
    }
    // Stored as asked: an empty name stays empty here, although placementReady looked it up as the
    // default placement.
    state_->videoShowPlacements.emplace_back(placement);
    ++state_->fullScreenShows;
    state_->videoOnScreen = std::move(onResult);
  }

 private:
  std::shared_ptr<AdTestDouble::State> state_;
};

class DoubleSplashService : public SplashService {
 public:
  explicit DoubleSplashService(std::shared_ptr<AdTestDouble::State> state, const bool& answer)
      : state_(std::move(state)), answer_(answer) {}
  void showSplash() override { ++state_->splashShows; }
  bool onBackPressed() override {
    ++state_->backPresses;
    return answer_;
  }

 private:
  std::shared_ptr<AdTestDouble::State> state_;
  // Refers to AdTestDouble::backPressUsed, so a test can change the answer at any time after
  // construction.
  const bool& answer_;
};

}  // namespace

// The unit networks are shared because units point back to them weakly; the other two have this
// struct as their only owner.
struct AdTestDouble::Networks {
  std::shared_ptr<DoubleUnitNetwork> banner;
  std::shared_ptr<DoubleUnitNetwork> interstitial;
  std::unique_ptr<DoubleVideoNetwork> video;
  std::unique_ptr<DoubleSplashService> splash;
};

AdTestDouble& AdTestDouble::install(World& world) {
  auto made = std::make_shared<AdTestDouble>();
  // Taken before the pointer is moved away; the object itself stays put, so the reference holds
  // for as long as the Ads system keeps the double.
  AdTestDouble& installed = *made;
  world.system<Ads>().useNetworks(std::move(made));
  return installed;
}

// state_ is declared before networks_, so it already exists when the networks copy it.
AdTestDouble::AdTestDouble()
    : state_(std::make_shared<State>()),
      networks_(std::make_unique<Networks>(Networks{
          std::make_shared<DoubleUnitNetwork>(AdRole::Banner, state_),
          std::make_shared<DoubleUnitNetwork>(AdRole::Interstitial, state_),
          std::make_unique<DoubleVideoNetwork>(state_),
          std::make_unique<DoubleSplashService>(state_, backPressUsed),
      })) {}

// Defined here because Networks is an incomplete type in the header, and unique_ptr needs the full
// type to delete it.
AdTestDouble::~AdTestDouble() = default;

void AdTestDouble::setFill(AdRole network, AdFormat format, bool fills) {
  const Key key{network, format};
  // Set before the waiting units are answered, so a load started by one of their handlers sees the
  // new value.
  state_->fills[key] = fills;
  if (!fills) return;
  const auto waiting = std::exchange(state_->waiting[key], {});
  for (const auto& weak : waiting) {
    // Skips units that were dropped, destroyed or already answered while they waited.
    if (auto unit = weak.lock(); unit && unit->state() == AdUnit::State::Loading) unit->deliverLoaded();
  }
}

void AdTestDouble::failWaiting(AdRole network, AdFormat format, const std::string& error) {
  // The fill setting stays as it is. A handler that retries after the failure joins the fresh list
  // and waits, instead of failing again in this loop.
  const auto waiting = std::exchange(state_->waiting[{network, format}], {});
  for (const auto& weak : waiting) {
    if (auto unit = weak.lock(); unit && unit->state() == AdUnit::State::Loading) unit->deliverLoadFailed(error);
  }
}

void AdTestDouble::setVideoReady(const std::string& placement, bool ready) {
  state_->videoReady[placement.empty() ? std::string(kStandardVideoPlacement) : placement] = ready;
}

void AdTestDouble::setVideoReady(bool ready) {
  // Names set earlier are forgotten, so an exception for one placement has to be set after this
  // call.
  state_->videoReady.clear();
  state_->videoReadyByDefault = ready;
}

void AdTestDouble::setVideoSupported(bool supported) { state_->videoSupported = supported; }

int AdTestDouble::requests(AdRole network, AdFormat format) const {
  const auto found = state_->requests.find({network, format});
  return found == state_->requests.end() ? 0 : found->second;
}

int AdTestDouble::shown(AdRole network, AdFormat format) const {
  const auto found = state_->shown.find({network, format});
  return found == state_->shown.end() ? 0 : found->second;
}

const std::vector<std::string>& AdTestDouble::videoShowPlacements() const { return state_->videoShowPlacements; }
int AdTestDouble::videoShows() const { return static_cast<int>(state_->videoShowPlacements.size()); }
int AdTestDouble::videoShowsRefused() const { return state_->videoShowsRefused; }
int AdTestDouble::fullScreenShows() const { return state_->fullScreenShows; }
int AdTestDouble::splashShows() const { return state_->splashShows; }
int AdTestDouble::backPresses() const { return state_->backPresses; }

const std::vector<std::string>& AdTestDouble::initializations(AdRole network) const {
  // The map may gain an entry here despite the const method, since state_ points to a non-const
  // State. A role without calls yields an empty list, and map references stay valid as other roles
  // are added.
  return state_->initializations[network];
}

bool AdTestDouble::videoInitialized() const { return state_->videoInitialized; }

bool AdTestDouble::videoTestMode() const { return state_->videoTestMode; }

const std::vector<std::tuple<std::string, std::string, std::string>>& AdTestDouble::videoMetaData() const {
  return state_->metaData;
}

bool AdTestDouble::appPausesInBackground(AdRole network) const { return state_->pausesInBackground[network]; }

std::shared_ptr<AdUnit> AdTestDouble::lastUnit(AdRole network, AdFormat format) const {
  const auto found = state_->made.find({network, format});
  if (found == state_->made.end() || found->second.empty()) return nullptr;
  // Null when the newest unit is gone, even if an older one still lives.
  return found->second.back().lock();
}

int AdTestDouble::liveUnits(AdRole network, AdFormat format) const {
  const auto found = state_->made.find({network, format});
  if (found == state_->made.end()) return 0;
  return static_cast<int>(std::count_if(found->second.begin(), found->second.end(), [](const auto& weak) {
    auto unit = weak.lock();
    return unit && unit->state() != AdUnit::State::Destroyed;
  }));
}

bool AdTestDouble::closeShown(bool finished) {
  bool closed = false;
  // Units shown by a handler during the loop go to the new list and stay up.
  const auto onScreen = std::exchange(state_->onScreen, {});
  for (const auto& weak : onScreen) {
    auto unit = weak.lock();
    if (!unit || unit->state() != AdUnit::State::Showing) continue;
    closed = true;
    if (unit->format() == AdFormat::Rewarded && finished) unit->deliverRewarded(kDoubleReward);
    unit->deliverClosed();
  }
  // finishVideo stands on the left of the || so that it runs even when a unit was already closed.
  if (state_->videoOnScreen) closed = finishVideo(finished ? ShowResult::Finished : ShowResult::Skipped) || closed;
  return closed;
}

bool AdTestDouble::finishVideo(ShowResult result) {
  if (!state_->videoOnScreen) return false;
  auto onResult = std::move(*state_->videoOnScreen);
  // Cleared before the callback runs, so a video started from inside it is kept as the next one on
  // screen.
  state_->videoOnScreen.reset();
  if (onResult) onResult(result);
  return true;
}

AdNetwork& AdTestDouble::banner() { return *networks_->banner; }
AdNetwork& AdTestDouble::interstitial() { return *networks_->interstitial; }
VideoNetwork& AdTestDouble::video() { return *networks_->video; }
SplashService& AdTestDouble::splash() { return *networks_->splash; }

}  // namespace engine
