/*
 * Turns finger events into stick, look and button input, and draws the on-screen stick and
 * buttons. Each finger gets a role when it goes down and keeps it until it lifts, unless play
 * stops or the input's release count changes. readInput applies the events to the list of fingers
 * and writes buttons and axes from the state that results. frame draws from that same state, so
 * the picture follows what was last read. Settings, screen size and insets all feed one layout,
 * which is recomputed when any of them changes.
 */
#include "engine/touch/TouchControls.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Decides whether refreshSettings lays out again. A setting left out of this comparison would not
// take effect when it alone changes.
bool sameSettings(const TouchSettings& a, const TouchSettings& b) {
  return a.scale == b.scale && a.opacity == b.opacity && a.swap == b.swap && a.fixedJoystick == b.fixedJoystick &&
         a.autoSprint == b.autoSprint;
}

// Both anchors sit at the parent's zero corner and the pivot in the middle, so center is a plain
// pixel position. A radius of 40 gives an 80 by 80 rect. The object must already have a UiRect.
void place(Object& object, Vec2 center, float radius) {
  auto* rect = object.getComponent<UiRect>();
  rect->setAnchors(Vec2(0.0f), Vec2(0.0f));
  rect->setPivot(Vec2(0.5f));
  rect->setPosition(center);
  rect->setSize(Vec2(2.0f * radius));
}

Object& makeDisc(World& world, Object& parent, std::string name, std::string sprite) {
  Object& object = world.createObject(std::move(name), &parent);
  // Placed in the screen's own pixels, where the fingers are: the layout keeps them out of the
  // insets itself.
  object.addComponent<UiRect>().setIgnoreSafeArea(true);
  auto& image = object.addComponent<Image>();
  image.setSprite(std::move(sprite));
  // Drawn only: presses must still reach the interface buttons under the controls.
  image.setRaycastTarget(false);
  return object;
}

Color white(float alpha) { return Color{1.0f, 1.0f, 1.0f, std::clamp(alpha, 0.0f, 1.0f)}; }

// The buttons the controls can hold.
constexpr std::string_view kTouchButtons[] = {buttons::kFire1, buttons::kUse, buttons::kSprint, buttons::kJump};

}  // namespace

// The release count is taken at the start, so that releases from before this object existed do not
// count as new in readInput.
TouchControls::TouchControls(World& world) : world_(world), inputReleases_(world.input().releaseCount()) {
  refreshSettings();
  relayout();
}

TouchControls::~TouchControls() = default;

bool TouchControls::inPlay() const {
  return (zones_ > 0 || gameplay_) && world_.time().timeScale() > 0.0f && world_.input().deviceInUse() == "touch";
}

void TouchControls::zoneEnabled() { ++zones_; }

// Stops at zero, so that a surplus call cannot cancel out the next zoneEnabled.
void TouchControls::zoneDisabled() { zones_ = std::max(0, zones_ - 1); }

// Passing nothing returns to the stored settings. The override replaces only the touch control
// settings; look sensitivity and inversion still come from the store.
void TouchControls::overrideSettings(std::optional<TouchSettings> settings) {
  override_ = settings;
  refreshSettings();
}

void TouchControls::refreshSettings() {
  const DeviceSettings stored = DeviceSettings::read(world_.hasStore() ? &world_.store() : nullptr);
  look_ = stored.touch;
  const TouchSettings next = override_ ? *override_ : stored.touchControls;
  // This runs on every readInput, so unchanged settings stop here. The check for an empty layout
  // lets the first call through even when the stored settings equal the initial ones.
  if (sameSettings(next, settings_) && !layout_.buttons.empty()) return;
  settings_ = next;
  relayout();
}

void TouchControls::relayout() {
  layout_ = makeTouchLayout(screen_, dpi_, settings_, safeArea_);
  // A floating stick that is being held keeps its center under the thumb; moving it would change
  // the stick's offset without the thumb moving.
  if (!stickHeld() || settings_.fixedJoystick) stickCenter_ = layout_.restCenter;
}

