#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/input/devices/DeviceSettings.h"
#include "engine/touch/TouchLayout.h"

namespace engine {

class Image;
class Input;
class Object;
class World;

// The on-screen controls of a phone: a virtual stick on the left (floating: it appears under
// the thumb; or fixed in place), dragging on the right half turns the view, and round fire,
// use, sprint and jump buttons on the right, all sized in dp (see TouchLayout). Several
// fingers work at once, each doing the one thing it went down on until it is lifted: a thumb
// that slides off a button keeps holding it (and one on the fire button aims as it slides).
//
// It is a world system (world.system<TouchControls>(); the window makes it and tells it the
// screen and its safe area) and the one reader of the fingers: in the world's input phase,
// before the behaviours, it takes the fingers' events of the frame from Input and writes back
// what they do, on Input's touch feed: the stick ("Horizontal", "Vertical"), this frame's look
// drag ("Look X", "Look Y", in dp × the touch sensitivity; up the screen looks up, unless
// inverted), its buttons, and the primary pointer. Behaviours read Input only.
//
// The controls are in play while a TouchControlsZone is active in the scene (the level's HUD
// has one) or the window says a level is played (setGameplay), game time runs and touch is
// the device in use; a finger going down then goes, in this order, to an interface button
// under it (it becomes the pointer, so the pause button still clicks), a control button, the
// stick half, the look half. Out of play every finger is left to the pointer, and the
// controls let go of the fingers they hold (a pause, a key or a gamepad used): those fingers
// do nothing more until they are lifted. The first finger left to the pointer is the pointer
// until it is lifted; others meanwhile do nothing.
//
// The controls are drawn as interface objects: a root "Touch Controls" with a Canvas of
// screen pixels (above every other canvas) that survives scene changes, shown while in play,
// with the opacity of the settings ("touch." keys, read from the world's store every frame).
class TouchControls : public System {
 public:
  static constexpr int kCanvasSortOrder = 1000;
  static constexpr std::string_view kRootName = "Touch Controls";

  explicit TouchControls(World& world);
  ~TouchControls() override;

  // The screen in pixels (the fingers' and the interface's) and its density in dots per inch.
  void setScreen(Vec2 pixels, float dpi);
  // The screen's safe area (the window hands over the platform's): the stick and the buttons
  // keep out of the insets.
  void setSafeArea(ScreenInsets insets);

  // The input phase: this frame's fingers into the controls, the controls into Input.
  void readInput() override;
  // Once a frame, after the behaviours: updates the drawn controls.
  void frame() override;

  // Whether fingers work the controls now: a level is being played (a zone is active, or
  // the window said so), game time runs and touch is the device in use.
  [[nodiscard]] bool inPlay() const;
  // The window's word that a level is being played (the signal it captures the mouse on),
  // for scenes without a zone.
  void setGameplay(bool playing) { gameplay_ = playing; }
  // Whether the controls are drawn: while they are in play.
  [[nodiscard]] bool visible() const { return inPlay(); }
  [[nodiscard]] const TouchLayout& layout() const { return layout_; }
  [[nodiscard]] const TouchSettings& settings() const { return settings_; }
  // Settings to use instead of the store's (tests, a settings screen's preview); nullopt
  // goes back to the store.
  void overrideSettings(std::optional<TouchSettings> settings);
  // The stick's centre now (where the thumb went down, or its resting place).
  [[nodiscard]] Vec2 stickCenter() const { return stickCenter_; }
  // The root of the drawn controls, once they are built (at the first frame with a screen).
  [[nodiscard]] Object* root() const;

  // TouchControlsZone's bookkeeping.
  void zoneEnabled();
  void zoneDisabled();

 private:
  // Pointer: the primary pointer's finger. Ignored: a finger the controls let go of, or one
  // that went down while the pointer was taken; it does nothing until lifted.
  enum class Role { Stick, Look, Button, Pointer, Ignored };
  struct Finger {
    std::int64_t id = 0;
    Role role = Role::Look;
    std::string_view button;
    Vec2 start{0.0f};
    Vec2 last{0.0f};
    bool turning = false;  // a look drag that has passed the threshold
  };

  void refreshSettings();
  void relayout();
  void fingerDown(std::int64_t id, Vec2 point, bool controlsTakeIt);
  void fingerMoved(std::int64_t id, Vec2 point);
  void fingerUp(std::int64_t id, Vec2 point);
  // Lets go of what the controls hold; their fingers do nothing more until lifted.
  void letGoOfControls();
  // Forgets every finger at once: Input let go of them all (the pointer is cancelled there).
  void forgetFingers();
  void writeButtons(Input& input) const;
  [[nodiscard]] bool stickHeld() const;
  [[nodiscard]] bool holds(std::string_view button) const;
  Finger* findFinger(std::int64_t id);
  void updateVisuals();
  void buildVisuals();

  World& world_;
  std::optional<TouchSettings> override_;
  TouchSettings settings_;
  LookSettings look_;
  Vec2 screen_{0.0f};
  float dpi_ = TouchLayout::kDpPerInch;
  ScreenInsets safeArea_;
  TouchLayout layout_;
  std::vector<Finger> fingers_;
  Vec2 stickCenter_{0.0f};
  Vec2 stick_{0.0f};
  bool stickSprint_ = false;
  // This frame's look drag, in dp.
  Vec2 drag_{0.0f};
  std::uint32_t inputReleases_ = 0;
  int zones_ = 0;
  bool gameplay_ = false;

  struct ButtonVisual {
    std::string_view button;
    Ref<Object> object;
  };
  Ref<Object> root_;
  Ref<Object> ring_;
  Ref<Object> knob_;
  std::vector<ButtonVisual> buttonVisuals_;
};

}  // namespace engine
