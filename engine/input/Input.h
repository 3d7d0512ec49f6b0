#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// Names of the buttons the game and the devices agree on.
namespace buttons {
inline constexpr std::string_view kFire1 = "Fire1";
inline constexpr std::string_view kUse = "Use";
inline constexpr std::string_view kSprint = "Sprint";
inline constexpr std::string_view kJump = "Jump";
// The escape key on the desktop, the back button on a phone.
inline constexpr std::string_view kBack = "Back";
// A text box's editing keys: Backspace, and Return or the keypad's Enter.
inline constexpr std::string_view kErase = "Erase";
inline constexpr std::string_view kSubmit = "Submit";
// The gamepad's d-pad: held while its arrow is, for stepping between the buttons of a menu
// (UiNavigation). Kept apart from the move axes so a menu can tell the d-pad from the letter
// keys while a text box takes what is typed.
inline constexpr std::string_view kNavigateUp = "Navigate Up";
inline constexpr std::string_view kNavigateDown = "Navigate Down";
inline constexpr std::string_view kNavigateLeft = "Navigate Left";
inline constexpr std::string_view kNavigateRight = "Navigate Right";
}  // namespace buttons

namespace axes {
inline constexpr std::string_view kHorizontal = "Horizontal";
inline constexpr std::string_view kVertical = "Vertical";
inline constexpr std::string_view kLookX = "Look X";
inline constexpr std::string_view kLookY = "Look Y";
}  // namespace axes

// Who feeds a button or an axis. A button is held while any feed holds it; an axis is the
// sum of the feeds. Each feed lets go of what it holds itself, so the touch controls lifting
// a finger do not let go of a key that holds the same button.
enum class InputFeed : std::uint8_t {
  Script,   // a headless script, a bot or a test
  Devices,  // the keyboard, the mouse and gamepads (InputDevices)
  Touch,    // the on-screen touch controls, from the fingers
};

// One finger's event on the touch screen, in screen pixels (origin top left).
struct FingerEvent {
  enum class Kind : std::uint8_t { Down, Move, Up };
  std::int64_t finger = 0;
  Kind kind = Kind::Down;
  glm::vec2 position{0.0f};
  friend bool operator==(const FingerEvent&, const FingerEvent&) = default;
};

// A finger on the screen now.
struct Finger {
  std::int64_t id = 0;
  glm::vec2 position{0.0f};
  friend bool operator==(const Finger&, const Finger&) = default;
};

// The device-free input state of one frame: named buttons and axes, the back key, the
// primary pointer and the fingers on the screen. Devices (or a headless script) feed it
// between frames; the world's input phase (the touch controls) turns the fingers into
// buttons, axes and the pointer at the start of a frame; the game queries it during a frame;
// the world calls endFrame() after the frame so "went down" and "went up" last exactly one
// frame.
class Input {
 public:
  [[nodiscard]] bool held(std::string_view button) const;
  [[nodiscard]] bool wentDown(std::string_view button) const;
  [[nodiscard]] bool wentUp(std::string_view button) const;
  // What every feed gives, added up: -1..1 for the move axes, unbounded deltas for the look
  // axes. 0 when never set.
  [[nodiscard]] float axis(std::string_view name) const;
  [[nodiscard]] bool backKeyDown() const { return wentDown(buttons::kBack); }

  [[nodiscard]] bool pointerHeld() const { return pointerHeld_; }
  [[nodiscard]] bool pointerWentDown() const { return pointerWentDown_; }
  [[nodiscard]] bool pointerWentUp() const { return pointerWentUp_; }
  // The pointer was let go by releaseAll() this frame, not lifted: a press in progress ends
  // without a click.
  [[nodiscard]] bool pointerCancelled() const { return pointerCancelled_; }
  // In screen pixels, origin at the top left.
  [[nodiscard]] glm::vec2 pointerPosition() const { return pointerPosition_; }

  // Text typed since the last frame, in UTF-8, as the system's text input composed it
  // (shift, dead keys and the phone's keyboard included). Only delivered while a text box
  // wants it: the window starts the system's text input (on a phone, its keyboard) while
  // textEntryWanted() holds and stops it otherwise.
  [[nodiscard]] const std::string& typedText() const { return typed_; }
  [[nodiscard]] bool textEntryWanted() const { return textEntryWanted_; }
  // Closing the box (false) forgets its area too.
  void setTextEntryWanted(bool wanted) {
    textEntryWanted_ = wanted;
    if (!wanted) textEntryArea_.reset();
  }
  // Where the box that wants typed text sits on the screen (pixels, origin top left), so the
  // system keeps its keyboard or its composition window clear of it; the window hands it to
  // SDL whenever it changes. Nothing when no box is open or the box does not say.
  struct ScreenArea {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
  };
  [[nodiscard]] const std::optional<ScreenArea>& textEntryArea() const { return textEntryArea_; }
  void setTextEntryArea(std::optional<ScreenArea> area) { textEntryArea_ = area; }

