#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/level/LevelSetting.h"

namespace game {

// The level scene's set-up controller. The scene holds every level's objects at once,
// inactive; this switches on the chosen level's objects, scenery, path, guide arrows, ally
// and fight, plays the first level's cut scene and later swaps the ice-cream man's ghost
// form for its normal form. It never deactivates what another level owns.
//
// The scene triggers StartLevelSettings once, after this controller's first frame, and
// SwitchGhostToNormal once, later; FirstCutScene is called by name 10 s after the set-up
// on level 1 (on game time, so a pause delays it).
class GamePlayManager : public engine::Behaviour {
 public:
  // The first live controller; a level scene holds exactly one.
  inline static engine::Ref<GamePlayManager> instance;

  // Entry n - 1 configures level n.
  std::vector<LevelSetting> MyLevelSetting;
  engine::Ref<engine::Object> Alliey;
  engine::Ref<engine::Object> cutScene;
  engine::Ref<engine::Object> minimap;
  // Hidden when the first cut scene ends.
  engine::Ref<engine::Object> controls;
  engine::Ref<engine::Object> Player;
  engine::Ref<engine::Object> TimerObject;
  // The ice-cream man in his normal form, and the same character as a ghost.
  engine::Ref<engine::Object> icecreamMan;
  engine::Ref<engine::Object> icecreamManGhost;
  // Index of the current level's entry: SelectedLevel - 1, set before the first frame.
  int lvlnumber = 0;

  void StartLevelSettings();
  void FirstCutScene();
  void SwitchGhostToNormal();

  // The configuration of a level (counted from 1), or null when the scene has none for
  // it. A level without one (past the last configured level after the next-level
  // button, or a bad number) is reported once in the log, whoever asks first.
  [[nodiscard]] const LevelSetting* levelSetting(int level);
  // The same without a word in the log.
  [[nodiscard]] const LevelSetting* findLevelSetting(int level) const;
  // The chosen level's entry, or null when the scene does not configure it. The level is
  // resolved once, on the first ask: the set-up's first frame at the latest, after the menus
  // (or the command line) have chosen it; it stays that level for the scene's life.
  [[nodiscard]] const LevelSetting* currentLevelSetting();
  // The chosen level's rules: its entry's, or the default record (no rule) without one.
  [[nodiscard]] const LevelRules& currentRules();

  // The chosen level's entry and rules through the registered controller; null and the
  // default record when no controller is registered.
  [[nodiscard]] static const LevelSetting* chosenLevel();
  [[nodiscard]] static const LevelRules& chosenRules();

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<GamePlayManager>& type);

 protected:
  void awake() override;
  void start() override;

 private:
  void resolveLevel();

  std::optional<int> reportedLevel_;
  bool resolved_ = false;
};

}  // namespace game
