/*
 * Routes SDL events into Input's buttons, axes, pointer and fingers. handleEvent picks a handler
 * by event type; button handlers end in hold, which tracks held names per source, while direction
 * keys and the left stick end in applyMove, which rebuilds the move axes from stored state.
 * beginFrame must run before the frame's events, because it resets look_ and mouse motion then
 * adds to it. Losing focus, changing bindings or unplugging a pad clears the stored state along
 * with what Input was told, so the two stay in step.
 */
#include "engine/input/devices/InputDevices.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The values index keys_, so their order must match that array. The lookups below return -1 for no
// direction; 0 is a real one (left), so callers test for >= 0.
enum Direction { kLeftKey, kRightKey, kBackKey, kForwardKey };

// Caps the stick's turn after a long stall: at full travel and sensitivity 1, one frame adds at
// most 600 * 0.1 = 60 look units.
constexpr float kMaxFrameSeconds = 0.1f;

// Keys that do their work whatever the bindings say.
std::string_view fixedButtonOfKey(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_AC_BACK:
      return buttons::kBack;
    case SDL_SCANCODE_BACKSPACE:
      return buttons::kErase;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return buttons::kSubmit;
    default:
      return {};
  }
}

int fixedDirectionOfKey(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LEFT:
      return kLeftKey;
    case SDL_SCANCODE_RIGHT:
      return kRightKey;
    case SDL_SCANCODE_DOWN:
      return kBackKey;
    case SDL_SCANCODE_UP:
      return kForwardKey;
    default:
      return -1;
  }
}

int directionOfInput(std::string_view input) {
  if (input == binding::kMoveLeft) return kLeftKey;
  if (input == binding::kMoveRight) return kRightKey;
  if (input == binding::kMoveBack) return kBackKey;
  if (input == binding::kMoveForward) return kForwardKey;
  return -1;
}

// The d-pad is looked up before the bindings and ends the handling there, so its buttons are
// neither rebindable nor noted as a pressed pad button.
std::string_view fixedButtonOfController(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return buttons::kNavigateUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return buttons::kNavigateDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return buttons::kNavigateLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return buttons::kNavigateRight;
    default:
      return {};
  }
}

// Sint16 reaches -32768, which divided by 32767 falls just below -1; the clamp brings it back.
float axisFraction(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

// Travel inside the dead zone is 0; beyond it the stick ramps from 0 again, so there is no jump.
Vec2 withDeadZone(Vec2 stick) {
  // Measured on the length, not per axis, so the direction is kept. (0.6, 0) gives (0.6 - 0.2) /
  // 0.8 = 0.5; a corner reading of (1, 1) is cut to length 1, about (0.71, 0.71). The early return
  // also keeps a zero length out of the division.
  const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
  if (length <= InputDevices::kStickDeadZone) return Vec2(0.0f);
  const float scaled = std::min(1.0f, (length - InputDevices::kStickDeadZone) / (1.0f - InputDevices::kStickDeadZone));
  return stick * (scaled / length);
}

std::int64_t fingerKey(SDL_TouchID touch, SDL_FingerID finger) {
  // Two touch surfaces rarely exist at once; keep their fingers apart anyway.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(finger) ^ (static_cast<std::uint64_t>(touch) << 40));
}

}  // namespace

InputDevices::InputDevices(Input& input, const SettingsStore* store)
    : input_(input), store_(store), settings_(DeviceSettings::read(store)), bindings_(InputBindings::read(store)) {}

InputDevices::~InputDevices() {
  // Controllers can be looked up and closed only while SDL's controller subsystem is still
  // running, so nothing is done after it has quit.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  for (std::int32_t id : controllers_) {
    if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(controller);
  }
}

