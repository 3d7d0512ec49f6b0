/*
 * Stands in for the operating system: it notes the requests Platform passes on and answers from
 * values set beforehand, such as acceptLinks, queryFails and insets.
 */
#include "engine/platform/RecordingPlatform.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace engine {

RecordingPlatform& RecordingPlatform::install(World& world) {
  auto backend = std::make_unique<RecordingPlatform>();
  // Taken before the move empties the pointer. Platform owns the backend, so the reference is good
  // only until another useBackend call or the Platform's end.
  RecordingPlatform& installed = *backend;
  world.system<Platform>().useBackend(std::move(backend));
  return installed;
}

bool RecordingPlatform::openUrl(const std::string& address) {
  opened.push_back(address);
  return acceptLinks;
}

std::optional<std::vector<std::string>> RecordingPlatform::installedPackages() {
  // Counted before the failure check, so failed queries count too.
  ++installedQueries;
  if (queryFails) return std::nullopt;
  return installed;
}

void RecordingPlatform::quit() { ++quitCalls; }

void RecordingPlatform::keepScreenAwake(bool awake) {
  screenAwake = awake;
  ++screenAwakeCalls;
}

void RecordingPlatform::rumble(float strength, int milliseconds) { rumbles.push_back(Rumble{strength, milliseconds}); }

ScreenInsets RecordingPlatform::safeAreaInsets() { return insets; }

}  // namespace engine
