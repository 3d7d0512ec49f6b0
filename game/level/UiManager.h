#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

// The hub of a level's screens. Everything that ends a level raises one of its events
// through Instance:
//   UiManager::Instance->OnLevelFailed.invoke();     // battery empty, player dead, GameOver
//   UiManager::Instance->OnLevelCompleted.invoke();  // a completion rule, the story kill
// The manager's own handlers stop game time, show the result screen, record progress
// ("UnlockLevel") and ask for an advertisement. The scene may bind more receivers to the
// events (the result screens' presentation, the pause panel's animation); those bound in
// the scene file run before the manager's own, which it adds before its first frame.
//
// The public operations are bound to the buttons of the pause and result screens.
//
// When the app goes to the background during play (a call, the home button) the pause screen
// opens with game time stopped, so a player who comes back finds the pause menu, not a zombie
// that went on walking. Over a result screen, or an open pause screen, nothing changes.
class UiManager : public engine::Behaviour {
 public:
  // The first live manager; a level scene holds one.
  inline static engine::Ref<UiManager> Instance;

  engine::Event OnLevelFailed;
  engine::Event OnLevelCompleted;
  engine::Event OnGamePause;

  engine::Ref<engine::Object> PauseScreen;
  engine::Ref<engine::Object> LevelFailedScreen;
  engine::Ref<engine::Object> LevelCompleteScreen;
  // The companion kid's speech box; the text's scene content is the line it types.
  engine::Ref<engine::Object> KidDialogue;
  engine::Ref<engine::Text> KidDialogueText;
  engine::Ref<engine::Object> TimerObject;
  engine::Ref<engine::Object> NightVisionEffect;
  // Progress for this level has been recorded; a new level scene starts without.
  bool levelupcheck = false;
  engine::Ref<engine::Object> fireButton;

  // Pause button: raises OnGamePause, whose handler stops game time and shows the pause
  // screen; resume starts time again.
  void OnPauseButtonPressed();
  void OnResumeButtonClick();
  void OnMainMenuClick();
  // Restarts the level through the loading scene.
  void OnLevelRestart();
  // Loads the level scene for the level after this one (11 after the last: the level
  // scene then reports it has no such level).
  void OnlevelupNext();
  // The teaser level restarts itself, without the game manager and without an advert.
  void RestartTeaserMode();
  // Types the kid's line into KidDialogueText, a character every 0.125 s of game time, and
  // hides the speech box once the line has stood for kDialogueReadSeconds, so it does not
  // stay over the view for the rest of the level. A later show keeps the box up for its own line.
  void KidDialogueShow();
  static constexpr float kDialogueReadSeconds = 4.0f;
  void EnableNightMode();
  // Levels 6 to 10 show the fire button once the last object has been grabbed.
  void showFireButton();

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<UiManager>& type);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void levelFailed();
  void levelCompleted();
  void gamePaused();
  void pauseForBackground();

  std::optional<engine::Event::ListenerId> backgroundListener_;
  engine::Routine typeDialogue(int line);
  // Counts the lines shown, so only the routine of the latest one hides the box.
  int dialogueLines_ = 0;
};

}  // namespace game