void InputDevices::applyHints() {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void InputDevices::beginFrame(float deltaSeconds) {
  if (store_ != nullptr) settings_ = DeviceSettings::read(store_);
  readBindings();
  // A NaN would pass straight through clamp and spoil the look axes, so a delta that is not finite
  // counts as 0. A negative one becomes 0 too.
  const float seconds = std::isfinite(deltaSeconds) ? std::clamp(deltaSeconds, 0.0f, kMaxFrameSeconds) : 0.0f;
  look_ = Vec2(0.0f);
  const Vec2 stick = withDeadZone(rightStick_);
  if (stick != Vec2(0.0f)) {
    const LookSettings& look = settings_.gamepad;
    // Stick down is positive in SDL; looking up is positive for us.
    const float y = look.invertY ? stick.y : -stick.y;
    // Full travel to the right at sensitivity 1 over a 0.02 s frame gives 600 * 0.02 = 12 units.
    look_ = Vec2(stick.x, y) * (kGamepadLookRate * look.sensitivity * seconds);
  }
  // Written even when the look is zero; otherwise the last frame's movement would stay on the
  // axes.
  input_.setAxis(axes::kLookX, look_.x, InputFeed::Devices);
  input_.setAxis(axes::kLookY, look_.y, InputFeed::Devices);
}

void InputDevices::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A repeat is a key already held, not a new press, and would be noted as pressed again.
      if (event.key.repeat != 0) return;
      used(InputDevice::KeyboardMouse);
      onKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
      return;
    case SDL_TEXTINPUT:
      // The desktop's SDL delivers text whenever a key is typed; only a text box takes it.
      if (input_.textEntryWanted()) input_.typeText(event.text.text);
      return;
    case SDL_MOUSEMOTION:
      // Made up by SDL from a touch: the finger events tell it better.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      onMouseMotion(Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                    Vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      used(InputDevice::KeyboardMouse);
      onMouseButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN,
                    Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // Made up by SDL from the mouse: the mouse events tell it better.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      onFinger(fingerKey(event.tfinger.touchId, event.tfinger.fingerId), Vec2(event.tfinger.x, event.tfinger.y),
               static_cast<int>(event.type));
      return;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device "which" is a device index, but for a removed one it is an instance id.
      // The instance id is what gets stored, so that removal can find it.
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        controllers_.push_back(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
      }
      return;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto found = std::find(controllers_.begin(), controllers_.end(), event.cdevice.which);
      if (found != controllers_.end()) {
        if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(*found))
          SDL_GameControllerClose(controller);
        controllers_.erase(found);
      }
      // All pads share one source and one set of sticks, so removing any of them lets go of
      // everything the pads held. applyMove then leaves only the keyboard's share on the move
      // axes.
      releaseSource(kGamepad);
      leftStick_ = rightStick_ = Vec2(0.0f);
      triggerHeld_ = leftTriggerHeld_ = false;
      applyMove();
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      used(InputDevice::Gamepad);
      onControllerButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_CONTROLLERAXISMOTION:
      onControllerAxis(event.caxis.axis, axisFraction(event.caxis.value));
      return;
    case SDL_WINDOWEVENT:
      // A resize is the window's to pass on (setScreen): only it knows the drawable's pixels.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
      return;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      releaseAll();
      return;
    default:
      return;
  }
}

void InputDevices::readBindings() {
  if (store_ == nullptr) return;
  InputBindings bindings = InputBindings::read(store_);
  // This runs every frame; without the early return, held keys would be dropped each time.
  if (bindings == bindings_) return;
  // What the old bindings hold would never be let go by the new ones.
  releaseSource(kKeyboard);
  releaseSource(kMouse);
  releaseSource(kGamepad);
  // A key still down after a change of bindings must be pressed again, since its repeats are
  // ignored. The left stick is kept, and applyMove puts it back on the axes.
  keys_ = {};
  triggerHeld_ = leftTriggerHeld_ = false;
  applyMove();
  bindings_ = std::move(bindings);
}

void InputDevices::pressBound(Source source, std::string_view name, BindingDevice device, bool down) {
  // One key may be bound to several inputs, and each is set: moves through keys_, the others
  // through hold.
  for (std::string_view bound : bindings_.inputsOf(name, device)) {
    if (const int direction = directionOfInput(bound); direction >= 0) {
      keys_[static_cast<std::size_t>(direction)] = down;
      applyMove();
    } else {
      hold(source, bound, down);
    }
  }
}

