/*
 * Simulates ad networks on the main loop. The banner, interstitial, video and splash classes are
 * thin fronts over one shared Core, which holds the pending loads, banners, video placements,
 * queued callbacks and at most one card. A request mostly just records work: a load gets a due
 * time, a result is queued. Core::frame() then answers due loads, advances placements, polls the
 * card, puts up or takes down banner strips and finally runs the queue. Units are held weakly
 * throughout, so one that has gone is skipped.
 */
#include "engine/ads/LocalAdNetworks.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ads/AdCard.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {
constexpr std::string_view kLog = "ads";
constexpr std::string_view kNoFill = "no fill";
constexpr std::string_view kCardBusy = "another advertisement is on screen";

// An empty name and the standard name must lead to the same entry in placements_, so every lookup
// goes through here.
std::string placementName(std::string_view placement) {
  return placement.empty() ? std::string(kStandardVideoPlacement) : std::string(placement);
}
}  // namespace

// Everything the four local networks share: the clock, the fill draws, the callbacks waiting
// for the next frame and the one card on screen.
class LocalAdNetworks::Core : public std::enable_shared_from_this<Core> {
 public:
  Core(World& world, LocalAdConfig config) : world_(world), config_(config), random_(config.seed) {}

  World& world() { return world_; }
  const LocalAdConfig& config() const { return config_; }
  double now() const { return world_.time().realTime(); }
  // Rates of 0 and 1 need no draw, so a network that never (or always) fills leaves the
  // generator as it was.
  bool fills() {
    if (config_.fillRate <= 0.0f) return false;
    if (config_.fillRate >= 1.0f) return true;
    return random_.value() < config_.fillRate;
  }
  // A call queued before frame() reaches its swap, such as the report of a card closed by the back
  // key, still runs in that same frame.
  void later(std::function<void()> call) { queued_.push_back(std::move(call)); }

  // A unit's load is answered loadDelaySeconds from now.
  void scheduleLoad(AdUnit& unit) { loads_.push_back({unit.weak_from_this(), now() + config_.loadDelaySeconds}); }

  // Banners are tracked from creation with an empty strip; showBanners() builds the strip once the
  // unit is both visible and loaded.
  void addBanner(AdUnit& unit) { banners_.push_back({unit.weak_from_this(), {}}); }

  struct Card {
    Ref<Object> object;
    // Empty for videos and for the splash service's cards; the latter report to nobody when they
    // close.
    std::weak_ptr<AdUnit> unit;                   // an interstitial or rewarded unit
    std::function<void(ShowResult)> videoResult;  // a video placement
    std::string placement;
    bool video = false;
    double shownAt = 0.0;
    // Lets frame() ignore the back key press that was already down when the card went up.
    std::uint64_t shownFrame = 0;
  };

  [[nodiscard]] bool cardUp() const { return card_.has_value(); }
  [[nodiscard]] Ref<Object> cardObject() const { return card_ ? card_->object : Ref<Object>{}; }

  // Callers must check cardUp() first: an existing card would be overwritten here, leaving its
  // object on screen and its owner without a result.
  void showCard(Card card, const std::string& subtitle, bool withQuit) {
    // The buttons hold Core weakly, so a card that outlives its networks neither keeps Core alive
    // nor calls into it.
    std::weak_ptr<Core> weak = weak_from_this();
    AdCardLayout layout;
    layout.subtitle = subtitle;
    layout.sortOrder = kCardSortOrder;
    layout.onClose = [weak] {
      if (auto core = weak.lock()) core->closeCard();
    };
    if (withQuit) {
      layout.onQuit = [weak] {
        if (auto core = weak.lock()) {
          core->closeCard();
          core->world().system<Platform>().quit();
        }
      };
    }
    card.object = &buildAdCard(world_, layout);
    card.shownAt = now();
    card.shownFrame = world_.time().frameCount();
    card_ = std::move(card);
    world_.log().info(kLog, "showing " + subtitle);
  }

