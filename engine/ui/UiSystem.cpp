/*
 * Pointer hits are resolved by flattening the enabled root canvases into a list of targets in
 * drawing order and searching it from the back, so what is drawn last answers first. The per-frame
 * step asks the navigation for a click, finds the hovered button, updates the remembered press,
 * sets button states, drags a slider and only then clicks. That press is shared by the state, drag
 * and release steps, so it is cleared after they have all read it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

template <class Graphic>
bool isGraphicTarget(const Object& object) {
  for (const Graphic* graphic : object.getComponents<Graphic>()) {
    if (graphic->enabled() && graphic->raycastTarget()) return true;
  }
  return false;
}

// A Button counts without any graphic, and whether it is interactable is not asked here: a
// disabled-looking button still takes the hit and blocks what lies beneath it.
bool isTarget(const Object& object) {
  if (isGraphicTarget<Image>(object) || isGraphicTarget<Text>(object)) return true;
  const auto buttons = object.getComponents<Button>();
  return std::any_of(buttons.begin(), buttons.end(), [](const Button* button) { return button->enabled(); });
}

// Walks the canvas's tree in drawing order, collecting its targets.
void collectTargets(const Object& object, const UiScreen& screen, std::vector<HitTarget>& out) {
  if (!object.activeInHierarchy()) return;
  // A switched-off canvas inside another hides everything under it.
  const auto canvases = object.getComponents<Canvas>();
  if (std::any_of(canvases.begin(), canvases.end(), [](const Canvas* canvas) { return !canvas->enabled(); })) return;
  if (isTarget(object)) {
    if (const auto box = screenRectOf(object, screen)) out.push_back(HitTarget{&object, *box});
  }
  // Children are added after their parent, so the backward search in buttonHitAt meets them first.
  for (const Object* child : object.children()) collectTargets(*child, screen, out);
}

// A switched-off canvas above counts too, so a canvas nested in it does not become a root and get
// drawn on its own.
bool hasCanvasAbove(const Object& object) {
  for (const Object* above = object.parent(); above != nullptr; above = above->parent()) {
    if (above->getComponent<Canvas>() != nullptr) return true;
  }
  return false;
}

Button* enabledButtonOn(const Object& object) {
  for (Button* button : object.getComponents<Button>()) {
    if (button->enabled()) return button;
  }
  return nullptr;
}

}  // namespace

std::vector<Canvas*> canvasesInDrawOrder(const World& world) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : world.findComponents<Canvas>()) {
    if (canvas->enabled() && !hasCanvasAbove(canvas->object())) roots.push_back(canvas);
  }
  // The sort has to be stable to keep the found order among equals: canvases A, B, C with sort
  // orders 1, 0, 1 come out as B, A, C.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
  return roots;
}

std::vector<HitTarget> hitTargets(const World& world, const UiScreen& screen) {
  std::vector<HitTarget> targets;
  for (const Canvas* canvas : canvasesInDrawOrder(world)) collectTargets(canvas->object(), screen, targets);
  return targets;
}

// Only the top-most target is considered. When no button is found from it upwards, the press ends
// there and does not fall through to targets below.
Button* buttonHitAt(const std::vector<HitTarget>& targets, Vec2 point) {
  auto top = std::find_if(targets.rbegin(), targets.rend(), [&](const HitTarget& t) { return t.box.contains(point); });
  if (top == targets.rend()) return nullptr;
  for (const Object* at = top->object; at != nullptr; at = at->parent()) {
    // The nearest enabled button settles it: one that is not interactable gives null, even if
    // another button sits higher up.
    if (Button* button = enabledButtonOn(*at)) return button->interactable() ? button : nullptr;
    // Nested canvases pass the press on up; nothing above the outermost one takes it.
    if (at->getComponent<Canvas>() != nullptr && !hasCanvasAbove(*at)) break;
  }
  return nullptr;
}

Button* findButtonAtPoint(const World& world, Vec2 point, const UiScreen& screen) {
  return buttonHitAt(hitTargets(world, screen), point);
}

bool clickByPath(World& world, std::string_view path) {
  Object* object = world.findByPath(path);
  Button* button = object == nullptr ? nullptr : object->getComponent<Button>();
  return button != nullptr && button->click();
}

UiSystem::UiSystem(World& world) : world_(world), navigation_(world) {}

Button* UiSystem::buttonAt(Vec2 point) const { return findButtonAtPoint(world_, point, screen_); }

void UiSystem::frame() {
  const Input& input = world_.input();
  Button* chosen = navigation_.frame(screen_, world_.time().unscaledDeltaTime());
  Button* hovered = buttonAt(input.pointerPosition());
  // Cancelling comes before the new press is stored, so a press that begins in the same frame
  // survives.
  if (input.pointerCancelled()) pressed_.reset();
  if (input.pointerWentDown()) pressed_ = hovered;
  if (pressed_ && !pressed_->clickable()) pressed_.reset();
  const Button* focused = navigation_.focused();
  updateStates(focused != nullptr ? focused : hovered);
  drag(input);
  if (input.pointerWentUp()) {
    Button* released = pressed_.get();
    pressed_.reset();
    // A pointer release replaces the click chosen by the navigation, which keeps it to one click a
    // frame.
    if (released != nullptr && released == hovered) chosen = released;
  }
  // The handler may change anything, so it runs last.
  if (chosen != nullptr) chosen->click();
}

void UiSystem::drag(const Input& input) {
  Slider* slider = pressed_ ? pressed_->object().getComponent<Slider>() : nullptr;
  if (slider != nullptr && !slider->enabled()) slider = nullptr;
  // The slider changes when the press moves or is lost, or when the slider is disabled; the old
  // one is released before the new one is remembered.
  if (slider != dragged_.get()) {
    if (dragged_) dragged_->release();
    dragged_ = slider;
  }
  if (slider == nullptr) return;
  const auto box = screenRectOf(slider->object(), screen_);
  // The fraction is not clamped here: on a box from x 200 to 600, a pointer at 300 gives 0.25 and
  // one at 700 gives 1.25. A box without width is skipped, as it would divide by zero.
  if (box && box->size().x > 0.0f) slider->dragTo((input.pointerPosition().x - box->min.x) / box->size().x);
  // The frame of the release still moves it to where the pointer came up.
  if (!input.pointerHeld()) {
    slider->release();
    dragged_.reset();
  }
}

void UiSystem::updateStates(const Button* hovered) {
  const Button* pressed = pressed_.get();
  const bool held = world_.input().pointerHeld();
  for (Button* button : world_.findComponents<Button>()) {
    if (!button->interactable()) {
      button->setState(ButtonState::Disabled);
    } else if (button == pressed && held) {
      // A held button goes back to Normal when the pointer slides off it, yet stays the pressed
      // one, so sliding back shows Pressed again.
      button->setState(button == hovered ? ButtonState::Pressed : ButtonState::Normal);
    } else if (button == hovered && (pressed == nullptr || !held)) {
      // While one button is held, others under the pointer stay Normal. On the release frame the
      // press is still remembered, so the held test is what lets the hovered button light up.
      button->setState(ButtonState::Highlighted);
    } else {
      button->setState(ButtonState::Normal);
    }
  }
}

}  // namespace engine