  // The key (an SDL key name like "W") or pad button (an SDL button name like "a", or
  // "lefttrigger") that went down last since the last frame, empty for none: what a settings
  // screen waiting for "press the new key" takes. Devices note them beside the named buttons.
  [[nodiscard]] const std::string& pressedKeyName() const { return pressedKey_; }
  [[nodiscard]] const std::string& pressedPadButtonName() const { return pressedPadButton_; }
  void notePressedKey(std::string_view name) { pressedKey_ = name; }
  void notePressedPadButton(std::string_view name) { pressedPadButton_ = name; }

  // The kind of device the player used last: "keyboard" (with the mouse), "gamepad" or
  // "touch", as the devices note it; "keyboard" until they say otherwise. It lasts across
  // frames. A screen that shows the controls shows the ones of this device.
  [[nodiscard]] const std::string& deviceInUse() const { return deviceInUse_; }
  void noteDeviceInUse(std::string_view kind) { deviceInUse_ = kind; }

  // The fingers' events since the last frame, in the order they came (a finger that went
  // down and up between two frames is in here, though no longer on the screen), and the
  // fingers on the screen now. Read by the touch controls at the start of a frame.
  [[nodiscard]] const std::vector<FingerEvent>& fingerEvents() const { return fingerEvents_; }
  [[nodiscard]] const std::vector<Finger>& fingers() const { return fingers_; }
  [[nodiscard]] bool fingerOnScreen(std::int64_t id) const;
  // How many times releaseAll() ran: the touch controls let go of their fingers when it
  // changes, whenever in the frame it ran.
  [[nodiscard]] std::uint32_t releaseCount() const { return releaseCount_; }

  // Feeding. A press and a release between two frames still counts as went-down.
  void press(std::string_view button, InputFeed feed = InputFeed::Script);
  void release(std::string_view button, InputFeed feed = InputFeed::Script);
  // A feed's value of an axis: it holds until that feed sets it again, whatever the others
  // feed meanwhile (the devices and the touch controls write theirs every frame).
  void setAxis(std::string_view name, float value, InputFeed feed = InputFeed::Script);
  // Fingers as the touch screen reports them. A finger that goes down while it is already on
  // the screen (its lift was lost) is lifted first; moves and lifts of a finger that is not
  // on the screen are dropped, and so are positions that are not numbers.
  void fingerDown(std::int64_t id, glm::vec2 position);
  void fingerMove(std::int64_t id, glm::vec2 position);
  void fingerUp(std::int64_t id, glm::vec2 position);
  void pointerPress(glm::vec2 position);
  void pointerMove(glm::vec2 position);
  void pointerRelease();
  void typeText(std::string_view utf8) { typed_ += utf8; }
  // Releases everything (the app went to the background, a scene was left): held buttons
  // go up, axes return to 0, the pointer is cancelled and the fingers are forgotten (the touch
  // controls let go of them without a click).
  void releaseAll();

  void endFrame();

 private:
  static constexpr std::size_t kFeeds = 3;
  struct ButtonState {
    std::uint8_t heldBy = 0;  // one bit per InputFeed
    bool down = false;
    bool up = false;
  };
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using ButtonMap = std::unordered_map<std::string, ButtonState, StringHash, std::equal_to<>>;
  using AxisState = std::array<float, kFeeds>;
  using AxisMap = std::unordered_map<std::string, AxisState, StringHash, std::equal_to<>>;

  ButtonState& button(std::string_view name);
  AxisState& axisState(std::string_view name);

  ButtonMap buttons_;
  AxisMap axes_;
  bool pointerHeld_ = false;
  bool pointerWentDown_ = false;
  bool pointerWentUp_ = false;
  bool pointerCancelled_ = false;
  glm::vec2 pointerPosition_{0.0f, 0.0f};
  std::vector<FingerEvent> fingerEvents_;
  std::vector<Finger> fingers_;
  std::uint32_t releaseCount_ = 0;
  std::string typed_;
  std::string pressedKey_;
  std::string pressedPadButton_;
  std::string deviceInUse_ = "keyboard";
  bool textEntryWanted_ = false;
  std::optional<ScreenArea> textEntryArea_;
};

}  // namespace engine
