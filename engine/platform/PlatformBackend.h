#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ScreenInsets.h"

namespace engine {

class Log;

// What the operating system does for the Platform system. The Platform checks every
// request first (addresses especially), so a backend does exactly what it is told.
// The desktop backend speaks to SDL; the Android one asks the package manager through
// SDL's bridge to the Java runtime; tests use RecordingPlatform.
class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;

  // Hands an address that has passed the Platform's checks to the system (browser, or
  // the app that claims the link). False when the system refused it.
  virtual bool openUrl(const std::string& address) = 0;
  // The package names of every installed app, or nothing when the query failed.
  virtual std::optional<std::vector<std::string>> installedPackages() = 0;
  // Asks the application to end (the main loop sees it and stops after its frame).
  virtual void quit() = 0;
  virtual void keepScreenAwake(bool awake) = 0;
  // A short rumble of the phone's vibrator and of every gamepad that has motors: strength
  // 0..1 (already checked), for this many milliseconds (already checked, 1..1000).
  virtual void rumble(float strength, int milliseconds) = 0;
  // The screen's safe area, in the drawable's pixels: what a notch, rounded corners or the
  // gesture bar cover. Zero where nothing does (a desktop).
  virtual ScreenInsets safeAreaInsets() = 0;
};

// The backend of the machine the game was built for: SDL's on the desktop (apps are never
// "installed" there), the package manager's on Android. While SDL's video is not
// initialised (tests, the headless driver) the desktop backend opens nothing and pushes no
// event: it only logs what it would have done, so no run without a window starts a browser.
[[nodiscard]] std::unique_ptr<PlatformBackend> makeSystemPlatformBackend(Log& log);

}  // namespace engine
