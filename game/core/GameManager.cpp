#include "game/core/GameManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scenes.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"

namespace game {

void GameManager::awake() {
  // A registered manager whose object was destroyed reads as empty, so a scene loaded
  // after that brings a fresh one.
  if (!Instance) {
    Instance = this;
  } else {
    // The first manager stays, with its level and mode; this copy goes at the end of the
    // frame (a scene load flushes it before the scene's first frame).
    object().destroy();
  }
  object().dontDestroyOnLoad();
}

void GameManager::ChangeScene(std::string SceneName) { world().scenes().load(SceneName); }

void GameManager::dumpState(engine::StateWriter& out) const {
  out["SelectedLevel"] = SelectedLevel;
  out["GameMode"] = GameMode;
  out["registered"] = Instance.get() == this;
}

void GameManager::describe(engine::TypeBuilder<GameManager>& type) {
  // SelectedLevel and GameMode are not scene fields: every run starts at level 1 in hit mode.
  type.field("GData", &GameManager::GData).method("ChangeScene", &GameManager::ChangeScene);
}

}  // namespace game