  // The player closed the card (its button, the back key, or the card went away).
  bool closeCard() {
    // A second close of the same card stops here, so its owner is told once.
    if (!card_) return false;
    // The record is cleared before anything else happens, so from here on cardUp() is false and
    // another card may be shown.
    Card card = std::move(*card_);
    card_.reset();
    // The Ref is already empty when the object was destroyed elsewhere, which frame() treats as a
    // close.
    if (Object* object = card.object.get()) object->destroy();
    // With the default 5 seconds, a card shown at 12.0 counts as watched when closed at 17.0, but
    // not at 16.9.
    const bool watched = now() - card.shownAt >= static_cast<double>(config_.videoSeconds);
    if (card.video) {
      // Closing starts the next fetch. With the default delay, a video closed at 20.0 can be ready
      // again in the first frame at or after 21.0.
      if (auto& placement = placements_[card.placement]; placement.state == Placement::State::Shown) {
        placement.state = Placement::State::Loading;
        placement.due = now() + config_.loadDelaySeconds;
      }
      if (card.videoResult) {
        // The result function is copied into the queue because the local card is gone by the time
        // the call runs.
        later([result = card.videoResult, watched] { result(watched ? ShowResult::Finished : ShowResult::Skipped); });
      }
    } else if (card.unit.lock()) {
      // Copied so that the queued call needs neither Core nor its configuration.
      const Reward reward = config_.reward;
      later([unit = card.unit, watched, reward] {
        auto shown = unit.lock();
        if (!shown) return;
        // The reward goes first because a closed callback may destroy the unit, which silences its
        // later events. The lock taken above keeps the unit alive across both calls.
        if (shown->format() == AdFormat::Rewarded && watched) shown->deliverRewarded(reward);
        shown->deliverClosed();
      });
    }
    return true;
  }

  // The unit went away while on screen: the card goes without a word.
  void dropCardOf(const AdUnit& unit) {
    // Cards without a unit lock to null and so never match; destroying a unit leaves a video or
    // splash card alone.
    if (!card_ || card_->unit.lock().get() != &unit) return;
    if (Object* object = card_->object.get()) object->destroy();
    card_.reset();
  }

  // --- video placements ---
  struct Placement {
    enum class State { Loading, Ready, Shown };
    State state = State::Loading;
    double due = 0.0;
  };
  // Until this is set no placement entry is created, so the first fetch delay cannot start before
  // initialisation.
  bool videoInitialized = false;
  // Asking has a side effect: the first question about a name creates its entry and answers false.
  // Asked first at 3.0 with a delay of 1, the placement can turn ready in the first frame at or
  // after 4.0, and only if the draw fills.
  bool placementReady(std::string_view placement) {
    if (!videoInitialized) return false;
    const std::string name = placementName(placement);
    auto found = placements_.find(name);
    if (found == placements_.end()) {
      // First use of the placement: the network starts fetching it.
      placements_.emplace(name, Placement{Placement::State::Loading, now() + config_.loadDelaySeconds});
      return false;
    }
    return found->second.state == Placement::State::Ready;
  }
  // The index operator would create a missing entry, but show() calls this only after
  // placementReady() has returned true, so the entry exists.
  void markShown(std::string_view placement) { placements_[placementName(placement)].state = Placement::State::Shown; }

  void frame() {
    // One reading of the clock serves both the loads and the placements of this frame.
    const double time = now();
    // Loads are answered first, so a unit shown from its loaded callback gets its card in this
    // frame, and its queued opening report runs below in the same frame.
    answerLoads(time);
    for (auto& [name, placement] : placements_) {
      if (placement.state != Placement::State::Loading || placement.due > time) continue;
      if (fills()) {
        placement.state = Placement::State::Ready;
      } else {
        placement.due = time + config_.loadDelaySeconds;  // a video network keeps trying by itself
      }
    }
    if (card_) {
      const bool gone = !card_->object;
      // A card shown in frame 100 reacts to the back key from frame 101 on; otherwise the press
      // that raised the exit advertisement would also close it.
      const bool backPressed = world_.input().backKeyDown() && card_->shownFrame < world_.time().frameCount();
      if (gone || backPressed) closeCard();
    }
    showBanners();
    // Calls queued by the calls run here wait for the next frame.
    std::deque<std::function<void()>> due;
    // The swap also keeps the loop valid, since adding to the deque being walked would invalidate
    // its iterators.
    due.swap(queued_);
    for (auto& call : due) call();
  }

 private:
  struct PendingLoad {
    std::weak_ptr<AdUnit> unit;
    double due;
  };
  struct Banner {
    std::weak_ptr<AdUnit> unit;
    Ref<Object> strip;
  };

