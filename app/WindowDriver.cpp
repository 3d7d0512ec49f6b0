#include "app/WindowDriver.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/DeviceEvent.h"
#include "app/GameSession.h"
#include "app/Screenshot.h"
#include "app/ScriptedWindowKeys.h"
#include "app/WindowHints.h"
#include "engine/core/AssetRoot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/devices/InputDevices.h"
#include "engine/platform/Platform.h"
#include "engine/render/VideoSettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/touch/TouchControls.h"
#include "engine/ui/UiSystem.h"
#include "game/kit/MouseLook.h"
#include "game/level/ObjectiveHandler.h"

#if defined(__SANITIZE_ADDRESS__)
#define DIMLIGHT_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DIMLIGHT_LEAK_CHECKED 1
#endif
#endif
#if defined(DIMLIGHT_LEAK_CHECKED) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kOrganisation = "Dimlight";
constexpr const char* kApplication = "Dimlight";
// A frame longer than this (a breakpoint, a dragged window) is stepped as this long, so
// the game does not jump.
constexpr float kLongestStep = 0.1f;

// SDL calls this as events arrive, before they are queued (on a phone, possibly on the
// system's thread, with no time given afterwards): the app's trip to the background is
// handled here, not in the loop.
int SDLCALL lifecycleFilter(void* userData, SDL_Event* event) {
  auto* platform = static_cast<engine::Platform*>(userData);
  switch (event->type) {
    case SDL_APP_WILLENTERBACKGROUND:
      platform->enterBackground();
      return 0;
    case SDL_APP_DIDENTERFOREGROUND:
      platform->enterForeground();
      return 0;
    case SDL_APP_TERMINATING:
    case SDL_APP_LOWMEMORY:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
      return 0;
    default:
      return 1;
  }
}

std::filesystem::path userDataFolder() {
  char* path = SDL_GetPrefPath(kOrganisation, kApplication);
  if (path == nullptr) return {};
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

// A level plays while a look behaviour is live and game time runs: the mouse then looks and
// fires (in menus and on pause it points and clicks), and the touch controls are in play.
bool levelPlays(engine::World& world) {
  if (world.time().timeScale() <= 0.0f) return false;
  for (const game::MouseLook* look : world.findComponents<game::MouseLook>()) {
    if (look->enabled()) return true;
  }
  return false;
}

// The crosshair marks the aim only while nothing covers the view: the objective panel keeps
// the mouse captured (fire closes it) yet takes that press, so no cross shows inside it. Pause
// and the result screens stop game time, which frees the mouse and hides the cross already.
bool crosshairShows(const engine::World& world, bool captured) {
  return captured && world.findComponents<game::ObjectiveHandler>().empty();
}

// Frames per second and frame time, averaged over half a second.
class FrameCounter {
 public:
  void frame(double seconds) {
    elapsed_ += seconds;
    ++frames_;
    if (elapsed_ >= 0.5) {
      fps_ = frames_ / elapsed_;
      milliseconds_ = elapsed_ * 1000.0 / frames_;
      elapsed_ = 0.0;
      frames_ = 0;
    }
  }
  [[nodiscard]] double fps() const { return fps_; }
  [[nodiscard]] double milliseconds() const { return milliseconds_; }

 private:
  double elapsed_ = 0.0;
  int frames_ = 0;
  double fps_ = 0.0;
  double milliseconds_ = 0.0;
};

// Mesa unloads its GL driver (a "..._dri.so") when the window's display closes. What the driver
// set up once for the whole process is then held only by code that is gone, and the leak checker
// of a sanitized build reports it at exit, after every window run. Such a build keeps the driver
// loaded until the program ends, so that memory stays reachable from where it was made.
void keepGlDriverLoaded() {
#if defined(DIMLIGHT_LEAK_CHECKED) && defined(__linux__)
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* found) {
        const std::string_view path = info->dlpi_name != nullptr ? info->dlpi_name : "";
        if (path.ends_with("_dri.so")) static_cast<std::vector<std::string>*>(found)->emplace_back(path);
        return 0;
      },
      &drivers);
  // Opened again, not in the walk above: that holds the loader's lock. The handle is never
  // closed; RTLD_NODELETE keeps the driver even through the closes of its other holders.
  for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

// A press and release of a key, as the keyboard sends them, into SDL's queue: a key a script
// presses goes through the same handling as a real one, with the next frame's events.
void pushKeyPress(const std::string& name) {
  SDL_Event event{};
  event.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
  event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
  }
}

