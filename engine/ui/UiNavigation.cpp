#include "engine/ui/UiNavigation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Enough to come back through a few panels opened one over another.
constexpr std::size_t kMaxCovered = 8;

// Where a press on a button is tried, as fractions of its rectangle: the centre first, then
// four points around it, so a button partly under a badge or a neighbour still counts.
constexpr std::array<Vec2, 5> kSamples{Vec2(0.5f, 0.5f), Vec2(0.25f, 0.25f), Vec2(0.75f, 0.25f), Vec2(0.25f, 0.75f),
                                       Vec2(0.75f, 0.75f)};

// The screen the object's outermost canvas covers, in pixels.
UiBox screenOf(const Object& object, const UiScreen& screen) {
  const Canvas* root = nullptr;
  for (const Object* at = &object; at != nullptr; at = at->parent()) {
    if (const Canvas* canvas = at->getComponent<Canvas>()) root = canvas;
  }
  return UiBox{Vec2(0.0f), root != nullptr ? root->effectiveScreenSize(screen.size) : Vec2(0.0f)};
}

// The enabled buttons under this object in drawing order, as the hit test walks them.
void collectButtons(const Object& object, std::vector<Button*>& out) {
  if (!object.activeInHierarchy()) return;
  const auto canvases = object.getComponents<Canvas>();
  if (std::any_of(canvases.begin(), canvases.end(), [](const Canvas* canvas) { return !canvas->enabled(); })) return;
  for (Button* button : object.getComponents<Button>()) {
    if (button->enabled()) out.push_back(button);
  }
  for (const Object* child : object.children()) collectButtons(*child, out);
}

// How far apart two spans are (0 when they overlap).
float gapBetween(float minA, float maxA, float minB, float maxB) {
  return std::max(0.0f, std::max(minA, minB) - std::min(maxA, maxB));
}

bool heldOrDown(const Input& input, std::string_view button) { return input.held(button) || input.wentDown(button); }

}  // namespace

UiNavigation::UiNavigation(World& world) : world_(world) {}

void UiNavigation::setMenuMode(bool on) {
  if (on && !menuMode_) pointerSettle_ = kPointerSettleFrames;
  menuMode_ = on;
}

Button* UiNavigation::focused() const { return menuMode_ && shown_ ? focused_.get() : nullptr; }

Button* UiNavigation::frame(const UiScreen& screen, float realSeconds) {
  const Input& input = world_.input();
  const float seconds = std::isfinite(realSeconds) ? std::max(realSeconds, 0.0f) : 0.0f;
  // Whoever reaches for the pointer, or types, is not stepping through buttons.
  const Vec2 pointer = input.pointerPosition();
  const bool pointerMoved = pointer != lastPointer_ && pointerSettle_ == 0;
  if (pointerSettle_ > 0) --pointerSettle_;
  const bool dismissed = pointerMoved || input.pointerWentDown() || !input.typedText().empty();
  if (dismissed) hide();
  lastPointer_ = pointer;

  // Directions are followed in and out of menu mode, so a stick still held when a level
  // ends does not step through the result screen, not even by repeating.
  const Direction now = direction(input);
  const bool fresh = freshPress(input, now);
  held_ = now;
  if (!menuMode_) {
    repeatIn_ = std::numeric_limits<float>::infinity();
    return nullptr;
  }
  bool stepNow = fresh;
  if (fresh) {
    repeatIn_ = kRepeatDelay;
  } else if (now != Direction::None) {
    repeatIn_ -= seconds;
    if (repeatIn_ <= 0.0f) {
      stepNow = true;
      repeatIn_ = kRepeatInterval;
    }
  }

  const bool clickAsked =
      input.wentDown(buttons::kUse) || (!input.textEntryWanted() && input.wentDown(buttons::kSubmit));
  if (!shown_) {
    // The press that came with the pointer or the typing is theirs.
    if (dismissed || (!fresh && !clickAsked)) return nullptr;
    shown_ = true;
    refocus(hitTargets(world_, screen), screen);
    return nullptr;
  }
  const std::vector<HitTarget> targets = hitTargets(world_, screen);
  if (!focused_ || !reachable(*focused_, screen, targets)) {
    refocus(targets, screen);
  } else if (settling_ > 0.0f) {
    // Buttons that pop in one after another: the start goes to the first of them once it is
    // there, unless the player has moved on.
    settling_ -= seconds;
    const std::vector<Candidate> all = candidates(targets, screen);
    if (!all.empty()) focused_ = Ref<Button>(all.front().button);
  }
  if (!focused_) return nullptr;
  if (stepNow) {
    settling_ = 0.0f;
    step(now, targets, screen);
  }
  return clickAsked ? focused_.get() : nullptr;
}

