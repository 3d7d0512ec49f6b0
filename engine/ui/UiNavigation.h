#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

namespace engine {

class Input;
class World;
struct HitTarget;

// Steps a focus between the buttons of a menu with the keys and a gamepad, for a player who
// has no pointer in hand. Owned and run by the UiSystem, which shows the focused button
// highlighted and clicks what this hands it.
//
// It works only in menu mode (setMenuMode: the window sets it while the mouse is not
// captured, so a level being played never steps through its HUD). The focus shows once a
// navigation input is used — a direction ("Navigate Up/Down/Left/Right" from the d-pad, or
// the "Horizontal" and "Vertical" axes past kAxisThreshold: the arrows, WASD, the left
// stick), "Use" or "Submit" — and that first input only shows it. It goes again as soon as
// the pointer moves or goes down (the mouse, a finger) or text is typed, and stays shown
// across menu-mode changes otherwise, so a gamepad player who pauses finds it at once.
//
// The buttons it reaches are the ones a press could reach: clickable, on screen, and the button
// findButtonAtPoint gives at their centre or at one of four points around it, so a panel or a
// canvas on top that blocks the pointer blocks the focus too. It starts on the first such button
// in drawing order, and for kSettleSeconds after that, until the player steps, follows that first
// button (a screen whose buttons pop in one by one). A direction moves to the nearest reachable
// button whose centre lies that way (the distance along the direction plus four times the gap
// across it, so buttons in line come first); with none there, the focus stays. A held direction
// steps again after kRepeatDelay, then every kRepeatInterval of real time (menus run on a stopped
// game); a direction already held when menu mode starts does not step. When the focused button can
// no longer be reached — hidden, switched off, covered by a panel that opened — the focus goes
// back to the button it had before that one was covered, if it can be reached again, else to the
// first reachable button.
//
// While a text box wants typed text (Input::textEntryWanted) the letter keys are the box's:
// the axes do not step and "Submit" does not click (the box takes it); the d-pad and "Use"
// still work its on-screen keys.
class UiNavigation {
 public:
  static constexpr float kRepeatDelay = 0.35f;
  static constexpr float kRepeatInterval = 0.12f;
  static constexpr float kAxisThreshold = 0.5f;
  static constexpr float kSettleSeconds = 1.0f;

  explicit UiNavigation(World& world);

  // Frames after menu mode starts in which the pointer's moving does not take the focus
  // away: letting go of a captured mouse can warp it, and that is not the player reaching
  // for it.
  static constexpr int kPointerSettleFrames = 3;

  void setMenuMode(bool on);
  [[nodiscard]] bool menuMode() const { return menuMode_; }

  // The focused button while the focus shows in menu mode, else null.
  [[nodiscard]] Button* focused() const;

  // Runs one frame on a screen of this size (as UiSystem::setScreenSize) after realSeconds of
  // real time; returns the button to click this frame ("Use" or "Submit" went down on it), or
  // null. The caller clicks it, last in its frame.
  Button* frame(const UiScreen& screen, float realSeconds);

 private:
  enum class Direction { None, Left, Right, Up, Down };
  struct Candidate {
    Button* button = nullptr;
    UiBox box;
  };

  [[nodiscard]] Direction direction(const Input& input) const;
  [[nodiscard]] bool freshPress(const Input& input, Direction now) const;
  // Whether a press could reach the button among these targets (hitTargets of this frame);
  // box, when given, gets its rectangle.
  [[nodiscard]] bool reachable(const Button& button, const UiScreen& screen, const std::vector<HitTarget>& targets,
                               UiBox* box = nullptr) const;
  // The reachable buttons in drawing order.
  [[nodiscard]] std::vector<Candidate> candidates(const std::vector<HitTarget>& targets, const UiScreen& screen) const;
  void refocus(const std::vector<HitTarget>& targets, const UiScreen& screen);
  void step(Direction direction, const std::vector<HitTarget>& targets, const UiScreen& screen);
  void hide();

  World& world_;
  bool menuMode_ = false;
  bool shown_ = false;
  Ref<Button> focused_;
  // Buttons the focus left because something covered them, most recent last.
  std::vector<Ref<Button>> covered_;
  Direction held_ = Direction::None;
  float repeatIn_ = 0.0f;
  // Real seconds the start may still move to a button drawn earlier.
  float settling_ = 0.0f;
  Vec2 lastPointer_{0.0f};
  int pointerSettle_ = 0;
};

}  // namespace engine