void TouchControls::setScreen(Vec2 pixels, float dpi) {
  screen_ = pixels;
  dpi_ = dpi;
  relayout();
}

void TouchControls::setSafeArea(ScreenInsets insets) {
  if (insets == safeArea_) return;
  safeArea_ = insets;
  relayout();
}

// The result points into the vector, so it must not be kept across a push_back or erase.
TouchControls::Finger* TouchControls::findFinger(std::int64_t id) {
  auto found = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& finger) { return finger.id == id; });
  return found == fingers_.end() ? nullptr : &*found;
}

bool TouchControls::stickHeld() const {
  return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.role == Role::Stick; });
}

void TouchControls::readInput() {
  refreshSettings();
  Input& input = world_.input();
  // After a release elsewhere, a finger still on the screen has no entry here, so its moves and
  // its lift are ignored until it goes down again.
  if (input.releaseCount() != inputReleases_) {
    inputReleases_ = input.releaseCount();
    forgetFingers();
  }
  // Holds the travel of this read only; fingers that rest turn nothing.
  drag_ = Vec2(0.0f);
  const bool playing = inPlay();
  // Paused, the level gone, another device in use: nothing may stay pushed.
  if (!playing) letGoOfControls();
  for (const FingerEvent& event : input.fingerEvents()) {
    switch (event.kind) {
      case FingerEvent::Kind::Down:
        fingerDown(event.finger, event.position, playing);
        break;
      case FingerEvent::Kind::Move:
        fingerMoved(event.finger, event.position);
        break;
      case FingerEvent::Kind::Up:
        fingerUp(event.finger, event.position);
        break;
    }
    // Button by button as the events came, so a tap between two frames still went down.
    writeButtons(input);
  }
  // Needed even without events: letGoOfControls or forgetFingers may have just emptied the state,
  // and the buttons must follow.
  writeButtons(input);
  input.setAxis(axes::kHorizontal, stick_.x, InputFeed::Touch);
  input.setAxis(axes::kVertical, stick_.y, InputFeed::Touch);
  input.setAxis(axes::kLookX, drag_.x * look_.sensitivity, InputFeed::Touch);
  // Screen y grows downwards; looking up is positive.
  input.setAxis(axes::kLookY, (look_.invertY ? drag_.y : -drag_.y) * look_.sensitivity, InputFeed::Touch);
}

void TouchControls::writeButtons(Input& input) const {
  for (const std::string_view button : kTouchButtons) {
    if (holds(button)) {
      input.press(button, InputFeed::Touch);
    } else {
      input.release(button, InputFeed::Touch);
    }
  }
}

// Picks the role in order of precedence: interface, button, stick, look. A second finger in the
// stick half while the stick is held falls through to Look.
void TouchControls::fingerDown(std::int64_t id, Vec2 point, bool controlsTakeIt) {
  Finger finger{id, Role::Look, {}, point, point, false};
  // The interface (pause, the panels' buttons) sits above the controls.
  const UiSystem* ui = world_.findSystem<UiSystem>();
  // Until the interface knows its screen size, the hit test uses the size and insets given to
  // these controls.
  const UiScreen uiScreen = ui != nullptr && ui->screenSize().x > 0.0f ? ui->screen() : UiScreen(screen_, safeArea_);
  if (!controlsTakeIt || findButtonAtPoint(world_, point, uiScreen) != nullptr) {
    const bool pointerTaken =
        std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.role == Role::Pointer; });
    // There is one pointer, so a second finger on the interface is ignored while the first is
    // down.
    finger.role = pointerTaken ? Role::Ignored : Role::Pointer;
    if (!pointerTaken) world_.input().pointerPress(point);
  } else if (const TouchLayout::ButtonArea* area = layout_.buttonAt(point)) {
    finger.role = Role::Button;
    finger.button = area->button;
  } else if (layout_.inStickHalf(point) && !stickHeld()) {
    finger.role = Role::Stick;
    stickCenter_ = settings_.fixedJoystick ? layout_.restCenter : layout_.floatingCenter(point);
    // With a fixed stick the offset is measured from the rest center, so a touch away from it can
    // push the stick at once.
    stick_ = layout_.stickValue(point - stickCenter_);
  }
  fingers_.push_back(finger);
}

