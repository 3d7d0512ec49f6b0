#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The loading scene: before its first frame it loads the level scene (position 3 of the
// scene list) in the background and shows the progress on a filling bar and as a
// percentage. Which level and mode are played travels in the game manager, not here.
//
// The background load reports 0.9 once the scene is read and only its activation is left,
// so the shown progress is the reported one ÷ 0.9: the bar is full and the text reads
// "100%" at that point.
//
// A scene that cannot be loaded (missing from the list, a file that does not read) shows
// FailedPanel with the reason in FailedText; the panel's button goes back to the main menu
// (BackToMainMenu).
//
// Scene file ("LoadingScriptHandler"): LoadingBar (filled Image), LoadingProgress (Text),
// FailedPanel (object, hidden), FailedText (Text).
class LoadingScriptHandler : public engine::Behaviour {
 public:
  static constexpr float kReadyProgress = 0.9f;

  engine::Ref<engine::Image> LoadingBar;
  engine::Ref<engine::Text> LoadingProgress;
  engine::Ref<engine::Object> FailedPanel;
  engine::Ref<engine::Text> FailedText;

  // Loads the scene at that position of the scene list and shows its progress every frame
  // until the loaded scene replaces this one.
  engine::Routine LoadAsychronously(int sceneIndex);
  // One frame's display of a reported load progress (0..1, 0.9 meaning read).
  void ShowProgress(float reportedProgress);
  void BackToMainMenu();

  // The percentage text of a shown progress (0..1): the number in general format with up
  // to seven significant digits, then "%" ("0%", "50%", "33.33333%", "100%").
  [[nodiscard]] static std::string percentText(float progress);

  static void describe(engine::TypeBuilder<LoadingScriptHandler>& type);

 protected:
  void start() override;

 private:
  void showFailure(const std::string& reason);
};

}  // namespace game
