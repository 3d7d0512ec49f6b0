#include "game/level/UiManager.h"

#include <cstddef>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/store/SettingsStore.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SceneFlow.h"
#include "game/core/SceneNames.h"
#include "game/level/LevelCalls.h"
#include "game/level/TypedText.h"

namespace game {

namespace {

// One character of the kid's line every this many seconds of game time.
constexpr float kLetterSeconds = 0.125f;

void show(const engine::Ref<engine::Object>& object) {
  if (object) object->setActive(true);
}

void hide(const engine::Ref<engine::Object>& object) {
  if (object) object->setActive(false);
}

}  // namespace

void UiManager::awake() {
  if (!Instance) Instance = this;
}

void UiManager::start() {
  OnLevelFailed.addListener([this] { levelFailed(); });
  OnLevelCompleted.addListener([this] { levelCompleted(); });
  OnGamePause.addListener([this] { gamePaused(); });
  backgroundListener_ = world().system<engine::Platform>().onEnterBackground().addListener([this] { pauseForBackground(); });
}

void UiManager::onDestroy() {
  if (!backgroundListener_) return;
  if (auto* platform = world().findSystem<engine::Platform>()) platform->onEnterBackground().removeListener(*backgroundListener_);
  backgroundListener_.reset();
}

// Called before the platform stops time and holds the audio; no advert here, the player is
// leaving.
void UiManager::pauseForBackground() {
  const auto showing = [](const engine::Ref<engine::Object>& screen) { return screen && screen->activeSelf(); };
  if (showing(PauseScreen) || showing(LevelFailedScreen) || showing(LevelCompleteScreen)) return;
  world().time().setTimeScale(0.0f);
  show(PauseScreen);
  world().log().info("game", "the pause menu opened as the game went to the background");
}

void UiManager::levelFailed() {
  world().time().setTimeScale(0.0f);
  show(LevelFailedScreen);
  levelcalls::videoAd();
}

void UiManager::levelCompleted() {
  world().time().setTimeScale(0.0f);
  show(LevelCompleteScreen);
  if (!levelupcheck) {
    levelupcheck = true;
    if (world().hasStore()) {
      engine::SettingsStore& store = world().store();
      const int next = GameManager::currentLevel() + 1;
      // Progress only grows: replaying an early level never closes the later ones.
      if (store.getInt(progress::kUnlockLevel, progress::kUnlockLevelDefault) < next) {
        store.setInt(progress::kUnlockLevel, next);
      }
    }
  }
  levelcalls::videoAd();
}

// The pause button stops game time as the back key's pause does: a pause screen over a
// level whose battery still drains and whose zombies still hunt is no pause.
void UiManager::gamePaused() {
  world().time().setTimeScale(0.0f);
  show(PauseScreen);
  levelcalls::videoAd();
}

void UiManager::OnPauseButtonPressed() {
  OnGamePause.invoke();
  levelcalls::click(world());
}

void UiManager::OnResumeButtonClick() {
  hide(PauseScreen);
  world().time().setTimeScale(1.0f);
  levelcalls::click(world());
}

// The scene-changing buttons touch nothing of this manager after the change: a click
// between frames (the headless driver's) replaces the scene, and this manager with it, at
// once. For the same reason they click before asking for the change: during a frame the
// change waits for the frame's end anyway, and between frames the scene's clips would be
// gone.
void UiManager::OnMainMenuClick() {
  engine::World& game = world();
  levelcalls::mediatedAd();
  game.time().setTimeScale(1.0f);
  levelcalls::click(game);
  flow::changeScene(game, scenes::kMainMenu);
}

void UiManager::OnLevelRestart() {
  engine::World& game = world();
  levelcalls::mediatedAd();
  game.time().setTimeScale(1.0f);
  levelcalls::click(game);
  flow::changeScene(game, scenes::kLoading);
}

void UiManager::OnlevelupNext() {
  engine::World& game = world();
  game.time().setTimeScale(1.0f);
  if (GameManager::Instance) GameManager::Instance->SelectedLevel += 1;
  levelcalls::click(game);
  flow::changeScene(game, scenes::kGameplay);
  levelcalls::mediatedAd();
}

void UiManager::RestartTeaserMode() {
  engine::World& game = world();
  levelcalls::click(game);
  flow::changeScene(game, scenes::kGamePlay1);
  game.time().setTimeScale(1.0f);
}

void UiManager::KidDialogueShow() {
  startRoutine(typeDialogue(++dialogueLines_));
  show(KidDialogue);
}

engine::Routine UiManager::typeDialogue(int lineNumber) {
  const engine::Ref<engine::Text> label = KidDialogueText;
  if (!label) co_return;
  const std::u16string line = toUtf16Units(label->text());
  label->setText("");
  for (std::size_t index = 0; index < line.size(); ++index) {
    if (!label) co_return;
    // Appended to what the label holds, so a second routine started mid-line types
    // alongside this one, as the scene would see it.
    label->setText(label->text() + typedStep(line, index));
    co_await engine::waitSeconds(kLetterSeconds);
  }
  co_await engine::waitSeconds(kDialogueReadSeconds);
  if (lineNumber == dialogueLines_ && KidDialogue) KidDialogue->setActive(false);
}

void UiManager::EnableNightMode() { show(NightVisionEffect); }

void UiManager::showFireButton() { show(fireButton); }

void UiManager::dumpState(engine::StateWriter& out) const {
  out["levelupcheck"] = levelupcheck;
  out["registered"] = Instance.get() == this;
}

void UiManager::describe(engine::TypeBuilder<UiManager>& type) {
  type.field("OnLevelFailed", &UiManager::OnLevelFailed)
      .field("OnLevelCompleted", &UiManager::OnLevelCompleted)
      .field("OnGamePause", &UiManager::OnGamePause)
      .field("PauseScreen", &UiManager::PauseScreen)
      .field("LevelFailedScreen", &UiManager::LevelFailedScreen)
      .field("LevelCompleteScreen", &UiManager::LevelCompleteScreen)
      .field("KidDialogue", &UiManager::KidDialogue)
      .field("KidDialogueText", &UiManager::KidDialogueText)
      .field("TimerObject", &UiManager::TimerObject)
      .field("NightVisionEffect", &UiManager::NightVisionEffect)
      .field("levelupcheck", &UiManager::levelupcheck)
      .field("fireButton", &UiManager::fireButton)
      .method("OnPauseButtonPressed", &UiManager::OnPauseButtonPressed)
      .method("OnResumeButtonClick", &UiManager::OnResumeButtonClick)
      .method("OnMainMenuClick", &UiManager::OnMainMenuClick)
      .method("OnLevelRestart", &UiManager::OnLevelRestart)
      .method("OnlevelupNext", &UiManager::OnlevelupNext)
      .method("RestartTeaserMode", &UiManager::RestartTeaserMode)
      .method("KidDialogueShow", &UiManager::KidDialogueShow)
      .method("EnableNightMode", &UiManager::EnableNightMode)
      .method("showFireButton", &UiManager::showFireButton);
}

}  // namespace game
