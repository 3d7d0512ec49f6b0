#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/System.h"
#include "engine/platform/PlatformBackend.h"

namespace engine {

class World;

// The two apps whose own page links the game builds (the social-link buttons). The Platform
// opens these forms, with an id of digits only, besides http and https addresses.
namespace applinks {
inline constexpr std::string_view kFacebookPackage = "com.facebook.katana";
inline constexpr std::string_view kTwitterPackage = "com.twitter.android";
// "fb://page/<pageNumber>"
[[nodiscard]] std::string facebookPage(std::string_view pageNumber);
// "twitter://user?user_id=<userId>"
[[nodiscard]] std::string twitterUser(std::string_view userId);
}  // namespace applinks

// The world's door to the operating system (world.system<engine::Platform>()): the link
// opener, the installed-apps query, quitting, keeping the screen awake and the app's trips
// to the background. Everything goes through a PlatformBackend (the system's by default;
// RecordingPlatform::install swaps in a recording one for tests).
//
// Links. openUrl hands an address to the system only when it is
//   - http:// or https:// (scheme in any letter case) with a host of letters, digits, '-'
//     and '.' (no user name or password before it), an optional port of digits, and a
//     path, query and fragment of printable ASCII without spaces, quotes, '<', '>', '\',
//     '^', '`', '{', '|' or '}' (anything else must be percent-encoded); or
//   - one of the two app page links of applinks, with an id of 1 to 32 digits;
// and at most kMaxAddressLength bytes long. Everything else (empty, file:, javascript:,
// intent:, market:, data:, control characters, spaces, non-ASCII bytes) is refused with one
// warning under "platform" that says why, and nothing reaches the system. No shell is ever
// involved: SDL starts the opener with the address as one argument.
//
// Lifecycle. The window calls enterBackground() from SDL's event filter when the app is about
// to go to the background (the OS may give no time afterwards) and enterForeground() when it
// is back; tests call them directly. Going to the background, in this order:
//   1. raises onEnterBackground (the in-level screens open their pause state here, so what
//      they set is what comes back),
//   2. remembers the time scale and sets it to 0,
//   3. holds the world's audio (engine::Audio::pauseAll), when it has any,
//   4. releases every held input (no key stays stuck down),
//   5. flushes the settings store, so progress survives the OS killing the app.
// Coming back sets the time scale remembered in step 2, lets the audio go on (unless it was
// already held before, by someone else) and then raises onEnterForeground. A second
// enterBackground before enterForeground, or an enterForeground without one, does nothing.
// No GL call may be made while inBackground().
//
// Rumble. rumble() shakes the phone and the gamepads briefly (a zombie's blow, a scare), unless
// the player has turned it off (haptics.enabled, HapticSettings.h) or the app is in the
// background. Strength is clamped to 0..1 and the length to 10 ms..1 s; a strength of 0 or
// less, or a length that is not a number, does nothing.
//
// Safe area. safeAreaInsets() is what the system reports (zero on the desktop), unless
// simulateSafeArea() has set insets of its own (the desktop's --safe-area, for trying a
// notched phone's layout); the window hands them to the UI's layout every frame. Main thread only, like the rest of the world:
// where SDL calls its event filter from another thread (Android's Java thread), the window
// must hand the call over to the main thread.
class Platform : public System {
 public:
  static constexpr std::size_t kMaxAddressLength = 2048;

  explicit Platform(World& world);
  ~Platform() override;

  // Null puts the system's backend back.
  void useBackend(std::unique_ptr<PlatformBackend> backend);
  [[nodiscard]] PlatformBackend& backend() { return *backend_; }

  // Why the address would be refused, or nothing when openUrl would hand it on.
  [[nodiscard]] static std::optional<std::string> refusalReason(std::string_view address);
  // Opens the address when it passes the checks above; false when refused (logged) or when
  // the system would not open it.
  bool openUrl(std::string_view address);

  // Package names of the installed apps, fetched afresh on every call; nothing when the
  // query failed. The desktop has none.
  [[nodiscard]] std::optional<std::vector<std::string>> installedPackages();
  // Exact, case-sensitive comparison; false when the query failed.
  [[nodiscard]] bool isAppInstalled(std::string_view package);

  // Ends the application: the main loop stops after the current frame.
  void quit();
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }

  void keepScreenAwake(bool awake);
  [[nodiscard]] bool screenKeptAwake() const { return screenKeptAwake_; }

  void rumble(float strength, float seconds);

  [[nodiscard]] ScreenInsets safeAreaInsets();
  // Nothing puts the system's answer back.
  void simulateSafeArea(std::optional<ScreenInsets> insets) { simulatedInsets_ = insets; }

  void enterBackground();
  void enterForeground();
  [[nodiscard]] bool inBackground() const { return inBackground_; }
  [[nodiscard]] Event& onEnterBackground() { return onEnterBackground_; }
  [[nodiscard]] Event& onEnterForeground() { return onEnterForeground_; }

 private:
  World& world_;
  std::unique_ptr<PlatformBackend> backend_;
  Event onEnterBackground_;
  Event onEnterForeground_;
  std::optional<ScreenInsets> simulatedInsets_;
  float timeScaleBeforeBackground_ = 1.0f;
  bool inBackground_ = false;
  bool heldAudio_ = false;
  bool quitRequested_ = false;
  bool screenKeptAwake_ = false;
};

}  // namespace engine
