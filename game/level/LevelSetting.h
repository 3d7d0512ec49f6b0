#pragma once

#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/level/LevelRules.h"

namespace game {

// One level's configuration in the level scene; entry n - 1 of
// GamePlayManager::MyLevelSetting configures level n. Every object it names lives in the
// level scene, inactive until the level is set up.
struct LevelSetting {
  // Seconds; informative only: the battery timer has its own duration.
  float LevelTime = 0.0f;
  // Informative only: the player set-up places the player from its own spawn list.
  engine::Ref<engine::Object> PlayerPos;
  bool isFindObjects = false;
  // What the player must find and grab, in the order the direction arrow points at them.
  std::vector<engine::Ref<engine::Object>> Objects;
  // Scenery of this level only.
  std::vector<engine::Ref<engine::Object>> EnvironemtnObjects;
  // The waypoint path of this level (its children are the points).
  engine::Ref<engine::Object> wayPoint;
  // The on-screen open button, shown and hidden by the player-side controller.
  engine::Ref<engine::Object> OpenButton;
  bool isJumpScars = false;
  std::vector<engine::Ref<engine::Object>> JumpScars;
  bool isFightActivate = false;
  std::vector<engine::Ref<engine::Object>> FightObjects;
  // FightObjects[i] takes the local position and rotation of FightObjectPosition[i].
  std::vector<engine::Ref<engine::Object>> FightObjectPosition;
  bool isAllieyPresent = false;
  // The ally takes this marker's world position and rotation.
  engine::Ref<engine::Object> AllieyPosition;
  // Guide arrows, each with an ArrowMomentScript.
  std::vector<engine::Ref<engine::Object>> HelpingArrows;
  std::vector<engine::Ref<engine::Object>> HelpArrowsPosition;
  // One per guide arrow: stored into that arrow's Position at set-up.
  std::vector<engine::Vec3> HelpingArrowAnimatePositions;
  // How the level is won and where it differs from the others.
  LevelRules rules;

  static void describe(engine::RecordBuilder<LevelSetting>& record);
};

}  // namespace game