UiNavigation::Direction UiNavigation::direction(const Input& input) const {
  Vec2 amount(0.0f);
  if (!input.textEntryWanted()) amount = Vec2(input.axis(axes::kHorizontal), input.axis(axes::kVertical));
  if (heldOrDown(input, buttons::kNavigateRight)) amount.x += 1.0f;
  if (heldOrDown(input, buttons::kNavigateLeft)) amount.x -= 1.0f;
  if (heldOrDown(input, buttons::kNavigateUp)) amount.y += 1.0f;
  if (heldOrDown(input, buttons::kNavigateDown)) amount.y -= 1.0f;
  const float x = std::isfinite(amount.x) ? amount.x : 0.0f;
  const float y = std::isfinite(amount.y) ? amount.y : 0.0f;
  if (std::max(std::abs(x), std::abs(y)) < kAxisThreshold) return Direction::None;
  if (std::abs(x) > std::abs(y)) return x > 0.0f ? Direction::Right : Direction::Left;
  return y > 0.0f ? Direction::Up : Direction::Down;
}

bool UiNavigation::freshPress(const Input& input, Direction now) const {
  if (now == Direction::None) return false;
  if (now != held_) return true;
  // Tapped again between two frames: the d-pad went down although it looked held throughout.
  switch (now) {
    case Direction::Left:
      return input.wentDown(buttons::kNavigateLeft);
    case Direction::Right:
      return input.wentDown(buttons::kNavigateRight);
    case Direction::Up:
      return input.wentDown(buttons::kNavigateUp);
    case Direction::Down:
      return input.wentDown(buttons::kNavigateDown);
    case Direction::None:
      break;
  }
  return false;
}

bool UiNavigation::reachable(const Button& button, const UiScreen& screen, const std::vector<HitTarget>& targets,
                             UiBox* box) const {
  // A slider's track is for the pointer: the buttons beside it step it.
  if (!button.clickable() || button.object().getComponent<Slider>() != nullptr) return false;
  const auto rect = screenRectOf(button.object(), screen);
  if (!rect || !(rect->size().x > 0.0f) || !(rect->size().y > 0.0f)) return false;
  const UiBox onScreen = screenOf(button.object(), screen);
  for (const Vec2 fraction : kSamples) {
    const Vec2 point = rect->min + fraction * rect->size();
    if (onScreen.contains(point) && buttonHitAt(targets, point) == &button) {
      if (box != nullptr) *box = *rect;
      return true;
    }
  }
  return false;
}

std::vector<UiNavigation::Candidate> UiNavigation::candidates(const std::vector<HitTarget>& targets,
                                                              const UiScreen& screen) const {
  std::vector<Button*> buttons;
  for (const Canvas* canvas : canvasesInDrawOrder(world_)) collectButtons(canvas->object(), buttons);
  std::vector<Candidate> out;
  for (Button* button : buttons) {
    Candidate candidate{button, {}};
    if (reachable(*button, screen, targets, &candidate.box)) out.push_back(candidate);
  }
  return out;
}

void UiNavigation::refocus(const std::vector<HitTarget>& targets, const UiScreen& screen) {
  Button* left = focused_.get();
  // Still there but out of reach: something opened over it, and may close again.
  if (left != nullptr && left->clickable()) {
    covered_.push_back(focused_);
    if (covered_.size() > kMaxCovered) covered_.erase(covered_.begin());
  }
  focused_.reset();
  for (auto at = covered_.end(); at != covered_.begin();) {
    --at;
    Button* button = at->get();
    if (button == left) continue;
    if (button == nullptr || !button->clickable()) {
      at = covered_.erase(at);
    } else if (reachable(*button, screen, targets)) {
      focused_ = *at;
      covered_.erase(at);
      settling_ = 0.0f;
      return;
    }
  }
  const std::vector<Candidate> all = candidates(targets, screen);
  if (!all.empty()) focused_ = Ref<Button>(all.front().button);
  settling_ = kSettleSeconds;
}

void UiNavigation::step(Direction direction, const std::vector<HitTarget>& targets, const UiScreen& screen) {
  UiBox from;
  if (!focused_ || !reachable(*focused_, screen, targets, &from)) return;
  const bool across = direction == Direction::Up || direction == Direction::Down;
  const Vec2 way = direction == Direction::Left    ? Vec2(-1.0f, 0.0f)
                   : direction == Direction::Right ? Vec2(1.0f, 0.0f)
                   : direction == Direction::Up    ? Vec2(0.0f, -1.0f)
                                                   : Vec2(0.0f, 1.0f);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (const Candidate& candidate : candidates(targets, screen)) {
    if (candidate.button == focused_.get()) continue;
    const Vec2 offset = candidate.box.center() - from.center();
    const float along = offset.x * way.x + offset.y * way.y;
    // Half a pixel: buttons side by side in a row are not above one another.
    if (along <= 0.5f) continue;
    const float gap = across ? gapBetween(from.min.x, from.max.x, candidate.box.min.x, candidate.box.max.x)
                             : gapBetween(from.min.y, from.max.y, candidate.box.min.y, candidate.box.max.y);
    // The centres' offset across only breaks ties between buttons equally in line.
    const float sideways = std::abs(across ? offset.x : offset.y);
    const float score = along + 4.0f * gap + 0.1f * sideways;
    if (score < bestScore) {
      bestScore = score;
      best = candidate.button;
    }
  }
  if (best != nullptr) focused_ = Ref<Button>(best);
}

void UiNavigation::hide() {
  shown_ = false;
  settling_ = 0.0f;
  focused_.reset();
  covered_.clear();
}

}  // namespace engine
