/*
 * Passes each frame to the installed set of networks; a null set is replaced by the local one, so
 * the pointer can always be dereferenced.
 */
#include "engine/ads/Ads.h"

#include <utility>

#include "engine/core/World.h"

namespace engine {

Ads::Ads(World& world) : world_(world), networks_(std::make_shared<LocalAdNetworks>(world)) {}

Ads::~Ads() = default;

void Ads::useNetworks(std::shared_ptr<AdNetworks> networks) {
  networks_ = networks ? std::move(networks) : std::make_shared<LocalAdNetworks>(world_);
}

LocalAdNetworks& Ads::useLocalNetworks(LocalAdConfig config) {
  auto local = std::make_shared<LocalAdNetworks>(world_, config);
  // The reference lasts only as long as this set stays installed.
  LocalAdNetworks& installed = *local;
  networks_ = std::move(local);
  return installed;
}

void Ads::frame() {
  // Held for the call: a callback may install other networks.
  const auto current = networks_;
  current->frame(world_);
}

}  // namespace engine