  void answerLoads(double time) {
    // Due loads leave loads_ before the first answer, because a callback may request another load
    // and so add to that vector.
    std::vector<PendingLoad> ready;
    // Loads still waiting move to the front, and both groups keep their request order. At 4.5, due
    // times 5.0, 3.0, 4.0 leave 5.0 waiting and answer 3.0, then 4.0.
    auto split = std::stable_partition(loads_.begin(), loads_.end(),
                                       [time](const PendingLoad& load) { return load.due > time; });
    ready.assign(split, loads_.end());
    loads_.erase(split, loads_.end());
    for (const PendingLoad& load : ready) {
      auto unit = load.unit.lock();
      // Checked before the draw, so a unit that is gone or no longer loading uses up no random
      // number.
      if (!unit || unit->state() != AdUnit::State::Loading) continue;
      if (fills()) {
        unit->deliverLoaded();
      } else {
        unit->deliverLoadFailed(std::string(kNoFill));
      }
    }
  }

  void showBanners() {
    for (auto& banner : banners_) {
      auto unit = banner.unit.lock();
      // The strip is compared with the unit's state on every frame, so hiding or destroying a
      // banner needs no call to Core: this turns false and the strip comes down in the next pass.
      const bool wanted = unit && unit->visible() && unit->isLoaded();
      if (wanted && !banner.strip) {
        std::weak_ptr<AdUnit> weak = unit;
        banner.strip = &buildAdBanner(world_, unit->size(), unit->position(), kBannerSortOrder, [weak] {
          if (auto clicked = weak.lock()) clicked->deliverClicked();
        });
        unit->deliverImpression();
      } else if (!wanted && banner.strip) {
        banner.strip->destroy();
        banner.strip = nullptr;
      }
    }
    // A hidden banner stays listed because it may be shown again; an entry goes once its unit has
    // expired and its strip is down.
    std::erase_if(banners_, [](const Banner& banner) { return banner.unit.expired() && !banner.strip; });
  }

  World& world_;
  LocalAdConfig config_;
  Random random_;
  std::deque<std::function<void()>> queued_;
  std::vector<PendingLoad> loads_;
  std::vector<Banner> banners_;
  std::optional<Card> card_;
  std::map<std::string, Placement> placements_;
};

namespace {

// The banner network and the interstitial network are both of this kind.
class LocalUnitNetwork : public AdNetwork, public AdUnitHost {
 public:
  LocalUnitNetwork(AdRole role, std::shared_ptr<LocalAdNetworks::Core> core) : role_(role), core_(std::move(core)) {}

  void initialize(std::string_view appId) override {
    initialized_ = true;
    core_->world().log().info(kLog, std::string(toString(role_)) + " started for \"" + std::string(appId) + "\"");
  }
  bool initialized() const override { return initialized_; }
  void setAppPausesInBackground(bool /*pause*/) override {}

  std::shared_ptr<AdUnit> makeBanner(std::string unitId, BannerSize size, BannerPosition position) override {
    // weak_from_this() gives a usable host only because the LocalAdNetworks constructor creates
    // this network in a shared_ptr.
    auto unit = std::make_shared<AdUnit>(role_, AdFormat::Banner, std::move(unitId), weak_from_this(), size, position);
    core_->addBanner(*unit);
    return unit;
  }
  std::shared_ptr<AdUnit> makeInterstitial(std::string unitId) override {
    return std::make_shared<AdUnit>(role_, AdFormat::Interstitial, std::move(unitId), weak_from_this());
  }
  std::shared_ptr<AdUnit> makeRewarded(std::string unitId) override {
    return std::make_shared<AdUnit>(role_, AdFormat::Rewarded, std::move(unitId), weak_from_this());
  }

  void requestLoad(AdUnit& unit) override { core_->scheduleLoad(unit); }

  void requestShow(AdUnit& unit) override {
    if (unit.format() == AdFormat::Banner) return;  // drawn by the core once loaded
    std::weak_ptr<AdUnit> weak = unit.weak_from_this();
    if (core_->cardUp()) {
      // The refusal is queued so that the failure arrives after show() has returned, not in the
      // middle of it.
      core_->later([weak] {
        if (auto refused = weak.lock()) refused->deliverShowFailed(std::string(kCardBusy));
      });
      return;
    }
    LocalAdNetworks::Core::Card card;
    card.unit = weak;
    core_->showCard(std::move(card), std::string(toString(role_)) + ": " + std::string(toString(unit.format())), false);
    // The queue runs in order, so even a card closed before the next frame reports opening and
    // impression ahead of its close.
    core_->later([weak] {
      if (auto shown = weak.lock()) {
        shown->deliverOpened();
        shown->deliverImpression();
      }
    });
  }

  void unitDestroyed(AdUnit& unit) override { core_->dropCardOf(unit); }