// The fixed and the bound jobs do not exclude each other: Return submits and also presses whatever
// it is bound to. A key SDL has no name for can still do its fixed job, but is neither noted nor
// looked up in the bindings.
void InputDevices::onKey(int scancode, bool down) {
  const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
  if (down && name != nullptr && *name != '\0') input_.notePressedKey(name);
  if (const int direction = fixedDirectionOfKey(scancode); direction >= 0) {
    keys_[static_cast<std::size_t>(direction)] = down;
    applyMove();
  }
  if (const std::string_view button = fixedButtonOfKey(scancode); !button.empty()) hold(kKeyboard, button, down);
  if (name != nullptr && *name != '\0') pressBound(kKeyboard, name, BindingDevice::Keyboard, down);
}

void InputDevices::onMouseMotion(Vec2 position, Vec2 relative) {
  // Moving a free pointer does not count as using the mouse; a click does, through handleEvent.
  if (!mouseCaptured_) {
    // The pointer belongs to the fingers while one is on the screen.
    if (input_.fingers().empty()) input_.pointerMove(position);
    return;
  }
  used(InputDevice::KeyboardMouse);
  const LookSettings& look = settings_.mouse;
  // Screen y grows downwards; looking up is positive.
  addLook(Vec2(relative.x, look.invertY ? relative.y : -relative.y) * look.sensitivity);
}

void InputDevices::onMouseButton(int button, bool down, Vec2 position) {
  if (button != SDL_BUTTON_LEFT) return;
  if (mouseCaptured_) {
    // While captured, the left button is looked up among the keyboard bindings under its own name.
    pressBound(kMouse, binding::kLeftClick, BindingDevice::Keyboard, down);
    return;
  }
  if (!input_.fingers().empty()) return;
  if (down) {
    input_.pointerPress(position);
  } else {
    // Moves first, so that the release lands where the button came up and not at the last reported
    // motion.
    input_.pointerMove(position);
    input_.pointerRelease();
  }
}

void InputDevices::onControllerButton(int button, bool down) {
  if (const std::string_view fixed = fixedButtonOfController(button); !fixed.empty()) {
    hold(kGamepad, fixed, down);
    return;
  }
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  if (name == nullptr) return;
  if (down) input_.notePressedPadButton(name);
  pressBound(kGamepad, name, BindingDevice::Gamepad, down);
}

void InputDevices::onControllerAxis(int axis, float value) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      leftStick_.x = value;
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      leftStick_.y = value;
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      rightStick_.x = value;
      break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      rightStick_.y = value;
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: {
      const bool right = axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      // With 0.5 and 0.3: rising to 0.4 does nothing, 0.55 presses, falling back to 0.4 still
      // holds, and 0.25 lets go. The reference makes the write below update the right trigger's or
      // the left one's own flag.
      bool& wasHeld = right ? triggerHeld_ : leftTriggerHeld_;
      // Two thresholds, so a trigger resting near one does not chatter.
      const bool held = wasHeld ? value > kTriggerRelease : value > kTriggerPress;
      if (held) used(InputDevice::Gamepad);
      if (held != wasHeld) {
        wasHeld = held;
        const std::string_view name = right ? binding::kRightTrigger : binding::kLeftTrigger;
        if (held) input_.notePressedPadButton(name);
        pressBound(kGamepad, name, BindingDevice::Gamepad, held);
      }
      return;
    }
    default:
      return;
  }
  // A stick resting off-centre sends small values: only travel past the dead zone is use.
  if (withDeadZone(leftStick_) != Vec2(0.0f) || withDeadZone(rightStick_) != Vec2(0.0f)) used(InputDevice::Gamepad);
  // Only the left stick acts here. The right one is just stored for beginFrame, since a stick held
  // still sends no events but must go on turning the view.
  applyMove();
}

