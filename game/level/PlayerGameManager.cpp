/*
 * Counts down the objects the player has to grab and uses the chosen level's ending rule to decide
 * when the level is won. Grabs and trigger volumes share two flags: grabed unlocks the open or
 * item button, and levelCompleteCheck stops further grabs from completing a level already won.
 * Each win goes through completeAfter, which calls LeveComplete by name after a delay, and that
 * raises UiManager's event.
 */
#include "game/level/PlayerGameManager.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "game/level/DirectionArrow.h"
#include "game/level/GamePlayManager.h"
#include "game/level/LevelSetting.h"
#include "game/level/UiManager.h"

namespace game {

namespace {

constexpr std::string_view kFinishTag = "Finish";
constexpr std::string_view kOpenAbleTag = "OpenAbleObject";

}  // namespace

// The latest controller created takes the slot, unlike GamePlayManager, where the first keeps it.
void PlayerGameManager::awake() { instance = this; }

void PlayerGameManager::start() {
  // In teaser mode the count set in the scene stands.
  if (!teaserMode) {
    // A level the scene does not configure keeps the scene's count (the set-up controller
    // has said so in the log).
    const LevelSetting* entry = GamePlayManager::chosenLevel();
    if (entry != nullptr) objectstoGrab = static_cast<int>(entry->Objects.size());
  }
  world().log().info("game", "TOtal objects to grab" + std::to_string(objectstoGrab));
}

// A null obj removes nothing from the count, but the arrow and the ending rules are still brought
// up to date.
void PlayerGameManager::GrabButtonPressed(engine::Object* obj) {
  using Ending = LevelRules::Ending;
  const Ending ending = GamePlayManager::chosenRules().end();
  if (obj != nullptr) {
    --objectstoGrab;
    obj->destroy();
  }

  // With 2 objects, the first grab leaves 1 and moves the arrow on to the next; the second leaves
  // 0 and hides the arrow.
  if (objectstoGrab > 0) {
    if (DirectionArrow::Instance) DirectionArrow::Instance->nextObject();
  } else if (arrow) {
    arrow->setActive(false);
  }

  // One grab is enough for this ending; the count need not reach zero.
  if (obj != nullptr && !levelCompleteCheck && ending == Ending::OpenButton) grabed = true;

  if (objectstoGrab <= 0 && !levelCompleteCheck) {
    if (ending == Ending::LastObject) {
      // Set before the delay starts, so another press in the meantime does not schedule a second
      // completion.
      levelCompleteCheck = true;
      completeAfter(kLastGrabDelaySeconds);
    } else if (ending == Ending::ItemButton) {
      // The level is not won yet: the flag makes the press in ObjectGrabed::ItemPressed count.
      grabed = true;
    } else if (ending == Ending::Fight) {
      if (UiManager::Instance) UiManager::Instance->showFireButton();
      // The zombie fell before the last grab; storyZombieKilled noted it and left the completion
      // to this point.
      if (storyZombieDown_) {
        levelCompleteCheck = true;
        completeAfter(kFightWonDelaySeconds);
      }
    }
  }

  // The grabbed object has been destroyed, so the reference to it is dropped.
  itemtoGrab = nullptr;
  world().log().info("game", "objects to grab remaining" + std::to_string(objectstoGrab));
}

void PlayerGameManager::onTriggerEnter(engine::Object& other) {
  // Every entry into a finish volume completes the level again; the screen manager
  // records progress only once.
  if (other.compareTag(kFinishTag)) {
    // From here on, a last grab no longer schedules a completion of its own.
    levelCompleteCheck = true;
    completeAfter(kFinishDelaySeconds);
  }
  // Tested only on entry: a player already inside the volume when grabed is set has to leave and
  // come in again to see the button.
  if (GamePlayManager::chosenRules().openVolume && other.compareTag(kOpenAbleTag) && grabed) {
    showOpenButton(true);
    OpenAbleObject = &other;
  }
}

void PlayerGameManager::onTriggerExit(engine::Object& other) {
  if (other.compareTag(kOpenAbleTag) && grabed) {
    showOpenButton(false);
    OpenAbleObject = nullptr;
  }
}

void PlayerGameManager::completeAfter(float seconds) {
  world().log().info("game", "LEVEL UP");
  // The string must match the method name registered in describe.
  invoke("LeveComplete", seconds);
}

void PlayerGameManager::LeveComplete() {
  if (UiManager::Instance) UiManager::Instance->OnLevelCompleted.invoke();
}

void PlayerGameManager::GameOver() {
  if (UiManager::Instance) UiManager::Instance->OnLevelFailed.invoke();
  if (totalbeans) totalbeans->setText("");
}

// Returns false only on a fight level with objects still to grab. Killed with 2 left, the zombie
// is remembered and the last grab completes the level; killed with 0 left, the result is true and
// nothing is stored.
bool PlayerGameManager::storyZombieKilled() {
  if (GamePlayManager::chosenRules().end() != LevelRules::Ending::Fight || objectstoGrab <= 0) return true;
  storyZombieDown_ = true;
  return false;
}

// The button belongs to the level's entry, so nothing happens on a level without an entry or a
// button.
void PlayerGameManager::showOpenButton(bool shown) {
  const LevelSetting* entry = GamePlayManager::chosenLevel();
  if (entry != nullptr && entry->OpenButton) entry->OpenButton->setActive(shown);
}


void PlayerGameManager::dumpState(engine::StateWriter& out) const {
  out["objectstoGrab"] = objectstoGrab;
  out["grabed"] = grabed;
  out["levelCompleteCheck"] = levelCompleteCheck;
  out["storyZombieDown"] = storyZombieDown_;
  out["OpenAbleObject"] = OpenAbleObject ? OpenAbleObject->path() : std::string();
}

void PlayerGameManager::describe(engine::TypeBuilder<PlayerGameManager>& type) {
  // LeveComplete has to stay registered below, because the delayed completion finds it by name.
  // storyZombieDown_ is not bound, so a scene cannot preset it.
  type.field("GrabCheck", &PlayerGameManager::GrabCheck)
      .field("dropItem", &PlayerGameManager::dropItem)
      .field("grabed", &PlayerGameManager::grabed)
      .field("objectstoGrab", &PlayerGameManager::objectstoGrab)
      .field("GrabButton", &PlayerGameManager::GrabButton)
      .field("arrow", &PlayerGameManager::arrow)
      .field("teaserMode", &PlayerGameManager::teaserMode)
      .field("totalbeans", &PlayerGameManager::totalbeans)
      .field("levelCompleteCheck", &PlayerGameManager::levelCompleteCheck)
      .field("collisionCheck", &PlayerGameManager::collisionCheck)
      .field("itemtoGrab", &PlayerGameManager::itemtoGrab)
      .field("OpenAbleObject", &PlayerGameManager::OpenAbleObject)
      .method("LeveComplete", &PlayerGameManager::LeveComplete)
      .method("GameOver", &PlayerGameManager::GameOver);
}

}  // namespace game