 private:
  AdRole role_;
  std::shared_ptr<LocalAdNetworks::Core> core_;
  bool initialized_ = false;
};

// Videos go by placement name instead of by unit. Their state lives in Core, because the card's
// closing and the frame both change it.
class LocalVideoNetwork : public VideoNetwork {
 public:
  explicit LocalVideoNetwork(std::shared_ptr<LocalAdNetworks::Core> core) : core_(std::move(core)) {}

  bool isSupported() const override { return core_->config().videoSupported; }
  void setMetaData(std::string category, std::string key, std::string value) override {
    // Category "a" and key "b" are stored as "a.b"; setting the same pair again overwrites the
    // value.
    metaData_[category + "." + key] = std::move(value);
  }
  void initialize(std::string gameId, bool testMode) override {
    if (!isSupported()) {
      core_->world().log().warning(kLog, "the video network does not run on this machine");
      return;
    }
    if (core_->videoInitialized) return;
    core_->videoInitialized = true;
    core_->world().log().info(kLog, "video network started for \"" + gameId + "\"" + (testMode ? " in test mode" : ""));
  }
  bool isInitialized() const override { return core_->videoInitialized; }
  bool isReady(std::string_view placement) const override { return core_->placementReady(placement); }

  void show(std::string_view placement, std::function<void(ShowResult)> onResult) override {
    // For a name not asked about before, this check also starts the fetch: the call reports
    // Failed, but a later one can succeed.
    if (!core_->placementReady(placement) || core_->cardUp()) {
      if (onResult) core_->later([onResult] { onResult(ShowResult::Failed); });
      return;
    }
    // closeCard() restarts the fetch only for a placement marked as shown, so the mark is set
    // before the card goes up.
    core_->markShown(placement);
    LocalAdNetworks::Core::Card card;
    card.video = true;
    card.placement = placementName(placement);
    card.videoResult = std::move(onResult);
    core_->showCard(std::move(card), "video network: " + placementName(placement), false);
  }

 private:
  std::shared_ptr<LocalAdNetworks::Core> core_;
  std::map<std::string, std::string> metaData_;
};

class LocalSplashService : public SplashService {
 public:
  explicit LocalSplashService(std::shared_ptr<LocalAdNetworks::Core> core) : core_(std::move(core)) {}

  // Each advertisement is filled as a unit's request is: with no fill nothing shows.
  void showSplash() override {
    // The card is checked first, so a splash refused for that reason makes no draw.
    if (core_->cardUp() || !core_->fills()) return;
    core_->showCard({}, "splash service: start-up advertisement", false);
  }

  // The first press shows the exit advertisement (with Quit) when one fills; a press while a
  // card is up closes it.
  bool onBackPressed() override {
    // True tells the caller that the press was used up; false, when nothing fills, leaves the
    // press to the caller.
    if (core_->cardUp()) return core_->closeCard();
    if (!core_->fills()) return false;
    core_->showCard({}, "splash service: exit advertisement", true);
    return true;
  }

 private:
  std::shared_ptr<LocalAdNetworks::Core> core_;
};

}  // namespace

// core_ is declared before the networks in the class and so is built first; each of them takes a
// share of it.
LocalAdNetworks::LocalAdNetworks(World& world, LocalAdConfig config)
    : core_(std::make_shared<Core>(world, config)),
      banner_(std::make_shared<LocalUnitNetwork>(AdRole::Banner, core_)),
      interstitial_(std::make_shared<LocalUnitNetwork>(AdRole::Interstitial, core_)),
      video_(std::make_unique<LocalVideoNetwork>(core_)),
      splash_(std::make_unique<LocalSplashService>(core_)) {}

LocalAdNetworks::~LocalAdNetworks() = default;

const LocalAdConfig& LocalAdNetworks::config() const { return core_->config(); }
AdNetwork& LocalAdNetworks::banner() { return *banner_; }
AdNetwork& LocalAdNetworks::interstitial() { return *interstitial_; }
VideoNetwork& LocalAdNetworks::video() { return *video_; }
SplashService& LocalAdNetworks::splash() { return *splash_; }
void LocalAdNetworks::frame(World& /*world*/) { core_->frame(); }
Ref<Object> LocalAdNetworks::card() const { return core_->cardObject(); }
// Looks at the object instead of the record, so a card destroyed from outside stops counting at
// once, before frame() has closed it.
bool LocalAdNetworks::cardShowing() const { return static_cast<bool>(core_->cardObject()); }
bool LocalAdNetworks::closeCard() { return core_->closeCard(); }

}  // namespace engine
