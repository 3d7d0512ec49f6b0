#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/core/GameData.h"

namespace game {

inline constexpr int kHitMode = 1;
inline constexpr int kStoryMode = 2;

// The one object that lives for the whole run: it carries the player's choice of mode and
// level from the menus into the level scene and changes scenes for the menus.
//
// Every scene holds a copy so that whichever scene runs first has one; the first copy
// created registers and survives every scene change, later copies remove themselves.
class GameManager : public engine::Behaviour {
 public:
  inline static engine::Ref<GameManager> Instance;

  // On the manager's own object in every scene, so that it survives scene changes with it.
  engine::Ref<GameData> GData;
  // The story level to play, counted from 1. Not saved: every run starts at level 1.
  int SelectedLevel = 1;
  // kHitMode or kStoryMode. Not saved: every run starts in hit mode.
  int GameMode = kHitMode;

  // Loads the named scene in place of the current one (at the end of the frame when
  // called during one). Checks nothing and plays no sound: callers play their own.
  void ChangeScene(std::string SceneName);

  // The registered manager's level and mode, or the values a run starts with when no
  // manager is registered (a scene started on its own, without the first scene).
  [[nodiscard]] static int currentLevel() { return Instance ? Instance->SelectedLevel : 1; }
  [[nodiscard]] static int currentMode() { return Instance ? Instance->GameMode : kHitMode; }

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<GameManager>& type);

 protected:
  void awake() override;
};

}  // namespace game
