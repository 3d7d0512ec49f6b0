/*
 * Checks and shapes the game's requests to the operating system, then passes them to a
 * PlatformBackend. A link goes through refusalReason before openUrl hands it on, and each outcome
 * is logged. Going to the background stores the time scale and whether this class paused the
 * audio; returning reads both back. The inBackground_ flag makes the two calls alternate and also
 * silences rumble.
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/HapticSettings.h"
#include "engine/store/SettingsStore.h"

namespace engine {

namespace {

constexpr std::string_view kLog = "platform";
constexpr std::string_view kFacebookPagePrefix = "fb://page/";
constexpr std::string_view kTwitterUserPrefix = "twitter://user?user_id=";
constexpr std::size_t kMaxAppLinkIdLength = 32;
// Characters a web address may not hold outside percent-encoding; the opener would pass them
// on, but a browser or an app parsing the link may read them as something else.
constexpr std::string_view kUnsafeCharacters = "\"<>\\^`{|}";
// How much of a refused address goes into the log line.
constexpr std::size_t kLoggedAddressLength = 160;

// Empty text fails, so an app link without an id and a port colon with nothing after it are both
// refused.
bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isAppLinkWithId(std::string_view address, std::string_view prefix) {
  if (!address.starts_with(prefix)) return false;
  const std::string_view id = address.substr(prefix.size());
  return id.size() <= kMaxAppLinkIdLength && allDigits(id);
}

// The cast is needed because std::isalnum is undefined for negative values other than EOF, and a
// byte outside ASCII is negative where char is signed.
bool isHostCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.'; }

std::string lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The address as one readable line: control characters and bytes outside ASCII as \xNN.
std::string printable(std::string_view address) {
  std::string out;
  // The limit counts bytes of the address, not of the output: 160 escaped bytes give 640
  // characters.
  for (std::size_t i = 0; i < address.size() && i < kLoggedAddressLength; ++i) {
    const auto c = static_cast<unsigned char>(address[i]);
    // The backslash is escaped as well, so a tab, shown as \x09, can't be confused with those four
    // characters typed out in the address.
    if (c < 0x20 || c >= 0x7f || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (address.size() > kLoggedAddressLength) out += "...";
  return out;
}

}  // namespace

namespace applinks {

std::string facebookPage(std::string_view pageNumber) {
  return std::string(kFacebookPagePrefix) + std::string(pageNumber);
}

std::string twitterUser(std::string_view userId) { return std::string(kTwitterUserPrefix) + std::string(userId); }

}  // namespace applinks

Platform::Platform(World& world) : world_(world), backend_(makeSystemPlatformBackend(world.log())) {}

Platform::~Platform() = default;

void Platform::useBackend(std::unique_ptr<PlatformBackend> backend) {
  // The member is never left null, which is why the other methods use it without a test.
  backend_ = backend ? std::move(backend) : makeSystemPlatformBackend(world_.log());
}

// Works from the whole address inwards and returns the first reason found. The byte loop comes
// first, so the later steps deal with printable ASCII only.
std::optional<std::string> Platform::refusalReason(std::string_view address) {
  if (address.empty()) return "the address is empty";
  // The number is written out in the text, so it has to change together with kMaxAddressLength.
  if (address.size() > kMaxAddressLength) return "the address is longer than 2048 bytes";
  for (const char character : address) {
    const auto c = static_cast<unsigned char>(character);
    if (c < 0x20 || c == 0x7f) return "the address holds a control character";
    if (c >= 0x80) return "the address holds a byte outside ASCII (percent-encode it)";
    if (c == ' ') return "the address holds a space";
  }
  // Has to come before the scheme test, which would turn both forms away. A link with one of these
  // prefixes but a bad id falls through and is refused there.
  if (isAppLinkWithId(address, kFacebookPagePrefix) || isAppLinkWithId(address, kTwitterUserPrefix)) {
    return std::nullopt;
  }

  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return "the address has no scheme";
  const std::string scheme = lowercase(address.substr(0, colon));
  if (scheme != "http" && scheme != "https") {
    return "only http and https addresses are opened, not " + printable(scheme) + ":";
  }
  std::string_view rest = address.substr(colon + 1);
  if (!rest.starts_with("//")) return "the address has no host";
  rest.remove_prefix(2);

  // With nothing after the authority the search gives npos, and min turns that into the end of the
  // text. When "h:80/a" is left, the authority is "h:80", the host "h", the port "80" and the
  // remainder "/a".
  const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
  const std::string_view authority = rest.substr(0, authorityEnd);
  if (authority.find('@') != std::string_view::npos) return "the address names a user before its host";
  const std::size_t portColon = authority.find(':');
  // Without a port portColon is npos, and substr then takes the whole authority.
  const std::string_view host = authority.substr(0, portColon);
  if (host.empty()) return "the address has no host";
  if (!std::all_of(host.begin(), host.end(), isHostCharacter))
    return "the address's host holds a character hosts do not";
  if (portColon != std::string_view::npos) {
    const std::string_view port = authority.substr(portColon + 1);
    if (port.size() > 5 || !allDigits(port)) return "the address's port is not a number";
  }

  // Only this part still needs the test, since the checks above have already narrowed the scheme,
  // host and port to a few characters.
  const std::string_view remainder = rest.substr(authorityEnd);
  if (remainder.find_first_of(kUnsafeCharacters) != std::string_view::npos) {
    return "the address holds a character that must be percent-encoded";
  }
  return std::nullopt;
}

bool Platform::openUrl(std::string_view address) {
  if (const auto reason = refusalReason(address)) {
    world_.log().warning(kLog, "refused to open \"" + printable(address) + "\": " + *reason);
    return false;
  }
  const std::string accepted(address);
  if (!backend_->openUrl(accepted)) {
    // Written as it is, without printable, because an accepted address holds printable ASCII only.
    world_.log().warning(kLog, "the system did not open " + accepted);
    return false;
  }
  world_.log().info(kLog, "opened " + accepted);
  return true;
}

std::optional<std::vector<std::string>> Platform::installedPackages() { return backend_->installedPackages(); }

bool Platform::isAppInstalled(std::string_view package) {
  const auto packages = installedPackages();
  if (!packages) return false;
  return std::find(packages->begin(), packages->end(), package) != packages->end();
}

void Platform::quit() {
  // Only the first request is logged, but the backend is told on each call.
  if (!quitRequested_) world_.log().info(kLog, "quit requested");
  quitRequested_ = true;
  backend_->quit();
}

void Platform::keepScreenAwake(bool awake) {
  screenKeptAwake_ = awake;
  backend_->keepScreenAwake(awake);
}

void Platform::rumble(float strength, float seconds) {
  // The negated comparison also turns away a strength that is NaN, since comparing with NaN gives
  // false.
  if (!(strength > 0.0f) || std::isnan(seconds) || inBackground_) return;
  if (world_.hasStore() && !hapticsEnabled(world_.store())) return;
  constexpr float kShortest = 0.01f;
  constexpr float kLongest = 1.0f;
  // Clamping before the conversion keeps even an infinite length in range: 0.004 s becomes 10 ms,
  // 0.25 s becomes 250 and 5 s becomes 1000.
  const int milliseconds = static_cast<int>(std::lround(std::clamp(seconds, kShortest, kLongest) * 1000.0f));
  backend_->rumble(std::min(strength, 1.0f), milliseconds);
}

ScreenInsets Platform::safeAreaInsets() {
  if (simulatedInsets_) return *simulatedInsets_;
  return backend_->safeAreaInsets();
}

void Platform::enterBackground() {
  if (inBackground_) return;
  // Set before the event, so a listener that calls enterBackground again returns at once.
  inBackground_ = true;
  // The screens go first, so that a pause they open is among what comes back.
  onEnterBackground_.invoke();
  Clock& clock = world_.time();
  // If a listener has just paused the game by setting the scale to 0, then 0 is remembered and the
  // game is still paused on return.
  timeScaleBeforeBackground_ = clock.timeScale();
  clock.setTimeScale(0.0f);
  Audio* audio = world_.findSystem<Audio>();
  // Also false when the world has no audio, so an Audio made while in the background isn't resumed
  // on return.
  heldAudio_ = audio != nullptr && !audio->pausedAll();
  if (heldAudio_) audio->pauseAll();
  world_.input().releaseAll();
  // The OS may end the app without another word once it is in the background.
  if (world_.hasStore()) world_.store().flush();
  world_.log().info(kLog, "in the background");
}

void Platform::enterForeground() {
  if (!inBackground_) return;
  inBackground_ = false;
  world_.time().setTimeScale(timeScaleBeforeBackground_);
  if (Audio* audio = world_.findSystem<Audio>(); audio != nullptr && heldAudio_) audio->resumeAll();
  heldAudio_ = false;
  world_.log().info(kLog, "back in the foreground");
  // Raised last, so listeners find the time scale and audio restored, and what they change is not
  // overwritten.
  onEnterForeground_.invoke();
}

}  // namespace engine
