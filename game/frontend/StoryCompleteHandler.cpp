/*
 * Decides once, in start, whether the level scene was loaded past the configured levels, and if so
 * freezes play behind a closing screen. Both ways out, the delayed call and the button, meet in
 * OnMainMenuClick, where leaving_ lets just the first one change the scene.
 */
#include "game/frontend/StoryCompleteHandler.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/SceneFlow.h"
#include "game/core/SceneNames.h"
#include "game/level/GamePlayManager.h"

namespace game {

void StoryCompleteHandler::start() {
  if (GameManager::currentMode() != kStoryMode || !GamePlayManager::instance) return;
  const int level = GameManager::currentLevel();
  const auto configured = static_cast<int>(GamePlayManager::instance->MyLevelSetting.size());
  // With 10 settings, level 10 returns here and level 11 goes on to the closing screen.
  if (level <= configured) return;
  closing_ = true;
  world().log().info("game", "all levels completed");
  flow::setShown(ClosingScreen, true);
  world().time().setTimeScale(0.0f);
  // Real time, because the time scale of 0 set above would hold up a delay counted in game time.
  invoke([this] { OnMainMenuClick(); }, menuSeconds, engine::TimeStream::Real);
}

void StoryCompleteHandler::OnMainMenuClick() {
  if (leaving_) return;
  leaving_ = true;
  flow::changeScene(world(), scenes::kMainMenu);
}

void StoryCompleteHandler::describe(engine::TypeBuilder<StoryCompleteHandler>& type) {
  type.field("ClosingScreen", &StoryCompleteHandler::ClosingScreen)
      .field("menuSeconds", &StoryCompleteHandler::menuSeconds)
      .method("OnMainMenuClick", &StoryCompleteHandler::OnMainMenuClick);
}

}  // namespace game
