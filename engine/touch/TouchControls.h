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
#include "engine/input/devices/TouchSink.h"
#include "engine/touch/TouchLayout.h"

namespace engine {

class Image;
class Object;
class World;

// The on-screen controls of a phone: a virtual stick on the left (floating: it appears under
// the thumb; or fixed in place), dragging on the right half turns the view, and round fire,
// use, sprint and jump buttons on the right, all sized in dp (see TouchLayout). Several
// fingers work at once, each doing the one thing it went down on.
//
// It is a world system (world.system<TouchControls>()) and the window's InputDevices' touch
// sink (devices.setTouchSink(&controls)), which merges its stick, look and buttons into the
// named inputs. The controls are in play while a TouchControlsZone is active in the scene
// (the level's HUD has one) or the window says a level is played (setGameplay), and game
// time runs; a finger then goes, in this order, to an
// interface button under it (left to InputDevices as the pointer, so the pause button still
// clicks), a control button, the stick half, the look half. Out of play every finger is
// left to the pointer.
//
// The controls are drawn as interface objects: a root "Touch Controls" with a Canvas of
// screen pixels (above every other canvas) that survives scene changes, shown while in play
// and touch is the device in use (hidden once a key, the mouse or a gamepad is used), with
// the opacity of the settings ("touch." keys, read from the world's store every frame).
class TouchControls : public System, public TouchSink {
 public:
  static constexpr int kCanvasSortOrder = 1000;
  static constexpr std::string_view kRootName = "Touch Controls";

  explicit TouchControls(World& world);
  ~TouchControls() override;

  // TouchSink.
  bool fingerDown(std::int64_t finger, Vec2 point) override;
  void fingerMoved(std::int64_t finger, Vec2 point) override;
  void fingerUp(std::int64_t finger) override;
  void releaseAllFingers() override;
  void setScreen(Vec2 pixels, float dpi) override;
  // The screen's safe area (the window hands over the platform's): the stick and the buttons
  // keep out of the insets.
  void setSafeArea(ScreenInsets insets);
  [[nodiscard]] Vec2 move() const override;
  Vec2 takeLook() override;
  [[nodiscard]] bool holds(std::string_view button) const override;

  // Once a frame: follows the settings and the play state, and updates the drawn controls.
  void frame() override;

  // Whether fingers work the controls now: a level is being played (a zone is active, or
  // the window said so) and game time runs.
  [[nodiscard]] bool inPlay() const;
  // The window's word that a level is being played (the signal it captures the mouse on),
  // for scenes without a zone.
  void setGameplay(bool playing) { gameplay_ = playing; }
  // Whether the controls are drawn (in play, and touch is the device in use).
  [[nodiscard]] bool visible() const { return inPlay() && touchInUse_; }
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
  enum class Role { Stick, Look, Button };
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
  void releaseFingers();
  Finger* findFinger(std::int64_t id);
  void updateVisuals();
  void buildVisuals();

  World& world_;
  std::optional<TouchSettings> override_;
  TouchSettings settings_;
  Vec2 screen_{0.0f};
  float dpi_ = TouchLayout::kDpPerInch;
  ScreenInsets safeArea_;
  TouchLayout layout_;
  std::vector<Finger> fingers_;
  Vec2 stickCenter_{0.0f};
  Vec2 stick_{0.0f};
  bool stickSprint_ = false;
  Vec2 look_{0.0f};
  int zones_ = 0;
  bool gameplay_ = false;
  bool touchInUse_ = false;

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