void TouchControls::fingerMoved(std::int64_t id, Vec2 point) {
  Finger* finger = findFinger(id);
  if (finger == nullptr || finger->role == Role::Ignored) return;
  if (finger->role == Role::Pointer) {
    world_.input().pointerMove(point);
    return;
  }
  if (finger->role == Role::Stick) {
    const Vec2 offset = point - stickCenter_;
    stick_ = layout_.stickValue(offset);
    // Measured on the raw offset and judged anew on each move, so sliding back inside the reach
    // ends the sprint.
    stickSprint_ = settings_.autoSprint && glm::length(offset) > layout_.ringRadius * TouchLayout::kSprintReach;
    finger->last = point;
    return;
  }
  // The look half turns the view, and so does a thumb sliding on the fire button (aiming
  // while firing); other buttons only hold.
  if (finger->role == Role::Button && finger->button != buttons::kFire1) return;
  if (!finger->turning) {
    // With a threshold of 10, a finger that goes down at x 100 does nothing at 108, starts turning
    // at 112 without adding any drag, and adds 3 pixels when it reaches 115.
    if (glm::length(point - finger->start) < layout_.lookThreshold) return;
    // Turning starts here, not back at the threshold's edge: no jump.
    finger->turning = true;
    finger->last = point;
    return;
  }
  // Dividing by the density makes the turn independent of it: 30 pixels at 3 pixels per dp add 10.
  // Several moves within one read add up.
  drag_ += (point - finger->last) / layout_.pixelsPerDp;
  finger->last = point;
}

// Erasing the entry is what lets a button go, since holds looks only at the fingers listed and the
// sprint flag.
void TouchControls::fingerUp(std::int64_t id, Vec2 point) {
  auto found = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& finger) { return finger.id == id; });
  if (found == fingers_.end()) return;
  if (found->role == Role::Pointer) {
    Input& input = world_.input();
    // The pointer is brought to the lifting point first, so the release happens there and not at
    // the last move.
    input.pointerMove(point);
    input.pointerRelease();
  }
  if (found->role == Role::Stick) {
    stick_ = Vec2(0.0f);
    stickSprint_ = false;
    stickCenter_ = layout_.restCenter;
  }
  fingers_.erase(found);
}

// Fingers are marked Ignored, not erased, so one that stays down does not act again when play
// resumes. A Pointer finger keeps its role, because its lift must still release the pointer.
void TouchControls::letGoOfControls() {
  for (Finger& finger : fingers_) {
    if (finger.role != Role::Pointer) finger.role = Role::Ignored;
  }
  stick_ = Vec2(0.0f);
  stickSprint_ = false;
  stickCenter_ = layout_.restCenter;
}

// Unlike letGoOfControls this drops the Pointer finger too, so its later lift sends no
// pointerRelease.
void TouchControls::forgetFingers() {
  fingers_.clear();
  stick_ = Vec2(0.0f);
  stickSprint_ = false;
  stickCenter_ = layout_.restCenter;
}

// Sprint has two sources, its own button and the stick pushed far out; either is enough.
bool TouchControls::holds(std::string_view button) const {
  if (button == buttons::kSprint && stickSprint_) return true;
  return std::any_of(fingers_.begin(), fingers_.end(),
                     [&](const Finger& finger) { return finger.role == Role::Button && finger.button == button; });
}

Object* TouchControls::root() const { return root_.get(); }

void TouchControls::frame() { updateVisuals(); }

