/*
 * Finds the usable object the player faces and acts on the "Use" button. Each frame look() casts a
 * ray, stores the target and shows or hides the prompt; a press then goes to Use() when there is a
 * target, otherwise to the first action button that accepts a click. Use() tells the rest of the
 * game through KitEvents.
 */
#include "game/kit/UseRay.h"

#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "game/kit/KitEvents.h"

namespace game {

namespace {
constexpr std::string_view kUsableTag = "Usable";

engine::Object* usableOf(engine::Object* object) {
  // Climbs from the object hit towards the root, so hitting an untagged child of a tagged object
  // finds that object; the nearest tagged one wins.
  for (engine::Object* at = object; at != nullptr; at = at->parent()) {
    if (at->compareTag(kUsableTag)) return at;
  }
  return nullptr;
}
}  // namespace

engine::Object* UseRay::button() const {
  if (GrabButton) return GrabButton.get();
  const auto& fallback = world().system<KitEvents>().grabButton;
  return fallback ? fallback() : nullptr;
}

void UseRay::update() {
  // Runs before the input is read, so a press acts on what is faced this frame, and before the
  // pause check, so the prompt stays current.
  look();
  // While the game is paused "Use" presses the menu's buttons, not what the player faces.
  if (world().time().timeScale() <= 0.0f) return;
  if (!world().input().wentDown(engine::buttons::kUse)) return;
  if (target_) {
    Use();
  } else {
    pressActionButton();
  }
}

bool UseRay::pressActionButton() {
  for (const auto& shown : actionButtons) {
    if (!shown || !shown->activeInHierarchy()) continue;
    // A button that refuses the click passes the press on to the next, so the list's order is its
    // priority.
    if (auto* button = shown->getComponent<engine::Button>(); button != nullptr && button->click()) return true;
  }
  return false;
}

void UseRay::look() {
  const engine::Object& from = eye ? *eye : object();
  engine::RaycastHit hit;
  // Cleared first, so a ray that hits nothing leaves no target from the frame before.
  target_.reset();
  // Trigger volumes (rooms, finish zones) do not hide what lies inside them.
  if (world().system<engine::Physics>().raycast(from.transform().position(), from.transform().forward(), range, hit,
                                                 engine::kDefaultRaycastLayers, engine::QueryTriggers::Ignore)) {
    target_ = usableOf(hit.object);
  }
  if (engine::Object* shown = button()) shown->setActive(static_cast<bool>(target_));
}

void UseRay::Use() {
  engine::Ref<engine::Object> used = target_;
  // Use() can also be called by name, outside update(), when the stored target may be gone or
  // about to be destroyed.
  if (!used || !used->compareTag(kUsableTag) || used->isDestroyPending()) return;
  world().system<KitEvents>().raiseUsed(*used);
  target_.reset();
  if (engine::Object* shown = button()) shown->setActive(false);
}

void UseRay::onDisable() {
  target_.reset();
  // Once disabled, no look() follows to hide the prompt.
  if (engine::Object* shown = button()) shown->setActive(false);
}

void UseRay::dumpState(engine::StateWriter& out) const { out["target"] = target_ ? target_->name() : ""; }

void UseRay::describe(engine::TypeBuilder<UseRay>& type) {
  type.field("eye", &UseRay::eye)
      .field("range", &UseRay::range)
      .field("GrabButton", &UseRay::GrabButton)
      .field("actionButtons", &UseRay::actionButtons)
      .method("Use", &UseRay::Use);
}

}  // namespace game
