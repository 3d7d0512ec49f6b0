#include "game/core/SceneFlow.h"

#include <string>

#include "engine/core/World.h"
#include "game/core/GameManager.h"

namespace game::flow {

namespace {
// The name the local advertising networks give their full-screen card (LocalAdNetworks.h).
constexpr std::string_view kAdCardName = "AdCard";
}  // namespace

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

bool adOnScreen(const engine::World& world) { return world.find(kAdCardName) != nullptr; }

bool backPressedForScreens(engine::World& world) { return world.input().backKeyDown() && !adOnScreen(world); }

bool closeLastShown(const std::vector<engine::Ref<engine::Object>>& objects) {
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    if (*it && (*it)->activeInHierarchy()) {
      (*it)->setActive(false);
      return true;
    }
  }
  return false;
}

}  // namespace game::flow
