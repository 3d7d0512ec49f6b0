#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

namespace engine {

class Canvas;
class Input;
class Object;
class Slider;
class World;

// Turns the primary pointer into button clicks, in the world's system phase (after timed
// calls and routines, see World.h), so onClick handlers run late in the frame of the
// release, before the destroy flush and any scene load they ask for. Every Canvas makes sure
// the world has one; the app tells it the screen size.
//
// Each frame: the button under the pointer is found (findButtonAtPoint); a press going down
// remembers it; the press coming up clicks it when the pointer is still over that same
// button (a press and release between two frames click too). Buttons show Pressed while
// pressed and held over, Highlighted while the pointer is over them, Disabled while not
// interactable. A button that stops being interactable, or whose object goes, while pressed
// loses the press.
//
// A press held on a button whose object carries a Slider drags it: each frame from the press
// to the release the slider takes the pointer's place across its rectangle (Slider.h), before
// any click of that frame.
//
// In menu mode the keys and a gamepad step a focus between the buttons (UiNavigation): the
// focused button shows Highlighted in place of the one under the pointer, and "Use" or
// "Submit" clicks it through click(), as a pointer's release would. One click a frame.
class UiSystem : public System {
 public:
  explicit UiSystem(World& world);

  // The screen in pixels. (0, 0), the default, means unknown: each canvas is laid out at its
  // reference size, one pixel per canvas unit.
  void setScreenSize(Vec2 pixels) { screen_.size = pixels; }
  [[nodiscard]] Vec2 screenSize() const { return screen_.size; }
  // The safe area's insets in pixels (UiScreen): the platform's, handed over by the window.
  void setSafeArea(ScreenInsets insets) { screen_.safeArea = insets; }
  // What every layout of this world's canvases is made on.
  [[nodiscard]] const UiScreen& screen() const { return screen_; }

  // The button under this screen point, as findButtonAtPoint on this world and screen.
  [[nodiscard]] Button* buttonAt(Vec2 point) const;
  // The button a press went down on and has not come up yet, or null.
  [[nodiscard]] Button* pressedButton() const { return pressed_.get(); }

  // Menu mode: the pointer is free (the window: the mouse is not captured), so the keys and
  // a gamepad may step through the buttons. Off by default (a headless run clicks by path).
  void setMenuMode(bool on) { navigation_.setMenuMode(on); }
  [[nodiscard]] bool menuMode() const { return navigation_.menuMode(); }
  // The button the keys or the gamepad have focused, while that focus shows; else null.
  [[nodiscard]] Button* focusedButton() const { return navigation_.focused(); }

  void frame() override;

 private:
  void updateStates(const Button* hovered);
  void drag(const Input& input);

  World& world_;
  UiScreen screen_;
  Ref<Button> pressed_;
  Ref<Slider> dragged_;
  UiNavigation navigation_;
};

// The canvases of the world that are roots of an interface (no canvas above them), active
// in the hierarchy and enabled, in drawing order: by sortOrder, then in object order. The
// last is drawn on top.
[[nodiscard]] std::vector<Canvas*> canvasesInDrawOrder(const World& world);

// The button a press at this screen point (pixels, origin top left) goes to, or null. The
// top-most target under the point decides: targets are Images and Texts with raycastTarget
// set and Buttons, enabled and on objects active in the hierarchy, drawn canvas by canvas in
// canvasesInDrawOrder, each canvas's objects parent before children and later siblings
// over earlier ones; the subtree of a disabled nested canvas is skipped. The press goes to the nearest enabled Button on that target's object or
// above it (so a label passes it to its button); null when there is none or that button is
// not interactable (a panel over a button blocks it). screen as for UiSystem::screen.
[[nodiscard]] Button* findButtonAtPoint(const World& world, Vec2 point, const UiScreen& screen);

// A target of presses (see findButtonAtPoint) and its rectangle in screen pixels.
struct HitTarget {
  const Object* object = nullptr;
  UiBox box;
};
// The world's targets in drawing order (the last is on top), laid out on this screen: what
// findButtonAtPoint looks through, kept for asking about many points of one frame.
[[nodiscard]] std::vector<HitTarget> hitTargets(const World& world, const UiScreen& screen);
// The button a press at this point goes to among these targets, as findButtonAtPoint.
[[nodiscard]] Button* buttonHitAt(const std::vector<HitTarget>& targets, Vec2 point);

// Clicks the Button on the object at this path ("Canvas/PausePanel/Resume", see
// World::findByPath); false when there is no such object or button or the button is not
// clickable. The headless driver's clicks; logs nothing.
bool clickByPath(World& world, std::string_view path);

}  // namespace engine