constexpr SDL_TouchID kScriptTouchId = 1;

// A script's device event as the SDL events the device would send (DeviceEvent.h).
void pushDeviceEvent(const DeviceEvent& device, engine::Log& log) {
  SDL_Event event{};
  const auto edges = [&device]() -> std::vector<bool> {
    switch (device.edge) {
      case DeviceEvent::Edge::Down: return {true};
      case DeviceEvent::Edge::Up: return {false};
      case DeviceEvent::Edge::Press: break;
    }
    return {true, false};
  }();
  switch (device.kind) {
    case DeviceEvent::Kind::Key: {
      const SDL_Keycode key = SDL_GetKeyFromName(device.name.c_str());
      if (key == SDLK_UNKNOWN) {
        log.warning("script", "no key is called \"" + device.name + "\"");
        return;
      }
      event.key.keysym.sym = key;
      event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      for (const bool down : edges) {
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.timestamp = SDL_GetTicks();
        SDL_PushEvent(&event);
      }
      return;
    }
    case DeviceEvent::Kind::MouseMotion:
      event.type = SDL_MOUSEMOTION;
      event.motion.xrel = static_cast<Sint32>(std::lround(device.x));
      event.motion.yrel = static_cast<Sint32>(std::lround(device.y));
      event.motion.timestamp = SDL_GetTicks();
      SDL_PushEvent(&event);
      return;
    case DeviceEvent::Kind::Click:
      event.button.button = SDL_BUTTON_LEFT;
      for (const bool down : {true, false}) {
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.timestamp = SDL_GetTicks();
        SDL_PushEvent(&event);
      }
      return;
    case DeviceEvent::Kind::PadButton: {
      const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(device.name.c_str());
      if (button == SDL_CONTROLLER_BUTTON_INVALID) {
        log.warning("script", "no gamepad button is called \"" + device.name + "\"");
        return;
      }
      event.cbutton.button = static_cast<Uint8>(button);
      for (const bool down : edges) {
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.cbutton.timestamp = SDL_GetTicks();
        SDL_PushEvent(&event);
      }
      return;
    }
    case DeviceEvent::Kind::PadAxis: {
      const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(device.name.c_str());
      if (axis == SDL_CONTROLLER_AXIS_INVALID) {
        log.warning("script", "no gamepad axis is called \"" + device.name + "\"");
        return;
      }
      event.type = SDL_CONTROLLERAXISMOTION;
      event.caxis.axis = static_cast<Uint8>(axis);
      event.caxis.value = static_cast<Sint16>(std::lround(std::clamp(device.x, -1.0f, 1.0f) * 32767.0f));
      event.caxis.timestamp = SDL_GetTicks();
      SDL_PushEvent(&event);
      return;
    }
    case DeviceEvent::Kind::Finger:
    case DeviceEvent::Kind::FingerMotion: {
      // The script's touch screen: a surface of its own, as a phone's would be.
      event.tfinger.touchId = kScriptTouchId;
      event.tfinger.fingerId = device.finger;
      event.tfinger.x = device.x;
      event.tfinger.y = device.y;
      event.tfinger.pressure = 1.0f;
      event.tfinger.timestamp = SDL_GetTicks();
      if (device.kind == DeviceEvent::Kind::FingerMotion) {
        event.type = SDL_FINGERMOTION;
        SDL_PushEvent(&event);
        return;
      }
      for (const bool down : edges) {
        event.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
        SDL_PushEvent(&event);
      }
      return;
    }
  }
}

// The text box's screen area as SDL's rectangle: whole pixels that cover all of it.
SDL_Rect textInputRect(const engine::Input::ScreenArea& area) {
  const int left = static_cast<int>(std::floor(area.min.x));
  const int top = static_cast<int>(std::floor(area.min.y));
  return SDL_Rect{left, top, static_cast<int>(std::ceil(area.max.x)) - left, static_cast<int>(std::ceil(area.max.y)) - top};
}

std::string formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