void TouchControls::buildVisuals() {
  Object& root = world_.createObject(std::string(kRootName));
  root.dontDestroyOnLoad();
  auto& canvas = root.addComponent<Canvas>();
  // Layout positions and radii are in screen pixels, so the canvas must not scale them.
  canvas.setScaleMode(CanvasScaleMode::ConstantPixelSize);
  canvas.setSortOrder(kCanvasSortOrder);
  root_ = &root;
  ring_ = &makeDisc(world_, root, "Stick", "joystick");
  knob_ = &makeDisc(world_, root, "Knob", "knob");
  buttonVisuals_.clear();
  for (const TouchLayout::ButtonArea& area : layout_.buttons) {
    Object& disc = makeDisc(world_, root, std::string(area.label), "circle");
    Object& label = world_.createObject("Label", &disc);
    auto& rect = label.addComponent<UiRect>();
    rect.setAnchors(Vec2(0.0f), Vec2(1.0f));
    // With the anchors stretched over the whole disc, a size of zero means exactly as large as the
    // disc.
    rect.setSize(Vec2(0.0f));
    auto& text = label.addComponent<Text>();
    text.setText(std::string(area.label));
    text.setTextId(std::string(area.labelId));
    text.setAlignment(TextAlignment::MiddleCenter);
    text.setRaycastTarget(false);
    // Added in the layout's order, because updateVisuals pairs the two lists by index.
    buttonVisuals_.push_back({area.button, &disc});
  }
}

void TouchControls::updateVisuals() {
  if (!root_) {
    // Without a screen size there is no usable layout yet; building is tried again on the next
    // frame.
    if (screen_.x <= 0.0f || screen_.y <= 0.0f) return;
    buildVisuals();
  }
  const bool show = visible();
  if (root_->activeSelf() != show) root_->setActive(show);
  if (!show) return;

  const float opacity = settings_.opacity;
  if (ring_) {
    place(*ring_, stickCenter_, layout_.ringRadius);
    ring_->getComponent<Image>()->setColor(white(opacity * (stickHeld() ? 1.0f : 0.6f)));
  }
  if (knob_) {
    // The knob shows the stick's travel, up to the ring.
    Vec2 offset(stick_.x, -stick_.y);
    const Finger* thumb = nullptr;
    for (const Finger& finger : fingers_) {
      if (finger.role == Role::Stick) thumb = &finger;
    }
    if (thumb != nullptr) {
      offset = thumb->last - stickCenter_;
      const float length = glm::length(offset);
      // Keeps the direction and shortens the length: with a ring radius of 60, an offset of (90,
      // 120) is 150 long and becomes (36, 48), which is 60 long.
      if (length > layout_.ringRadius) offset *= layout_.ringRadius / length;
    } else {
      offset = Vec2(0.0f);
    }
    place(*knob_, stickCenter_ + offset, layout_.knobRadius);
    knob_->getComponent<Image>()->setColor(white(opacity));
  }
  // The discs are built once; later layouts only move and resize them here.
  for (std::size_t i = 0; i < buttonVisuals_.size() && i < layout_.buttons.size(); ++i) {
    const ButtonVisual& visual = buttonVisuals_[i];
    if (!visual.object) continue;
    const TouchLayout::ButtonArea& area = layout_.buttons[i];
    place(*visual.object, area.center, area.radius);
    const bool held = holds(visual.button);
    // A held button is drawn 0.3 more opaque, up to 1: 0.5 becomes 0.8, and 0.8 becomes 1.
    visual.object->getComponent<Image>()->setColor(white(held ? std::min(1.0f, opacity + 0.3f) : opacity));
    if (Object* label = visual.object->findChild("Label")) {
      auto* text = label->getComponent<Text>();
      // The label scales with its button: radius 40 gives size 18, while radius 20 would give 9
      // and is raised to 10.
      text->setFontSize(std::max(10, static_cast<int>(area.radius * 0.45f)));
      text->setColor(Color{0.05f, 0.05f, 0.05f, std::min(1.0f, opacity + 0.2f)});
    }
  }
}

}  // namespace engine
