/*
 * Small stateless helpers that other behaviours call to show objects, change scene and decide
 * whether the back key is theirs to handle. Each answer is worked out afresh from the world or the
 * objects passed in.
 */
#include "game/core/SceneFlow.h"

#include <string>

#include "engine/ads/Ads.h"
#include "engine/core/Object.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"

namespace game::flow {

void setShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (object) object->setActive(shown);
}

void changeScene(engine::World& world, std::string_view scene) {
  if (GameManager::Instance) {
    GameManager::Instance->ChangeScene(std::string(scene));
  } else {
    world.scenes().load(scene);
  }
}

bool adOnScreen(engine::World& world) { return world.system<engine::Ads>().cardShowing(); }

bool backPressedForScreens(engine::World& world) { return world.input().backKeyDown() && !adOnScreen(world); }

bool closeLastShown(const std::vector<engine::Ref<engine::Object>>& objects) {
  // Runs from the back of the list, so of two open panels the later one closes first, one per
  // call; empty references are skipped.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    if (*it && (*it)->activeInHierarchy()) {
      (*it)->setActive(false);
      return true;
    }
  }
  return false;
}

}  // namespace game::flow