void InputDevices::onFinger(std::int64_t finger, Vec2 fraction, int kind) {
  // On a 1920 pixel wide screen, 0.5 becomes 960. Until setScreen is called the size is 0, and
  // every finger lands at the origin.
  const Vec2 point = fraction * screen_;
  switch (kind) {
    case SDL_FINGERDOWN:
      used(InputDevice::Touch);
      input_.fingerDown(finger, point);
      return;
    case SDL_FINGERMOTION:
      input_.fingerMove(finger, point);
      return;
    default:
      input_.fingerUp(finger, point);
      return;
  }
}

void InputDevices::used(InputDevice device) {
  // Input is told only when the device changes, so handlers can call this for every event.
  if (device == lastDevice_) return;
  lastDevice_ = device;
  // The touch controls let go of their fingers once another device is in use.
  input_.noteDeviceInUse(device == InputDevice::Touch     ? "touch"
                         : device == InputDevice::Gamepad ? "gamepad"
                                                          : "keyboard");
}

void InputDevices::setMouseCaptured(bool captured) {
  if (captured == mouseCaptured_) return;
  mouseCaptured_ = captured;
  // A press made while captured went to a binding, but its release would now go to the pointer,
  // leaving the bound button held.
  releaseSource(kMouse);
}

void InputDevices::releaseAll() {
  // Emptied directly instead of through hold, because the one call to Input at the end lets go of
  // everything together.
  for (auto& held : held_) held.clear();
  keys_ = {};
  leftStick_ = rightStick_ = look_ = Vec2(0.0f);
  triggerHeld_ = leftTriggerHeld_ = false;
  // The fingers go with the rest: the touch controls let go of them without a click.
  input_.releaseAll();
}

// Compares whether any source holds the button before and after the change, and tells Input only
// when that differs. With "Sprint" held by keyboard and pad, letting go of the key sends nothing;
// letting go on the pad then sends the release.
void InputDevices::hold(Source source, std::string_view button, bool held) {
  const auto heldByAny = [&] {
    return std::any_of(held_.begin(), held_.end(), [&](const std::vector<std::string>& names) {
      return std::find(names.begin(), names.end(), button) != names.end();
    });
  };
  const bool before = heldByAny();
  auto& names = held_[source];
  auto found = std::find(names.begin(), names.end(), button);
  if (held && found == names.end()) names.emplace_back(button);
  if (!held && found != names.end()) names.erase(found);
  const bool after = heldByAny();
  if (after && !before) input_.press(button, InputFeed::Devices);
  if (before && !after) input_.release(button, InputFeed::Devices);
}

void InputDevices::releaseSource(Source source) {
  // A copy is needed: hold erases from the list being walked, and still uses its button view after
  // the erase.
  const std::vector<std::string> names = held_[source];
  for (const std::string& name : names) hold(source, name, false);
}

// Works from the stored state, so call it after any change to keys_ or leftStick_. Opposite keys
// cancel out; the forward key plus a stick share of 0.5 makes 1.5, clamped to 1.
void InputDevices::applyMove() {
  Vec2 move(0.0f);
  move.x = (keys_[kRightKey] ? 1.0f : 0.0f) - (keys_[kLeftKey] ? 1.0f : 0.0f);
  move.y = (keys_[kForwardKey] ? 1.0f : 0.0f) - (keys_[kBackKey] ? 1.0f : 0.0f);
  const Vec2 stick = withDeadZone(leftStick_);
  // Stick up is negative in SDL; forward is positive for us.
  move += Vec2(stick.x, -stick.y);
  input_.setAxis(axes::kHorizontal, std::clamp(move.x, -1.0f, 1.0f), InputFeed::Devices);
  input_.setAxis(axes::kVertical, std::clamp(move.y, -1.0f, 1.0f), InputFeed::Devices);
}

void InputDevices::addLook(Vec2 look) {
  if (look == Vec2(0.0f)) return;
  // setAxis gets the running total, not the step: motions of 5 and 3 in one frame leave 8, on top
  // of the stick's share from beginFrame.
  look_ += look;
  input_.setAxis(axes::kLookX, look_.x, InputFeed::Devices);
  input_.setAxis(axes::kLookY, look_.y, InputFeed::Devices);
}

}  // namespace engine
