/*
 * Answers the bot's and the tests' questions about the running game by looking things up in the
 * world: the level's table entry, the player's body and camera, zombies, trigger volumes, ray
 * casts and what the canvas shows. Bot reads these between frames to choose its inputs, and BotRun
 * reads the result screens, health and battery after each step. A lookup that finds nothing gives
 * a fallback such as null, zero or an empty list, so a missing object looks like an ordinary
 * answer rather than an error.
 */
#include "tests/bots/driver/BotView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Enemy.h"
#include "game/actors/PursuingZombie.h"
#include "game/core/GameManager.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/kit/MouseLook.h"
#include "game/level/GamePlayManager.h"
#include "game/level/LevelSetting.h"
#include "game/level/ShowWhileInside.h"

namespace bots {

namespace {
// These must match the scene's object names. If they do not, nothing fails loudly: eye() falls
// back to the feet, heading() to 0 and underCrosshair() to null.
constexpr const char* kPlayer = "FPS Player";
constexpr const char* kCamera = "FPS Player/Camera";
}  // namespace

const char* endingName(Ending ending) {
  switch (ending) {
    case Ending::OpenButton: return "the open button after a grab";
    case Ending::LastObject: return "the last object";
    case Ending::ItemButton: return "the item button after the last object";
    case Ending::Fight: return "the story zombie's death after the last object";
    case Ending::FinishOnly: return "the finish";
  }
  // Reached only by a value outside the enumerators. Without a default case, compilers can warn
  // when a new ending is not handled above.
  return "";
}

int BotView::level() const { return game::GameManager::currentLevel(); }

int BotView::mode() const { return game::GameManager::currentMode(); }

const game::LevelSetting* BotView::entry() const {
  // Null while no GamePlayManager exists, so each caller tests the result before using it.
  return game::GamePlayManager::instance ? game::GamePlayManager::instance->findLevelSetting(level()) : nullptr;
}

// The rule the level's entry of the level table names.
Ending BotView::ending() const {
  const game::LevelSetting* setting = entry();
  if (setting == nullptr) return Ending::FinishOnly;
  switch (setting->rules.end()) {
    case game::LevelRules::Ending::OpenButton: return Ending::OpenButton;
    case game::LevelRules::Ending::LastObject: return Ending::LastObject;
    case game::LevelRules::Ending::ItemButton: return Ending::ItemButton;
    case game::LevelRules::Ending::Fight: return Ending::Fight;
    // An entry without an ending rule gets the same answer as a level without an entry: only the
    // finish wins it.
    case game::LevelRules::Ending::None: break;
  }
  return Ending::FinishOnly;
}

engine::Object* BotView::player() const { return world_.find(kPlayer); }

engine::Vec3 BotView::feet() const {
  const auto* walker = game::FirstPersonWalker::instance.get();
  if (walker == nullptr) return engine::Vec3(0.0f);
  const engine::Capsule body = walker->capsule();
  // The capsule's b is taken as the middle of its lower cap, so the soles are one radius below: b
  // at height 0.5 with radius 0.5 gives 0.
  return body.b - engine::Vec3(0.0f, body.radius, 0.0f);
}

engine::Vec3 BotView::eye() const {
  const engine::Object* camera = world_.findByPath(kCamera);
  return camera != nullptr ? camera->transform().position() : feet();
}

float BotView::heading() const {
  const engine::Object* body = player();
  if (body == nullptr) return 0.0f;
  const engine::Vec3 forward = body->transform().forward();
  // Degrees clockwise from -Z, seen from above: forward (0, 0, -1) gives 0, (1, 0, 0) gives 90 and
  // (-1, 0, 0) gives -90.
  return glm::degrees(std::atan2(forward.x, -forward.z));
}

float BotView::pitch() const {
  const engine::Object* body = player();
  const auto* look = body != nullptr ? body->getComponent<game::MouseLook>() : nullptr;
  return look != nullptr ? look->pitch() : 0.0f;
}

float BotView::lookSensitivity() const {
  const engine::Object* body = player();
  const auto* look = body != nullptr ? body->getComponent<game::MouseLook>() : nullptr;
  // A missing look component, or a sensitivity of zero or less, gives 0.2, so the result is always
  // above zero.
  return look != nullptr && look->sensitivity > 0.0f ? look->sensitivity : 0.2f;
}

bool BotView::alive() const {
  const auto* walker = game::FirstPersonWalker::instance.get();
  // No walker counts as dead too: Bot then lets go of its controls and BotRun records a death.
  return walker != nullptr && walker->health > 0.0f;
}

std::vector<engine::Object*> BotView::objectsLeft() const {
  std::vector<engine::Object*> left;
  if (const game::LevelSetting* setting = entry()) {
    for (const auto& object : setting->Objects) {
      // These are the tests by which Bot::grab() takes an object as gone, so a finished grab is
      // not planned again from this list. The pending test matters for an object marked for
      // destruction that still stands in the level.
      if (object && object->activeInHierarchy() && !object->isDestroyPending()) left.push_back(object.get());
    }
  }
  return left;
}

namespace {
// The middles, in the world, of an object's trigger boxes while it stands in the level.
void addTriggerBoxes(const engine::Object& object, std::vector<engine::Vec3>& found) {
  if (!object.activeInHierarchy()) return;
  for (const auto* box : object.getComponents<engine::BoxCollider>()) {
    // The box's center is local to its object. The fourth component of 1 makes the object's
    // position count: center (0, 1, 0) on an unturned, unscaled object at (5, 0, 2) gives (5, 1,
    // 2).
    if (box->isTrigger) found.push_back(engine::Vec3(object.transform().localToWorld() * engine::Vec4(box->center, 1.0f)));
  }
}
}  // namespace

std::vector<engine::Vec3> BotView::volumes(const std::string& tag) const {
  std::vector<engine::Vec3> found;
  for (engine::Object* object : world_.findWithTag(tag)) addTriggerBoxes(*object, found);
  return found;
}

std::vector<engine::Vec3> BotView::buttonZones() const {
  // Tagged volumes come first, then the zones that show something while the player is inside. The
  // two lists are simply joined, so an object found by both adds its boxes twice.
  std::vector<engine::Vec3> found = volumes("OpenAbleObject");
  for (game::ShowWhileInside* zone : world_.findComponents<game::ShowWhileInside>()) {
    addTriggerBoxes(zone->object(), found);
  }
  return found;
}

// The zombies of the level being played, out where they can reach the player: the other levels'
// stay switched off, and the story zombie waits behind its gate until the fire button shows.
std::vector<game::PursuingZombie*> BotView::zombies() const {
  const bool gateOpen = shown("Canvas/Fire Button");
  const auto behindTheGate = [this, gateOpen](const engine::Object& zombie) { return !gateOpen && isStoryZombie(zombie); };
  std::vector<game::PursuingZombie*> hunting;
  for (game::PursuingZombie* zombie : world_.findComponents<game::PursuingZombie>()) {
    if (zombie->enabled() && zombie->object().activeInHierarchy() && !behindTheGate(zombie->object())) {
      hunting.push_back(zombie);
    }
  }
  const engine::Vec3 at = feet();
  // Nearest to the feet first. Bot relies on this order: it defends itself against the first
  // zombie it can fire at, and watches the front one when none can be shot.
  std::sort(hunting.begin(), hunting.end(), [at](const game::PursuingZombie* a, const game::PursuingZombie* b) {
    return glm::distance(a->object().transform().position(), at) < glm::distance(b->object().transform().position(), at);
  });
  return hunting;
}

// Counts more widely than zombies(): the story zombie behind its gate, zombies whose component is
// disabled, and Enemy objects are included as long as they are active.
std::size_t BotView::zombieCount() const {
  std::size_t count = 0;
  for (const game::PursuingZombie* zombie : world_.findComponents<game::PursuingZombie>()) {
    count += zombie->object().activeInHierarchy() ? 1 : 0;
  }
  for (const game::Enemy* ambush : world_.findComponents<game::Enemy>()) {
    count += ambush->object().activeInHierarchy() ? 1 : 0;
  }
  return count;
}

bool BotView::isStoryZombie(const engine::Object& zombie) const {
  const game::LevelSetting* setting = entry();
  if (setting == nullptr) return false;
  // Compares identity, not names, so an empty reference in the list never matches.
  return std::any_of(setting->FightObjects.begin(), setting->FightObjects.end(),
                     [&zombie](const engine::Ref<engine::Object>& fighter) { return fighter.get() == &zombie; });
}

engine::Vec3 BotView::chest(const game::PursuingZombie& zombie) {
  // A fixed height above the zombie's position along world up, whatever its pose: a zombie at (3,
  // 0, 4) is aimed at (3, 1.25, 4).
  return zombie.object().transform().position() + engine::Vec3(0.0f, 1.25f, 0.0f);
}

float BotView::battery() const {
  const engine::Object* gauge = world_.findByPath("Canvas/Story Mode/Battery/Gauge");
  const auto* image = gauge != nullptr ? gauge->getComponent<engine::Image>() : nullptr;
  // The charge is read from the gauge's fill, where 0.2 is a fifth left. A missing gauge reads as
  // an empty battery.
  return image != nullptr ? image->fillAmount() : 0.0f;
}

bool BotView::shown(const std::string& path) const {
  const engine::Object* object = world_.findByPath(path);
  // Asks for the whole hierarchy, so a button that is itself on but sits under a switched-off
  // parent counts as hidden.
  return object != nullptr && object->activeInHierarchy();
}

bool BotView::levelCompleteShown() const {
  return shown("Canvas/Level Complete Screen") || shown("Canvas/Story Complete Screen");
}

bool BotView::levelFailedShown() const { return shown("Canvas/Level Failed Screen"); }

bool BotView::grabButtonShown() const { return shown("Canvas/Grab Button"); }

bool BotView::fireButtonShown() const { return shown("Canvas/Fire Button"); }

bool BotView::actionButtonShown() const {
  const engine::Object* buttons = world_.findByPath("Canvas/Open Buttons");
  if (buttons == nullptr) return false;
  // One active child is enough; which button it is does not matter, since Bot::pressButton() works
  // them all with Use.
  return std::any_of(buttons->children().begin(), buttons->children().end(),
                     [](const engine::Object* button) { return button->activeInHierarchy(); });
}

engine::Object* BotView::underCrosshair(float reach) const {
  const engine::Object* camera = world_.findByPath(kCamera);
  if (camera == nullptr) return nullptr;
  engine::RaycastHit hit;
  // Triggers are ignored, otherwise the volumes the player walks through would stop the ray. The
  // hit may be a child part of a larger object, which is why Bot climbs its parents to compare.
  if (!world_.system<engine::Physics>().raycast(camera->transform().position(), camera->transform().forward(), reach,
                                                 hit, engine::kDefaultRaycastLayers, engine::QueryTriggers::Ignore)) {
    return nullptr;
  }
  return hit.object;
}

bool BotView::clearLine(engine::Vec3 from, engine::Vec3 to, const engine::Object* target) const {
  const engine::Vec3 along = to - from;
  const float length = glm::length(along);
  // Points this close together have nothing between them, and dividing by a length of zero below
  // would give no valid direction.
  if (length < 1e-3f) return true;
  engine::RaycastHit hit;
  if (!world_.system<engine::Physics>().raycast(from, along / length, length, hit, engine::kDefaultRaycastLayers,
                                                 engine::QueryTriggers::Ignore)) {
    return true;
  }
  // The ray may meet a limb of the target, or the player's own body since it starts at the eye, so
  // the parents are searched too. Meeting either one counts as clear; anything else blocks the
  // line.
  for (const engine::Object* at = hit.object; at != nullptr; at = at->parent()) {
    if (at == target || at == player()) return true;
  }
  return false;
}

int BotView::labelNumber(const std::string& path) const {
  const engine::Object* label = world_.findByPath(path);
  const auto* text = label != nullptr ? label->getComponent<engine::Text>() : nullptr;
  if (text == nullptr) return 0;
  const std::string& shown = text->text();
  // Skips the words before the number, and atoi stops at the first character after it: "Ammo
  // 12/30" would give 12. A label without digits gives 0, the same as a missing label.
  const std::size_t digits = shown.find_first_of("0123456789");
  return digits == std::string::npos ? 0 : std::atoi(shown.c_str() + digits);
}

// Read off the screen as a player would. The hit mode test counts ten points as one kill, so 50
// here means five.
int BotView::hitScore() const { return labelNumber("Canvas/Shooting/Score"); }

int BotView::hitAmmo() const { return labelNumber("Canvas/Shooting/Ammo"); }

}  // namespace bots
