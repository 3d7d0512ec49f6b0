#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"
#include "engine/input/devices/DeviceSettings.h"
#include "engine/input/devices/InputBindings.h"

union SDL_Event;

namespace engine {

// Screen points and stick positions; the same type as the core's Vec2, without reaching into
// the core (the core holds the input, not the other way round).
using Vec2 = glm::vec2;

class SettingsStore;

// The device last used (Input::deviceInUse names it for the game): the touch controls show
// while it is Touch.
enum class InputDevice { KeyboardMouse, Touch, Gamepad };

// Turns SDL's keyboard, mouse, touch and game-controller events into the named buttons and
// axes of Input. The window loop calls, every frame, with the one delta of the frame:
//   devices.beginFrame(delta);                  // look movement starts again from 0
//   while (SDL_PollEvent(&event)) devices.handleEvent(event);
//   world.step(delta);                          // Input::endFrame() runs at its end
// and applies mouseCaptured() to the window (relative mouse mode) when it changes.
//
// Keys and pad buttons press the named inputs they are bound to (InputBindings.h: the player's
// choices in the settings store, re-read at every beginFrame, or the defaults below).
// Desktop: WASD or the arrows move ("Horizontal", "Vertical"); the mouse looks ("Look X",
// "Look Y", in mouse pixels × sensitivity) while captured; the left button is "Fire1" while
// captured and the primary pointer otherwise; E "Use", Shift "Sprint", Space "Jump", Escape
// "Back"; Backspace "Erase", Return "Submit", and typed text (SDL's text input) reaches
// Input::typedText while a text box wants it. Android's back button (trapped, see
// applyHints) is "Back" too. Every key that goes down is noted as Input::pressedKeyName.
// Gamepad: left stick moves, right stick looks, right trigger "Fire1", A "Use", B and Start
// "Back", X "Jump", left shoulder or left stick click "Sprint", the d-pad "Navigate Up",
// "Navigate Down", "Navigate Left" and "Navigate Right" (it does not move the player). Every
// button or trigger that goes down is noted as Input::pressedPadButtonName.
// Touch: every finger goes into Input's finger list in screen pixels, and nowhere else: the
// world's touch controls turn the fingers into the stick, the look, their buttons and the
// pointer at the start of the next frame. The mouse leaves the pointer alone while a finger
// is on the screen. Mouse events SDL makes up from touches are ignored, and so are touches
// made up from the mouse.
//
// Devices feed buttons side by side: a button is held while any device holds it. Moving
// axes add up (clamped to -1..1); look movement adds up too. Buttons and axes go to Input's
// devices feed, so a script's (and the touch controls') add to them and hold while they are
// rewritten. Look sensitivity and invert-Y of each device come from the settings store,
// re-read at every beginFrame.
class InputDevices {
 public:
  // Full stick travel turns this many look units a second (× sensitivity).
  static constexpr float kGamepadLookRate = 600.0f;
  // Stick travel below this counts as centred.
  static constexpr float kStickDeadZone = 0.2f;
  // The trigger presses "Fire1" past this and lets go below kTriggerRelease.
  static constexpr float kTriggerPress = 0.5f;
  static constexpr float kTriggerRelease = 0.3f;

  // input must outlive this; store may be null (default settings).
  explicit InputDevices(Input& input, const SettingsStore* store = nullptr);
  ~InputDevices();
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  // Sets SDL's hints for our input model; call before SDL_Init: the back button arrives as a
  // key and never closes the app by itself, touches are not also mouse events, mouse
  // clicks not also touches.
  static void applyHints();

  // Starts a frame: the look movement of the last frame is cleared, the right stick's turn
  // for this frame is added and the settings are read again.
  // deltaSeconds is the frame's: the real delta the world is stepped by (the fixed --dt, or
  // the measured time), at most 0.1 s counted. The devices keep no clock of their own, so
  // the stick turns by the same angle for the same game run at any frame rate.
  void beginFrame(float deltaSeconds);
  void handleEvent(const SDL_Event& event);

  // The screen in pixels: fingers arrive as fractions of it and go on in the same pixels the
  // interface is laid out in. Call it again on a resize.
  void setScreen(Vec2 pixels) { screen_ = pixels; }
  [[nodiscard]] Vec2 screenSize() const { return screen_; }

  // Captured while playing (the mouse looks and fires), released in menus (the mouse points
  // and clicks). The window applies it; changing it lets go of what the mouse held.
  void setMouseCaptured(bool captured);
  [[nodiscard]] bool mouseCaptured() const { return mouseCaptured_; }

  [[nodiscard]] InputDevice lastDevice() const { return lastDevice_; }
  [[nodiscard]] const DeviceSettings& settings() const { return settings_; }
  // Settings to use until the next beginFrame (when there is no store, until replaced).
  void setSettings(const DeviceSettings& settings) { settings_ = settings; }

  // Lets go of every button, axis and finger (focus lost, app in the background).
  void releaseAll();

 private:
  enum Source { kKeyboard, kMouse, kGamepad, kSourceCount };

  void onKey(int scancode, bool down);
  void onMouseMotion(Vec2 position, Vec2 relative);
  void onMouseButton(int button, bool down, Vec2 position);
  void onControllerButton(int button, bool down);
  void onControllerAxis(int axis, float value);
  void onFinger(std::int64_t finger, Vec2 fraction, int kind);
  void used(InputDevice device);

  void hold(Source source, std::string_view button, bool held);
  void releaseSource(Source source);
  void applyMove();
  void addLook(Vec2 look);
  void readBindings();
  // Presses or lets go of what a key or pad button is bound to.
  void pressBound(Source source, std::string_view name, BindingDevice device, bool down);

  Input& input_;
  const SettingsStore* store_;
  DeviceSettings settings_;
  InputBindings bindings_;
  InputDevice lastDevice_ = InputDevice::KeyboardMouse;
  bool mouseCaptured_ = false;
  Vec2 screen_{0.0f, 0.0f};

  // Buttons each source holds, by name.
  std::array<std::vector<std::string>, kSourceCount> held_;
  // Keyboard direction keys held: left, right, back, forward.
  std::array<bool, 4> keys_{};
  Vec2 leftStick_{0.0f};
  Vec2 rightStick_{0.0f};
  bool triggerHeld_ = false;
  bool leftTriggerHeld_ = false;
  Vec2 look_{0.0f};
  // Instance ids of the game controllers we opened.
  std::vector<std::int32_t> controllers_;
};

}  // namespace engine
