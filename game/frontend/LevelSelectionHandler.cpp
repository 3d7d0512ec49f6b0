#include "game/frontend/LevelSelectionHandler.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SceneFlow.h"
#include "game/core/SceneNames.h"
#include "game/services/Sound.h"

namespace game {

void LevelSelectionHandler::start() {
  playMusic(world(), &AudioClipsSource::LevelSelectionClip);
  const int stored = world().hasStore() ? world().store().getInt(progress::kUnlockLevel, progress::kUnlockLevelDefault)
                                        : progress::kUnlockLevelDefault;
  // Capped at the number of level buttons, one per level of the story's table.
  LvlUnlocked = std::clamp(stored, 0, static_cast<int>(LevelObjs.size()));
  UnlockLevels();
}

void LevelSelectionHandler::UnlockLevels() {
  for (int i = 1; i < LvlUnlocked; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (index - 1 < LockObjs.size()) flow::setShown(LockObjs[index - 1], false);
    if (index < LevelObjs.size() && LevelObjs[index]) {
      if (auto* button = LevelObjs[index]->getComponent<engine::Button>()) button->setInteractable(true);
    }
  }
}

// A level button always starts a story level: the main menu's story mode has set the mode
// already, but the armoury's way here has not, and would play the level as hit mode.
void LevelSelectionHandler::LevelButtonPressed(int val) {
  if (GameManager::Instance) {
    GameManager::Instance->SelectedLevel = val;
    GameManager::Instance->GameMode = kStoryMode;
  }
  NextButtonClick();
}

void LevelSelectionHandler::NextButtonClick() { flow::changeScene(world(), scenes::kLoading); }

void LevelSelectionHandler::BackButtonClick() { flow::changeScene(world(), scenes::kMainMenu); }

void LevelSelectionHandler::dumpState(engine::StateWriter& out) const { out["LvlUnlocked"] = LvlUnlocked; }

void LevelSelectionHandler::describe(engine::TypeBuilder<LevelSelectionHandler>& type) {
  type.field("LevelObjs", &LevelSelectionHandler::LevelObjs)
      .field("LockObjs", &LevelSelectionHandler::LockObjs)
      .method("LevelButtonPressed", &LevelSelectionHandler::LevelButtonPressed)
      .method("NextButtonClick", &LevelSelectionHandler::NextButtonClick)
      .method("BackButtonClick", &LevelSelectionHandler::BackButtonClick)
      .method("UnlockLevels", &LevelSelectionHandler::UnlockLevels);
}

}  // namespace game