class Window {
 public:
  ~Window() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }

  bool open(const LaunchOptions& options, engine::Log& log) {
    applyWindowHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
      log.error("app", std::string("no display to open a window on: ") + SDL_GetError() +
                           " (run with --headless, or under xvfb-run)");
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The 3D view has its own depth buffer offscreen; the window needs none.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // Pointer positions and the drawable are both in pixels only without high-DPI scaling.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Dimlight", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(options.windowWidth, 64), std::max(options.windowHeight, 64), flags);
    if (window_ == nullptr) {
      log.error("app", std::string("cannot open the window: ") + SDL_GetError());
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
      log.error("app", std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
      return false;
    }
    keepGlDriverLoaded();
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
      log.info("app", "vertical sync is not available; the frame cap keeps the pace");
    }
    return true;
  }

  // Throws the GL context away and makes a new one, as a phone may do behind the app's back.
  bool replaceContext(engine::Log& log) {
    SDL_GL_DeleteContext(context_);
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
      log.error("app", std::string("no OpenGL ES 3.0 context after losing the last: ") + SDL_GetError());
      return false;
    }
    return true;
  }

  [[nodiscard]] engine::Vec2 drawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
  }
  [[nodiscard]] float dpi() const {
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f) return 96.0f;
    return dpi;
  }
  void toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  [[nodiscard]] bool focused() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }
  void swap() { SDL_GL_SwapWindow(window_); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

bool saveScreenshot(engine::GlRenderer& renderer, engine::Vec2 size, const std::filesystem::path& file, engine::Log& log) {
  const int width = static_cast<int>(size.x);
  const int height = static_cast<int>(size.y);
  const auto pixels = renderer.readPixels(width, height);
  if (!savePng(file, width, height, pixels)) {
    log.error("app", file.string() + ": cannot write the screenshot");
    return false;
  }
  log.info("app", "screenshot saved: " + file.string());
  return true;
}

// A file or folder of the game's own assets: from the asset folder given, else (a test's
// fixtures hold only scenes) from the game's.
std::filesystem::path gameAsset(const std::filesystem::path& assetRoot, const std::filesystem::path& relative) {
  std::error_code error;
  if (std::filesystem::exists(assetRoot / relative, error)) return assetRoot / relative;
  if (const auto gameAssets = engine::findAssetRoot()) return gameAssets->root / relative;
  return assetRoot / relative;
}

// One window run: the loop and, one method each, the parts of a frame in the order they run.
class WindowRun {
 public:
  WindowRun(const LaunchOptions& options, Window& window, GameSession& session, engine::GlRenderer& renderer,
            std::filesystem::path dataFolder, engine::Log& log)
      : options_(options),
        window_(window),
        session_(session),
        world_(session.world()),
        renderer_(renderer),
        platform_(world_.system<engine::Platform>()),
        scriptedKeys_(world_.system<ScriptedWindowKeys>()),
        devices_(world_.input(), &world_.store()),
        dataFolder_(std::move(dataFolder)),
        log_(log),
        overlay_(options.overlay) {
    watchLifecycle();
    followScreenSize();
    if (options_.safeArea) platform_.simulateSafeArea(options_.safeArea);
    followSafeArea();
  }

  ~WindowRun() { SDL_SetEventFilter(nullptr, nullptr); }

  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  // Runs frames until the window closes, the game quits or the frames asked for are done;
  // the exit status of the run (0 when nothing failed).
  int run() {
    last_ = Clock::now();
    while (true) {
      const auto frameStart = Clock::now();
      const float delta = frameDelta(measureFrame());
      if (!pumpEvents(delta)) break;
      if (platform_.inBackground()) {
        // No GL while in the background, and no frames: wait for the way back.
        SDL_WaitEventTimeout(nullptr, 100);
        continue;
      }
      stepGame(delta);
      if (!loseContextIfAsked()) return kExitNoWindow;
      followMouseCapture();
      followTextInput();
      const bool lastFrame = options_.framesGiven && frames_ >= options_.frames;
      // Before --draw-from the frames are stepped, not drawn.
      if (options_.drawFrom && frames_ < *options_.drawFrom && !lastFrame) continue;
      const engine::Vec2 size = window_.drawableSize();
      renderer_.render(world_, size, renderOptions());
      saveScreenshots(size, lastFrame);
      window_.swap();
      if (lastFrame) break;
      paceFrame(frameStart);
    }
    return exitCode_;
  }

  [[nodiscard]] int frames() const { return frames_; }

 private:
  // Lifecycle: the app's trip to the background arrives through SDL's event filter.
  void watchLifecycle() { SDL_SetEventFilter(lifecycleFilter, &platform_); }

  // The event pump: every queued event to the hot keys, the window's own handling and the
  // input devices. False when the run is to end (the window closed, the game quit).
  bool pumpEvents(float delta) {
    // The devices turn the right stick by the frame's own delta: with a fixed step the run
    // repeats exactly.
    devices_.beginFrame(delta);
    screenshotAsked_ = false;
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) {
        running = false;
        continue;
      }
      if (event.type == SDL_KEYDOWN && hotKey(event.key)) continue;
      if (event.type == SDL_WINDOWEVENT) windowEvent(event.window);
      if (event.type == SDL_DISPLAYEVENT) followSafeArea();
      // The context and everything in it is gone; the renderer rebuilds from its CPU data.
      if (event.type == SDL_RENDER_DEVICE_RESET) renderer_.contextLost();
      devices_.handleEvent(event);
    }
    return running && !platform_.quitRequested();
  }

  // The window keys F11, F12, F3 and F4: true when the key was one (the game does not see it).
  bool hotKey(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) return false;
    switch (key.keysym.sym) {
      case SDLK_F11: window_.toggleFullscreen(); return true;
      case SDLK_F12: screenshotAsked_ = true; return true;
      case SDLK_F3: overlay_ = !overlay_; return true;
      case SDLK_F4: debugLines_ = !debugLines_; return true;
      default: return false;
    }
  }

  // Lifecycle on the desktop: a minimised window is an app in the background; a resized one
  // tells the devices and the touch controls its new size.
  void windowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
      minimised_ = true;
      platform_.enterBackground();
    } else if ((event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_SHOWN) && minimised_) {
      minimised_ = false;
      platform_.enterForeground();
    } else if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      followScreenSize();
      followSafeArea();
    }
  }

  // The screen's size: the devices turn the fingers' fractions of it into pixels, and the
  // touch controls (made here: a window run has them) lay themselves out on it.
  void followScreenSize() {
    const engine::Vec2 size = window_.drawableSize();
    devices_.setScreen(size);
    world_.system<engine::TouchControls>().setScreen(size, window_.dpi());
  }

  // The safe area: asked of the platform at the start and whenever the window's shape or the
  // display's orientation changes (a phone turned the other way up has its notch on the other
  // side), not every frame: on a phone the question crosses into Java.
  void followSafeArea() {
    const engine::ScreenInsets insets = platform_.safeAreaInsets();
    world_.system<engine::UiSystem>().setSafeArea(insets);
    world_.system<engine::TouchControls>().setSafeArea(insets);
  }

  // Frame pacing, the clock: the real time since the last frame, also for the overlay.
  double measureFrame() {
    const auto now = Clock::now();
    const double measured = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    counter_.frame(measured);
    return measured;
  }

  // The frame's one delta, for the devices and the world: the fixed step, or the measured
  // time cut to the longest step.
  [[nodiscard]] float frameDelta(double measured) const {
    return options_.fixedDelta ? options_.deltaSeconds : std::min(static_cast<float>(measured), kLongestStep);
  }

  // One step of the game; then the keys and device events a script sent go into SDL's queue
  // for the next frame.
  void stepGame(float delta) {
    session_.step(delta);
    for (const std::string& key : scriptedKeys_.take()) pushKeyPress(key);
    for (const std::string& text : scriptedKeys_.takeDevices()) {
      if (const auto device = parseDeviceEvent(text)) pushDeviceEvent(*device, log_);
    }
    ++frames_;
  }

  // --lose-context-at: the GL context replaced at that frame. False when no new one came.
  bool loseContextIfAsked() {
    if (!options_.loseContextAt || frames_ != *options_.loseContextAt) return true;
    renderer_.contextLost();
    if (!window_.replaceContext(log_)) return false;
    log_.info("app", "the GL context was replaced at frame " + std::to_string(frames_) + "; the renderer rebuilds");
    return true;
  }

  // Mouse capture: captured while a level plays; a free pointer is a menu, where the keys and
  // a gamepad may step through the buttons too. The touch controls are in play while a level
  // plays, whatever the focus.
  void followMouseCapture() {
    const bool playing = levelPlays(world_);
    world_.system<engine::TouchControls>().setGameplay(playing);
    const bool capture = playing && window_.focused();
    if (capture != captured_) {
      captured_ = capture;
      devices_.setMouseCaptured(captured_);
      SDL_SetRelativeMouseMode(captured_ ? SDL_TRUE : SDL_FALSE);
    }
    world_.system<engine::UiSystem>().setMenuMode(!captured_);
  }

  // Text input: the system's (on a phone, its keyboard) runs only while a text box is open,
  // told where the box is (before it starts, and whenever the box moves) so a phone's keyboard
  // or a desktop's composition window does not cover it.
  void followTextInput() {
    const engine::Input& input = world_.input();
    const bool typing = input.textEntryWanted();
    if (typing && input.textEntryArea() && input.textEntryArea() != textEntryArea_) {
      textEntryArea_ = input.textEntryArea();
      SDL_Rect box = textInputRect(*textEntryArea_);
      SDL_SetTextInputRect(&box);
    }
    if (!typing) textEntryArea_.reset();
    if (typing == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (typing) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }

  engine::RenderOptions renderOptions() const {
    engine::RenderOptions render;
    render.debugLines = debugLines_;
    render.crosshair = crosshairShows(world_, captured_);
    render.brightness = engine::videoBrightness(world_.store());
    render.quality = engine::renderQuality(engine::videoQuality(world_.store()));
    if (overlay_) render.overlay = overlayLines();
    return render;
  }

  // The frame overlay (F3): the pace, the renderer's last frame and the world's size.
  std::vector<std::string> overlayLines() const {
    const engine::FrameStats& stats = renderer_.lastStats();
    return {formatted("%.1f frames a second", counter_.fps()), formatted("%.2f ms a frame", counter_.milliseconds()),
            formatted("%.2f ms to draw (CPU)", stats.cpuMilliseconds),
            std::to_string(stats.drawCalls) + " draw calls, " + std::to_string(stats.triangles) + " triangles",
            std::to_string(world_.objects().size()) + " live objects"};
  }

  // Screenshots: F12's into the user's data folder, and --screenshot's of the last frame
  // (a failure there fails the run).
  void saveScreenshots(engine::Vec2 size, bool lastFrame) {
    if (screenshotAsked_) {
      if (dataFolder_.empty()) {
        log_.warning("app", "no user data folder to save the screenshot in");
      } else {
        saveScreenshot(renderer_, size, nextScreenshotPath(dataFolder_), log_);
      }
    }
    if (lastFrame && !options_.screenshotFile.empty() && !saveScreenshot(renderer_, size, options_.screenshotFile, log_)) {
      exitCode_ = kExitBadInput;
    }
  }

  // Frame pacing, the cap: waits out the rest of the frame's share of a second (on top of
  // vsync); a fixed-step run does not wait.
  void paceFrame(Clock::time_point frameStart) const {
    const int cap = options_.frameCap ? *options_.frameCap : engine::videoFrameCap(world_.store());
    if (cap <= 0 || options_.fixedDelta) return;
    std::this_thread::sleep_until(frameStart +
                                  std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap)));
  }

  const LaunchOptions& options_;
  Window& window_;
  GameSession& session_;
  engine::World& world_;
  engine::GlRenderer& renderer_;
  engine::Platform& platform_;
  // Made before the first frame: its presence tells the script player that window keys act.
  ScriptedWindowKeys& scriptedKeys_;
  engine::InputDevices devices_;
  const std::filesystem::path dataFolder_;
  engine::Log& log_;
  FrameCounter counter_;
  Clock::time_point last_;
  bool overlay_;
  bool debugLines_ = false;
  bool minimised_ = false;
  bool captured_ = false;
  bool screenshotAsked_ = false;
  // The text box's area last handed to SDL.
  std::optional<engine::Input::ScreenArea> textEntryArea_;
  int frames_ = 0;
  int exitCode_ = 0;
};

}  // namespace

int runWindow(LaunchOptions options, const std::filesystem::path& assetRoot) {
  engine::Log log;
  // A screenshot run is reproducible: fixed steps, whatever the machine's speed.
  if (!options.screenshotFile.empty()) options.fixedDelta = true;
  Window window;
  if (!window.open(options, log)) return kExitNoWindow;

  const std::filesystem::path dataFolder = userDataFolder();
  GameSession session(options, assetRoot, log);
  if (const int failed = session.open("window", dataFolder.empty() ? std::filesystem::path() : dataFolder / "settings.db")) {
    return failed;
  }
  engine::GlRenderer renderer(log, gameAsset(assetRoot, std::filesystem::path("fonts") / "DejaVuSans.ttf"),
                              gameAsset(assetRoot, "textures"));
  int exitCode = 0;
  int frames = 0;
  {
    WindowRun run(options, window, session, renderer, dataFolder, log);
    exitCode = run.run();
    frames = run.frames();
  }
  renderer.releaseGpuObjects();
  const int finished = session.finish();
  log.info("app", "window closed after " + std::to_string(frames) + " frames");
  return exitCode != 0 ? exitCode : finished;
}

}  // namespace app
