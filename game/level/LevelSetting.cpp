/*
 * Binds the members of a level's record to the names they carry in the scene data.
 */
#include "game/level/LevelSetting.h"

namespace game {

void LevelSetting::describe(engine::RecordBuilder<LevelSetting>& record) {
  // The strings must stay as the scenes spell them, EnvironemtnObjects included. Paired lists,
  // such as FightObjects and FightObjectPosition, are bound separately with no check of equal
  // length, so code that walks them has to test the index against both. The nested rules record
  // has its own describe.
  record.field("LevelTime", &LevelSetting::LevelTime)
      .field("PlayerPos", &LevelSetting::PlayerPos)
      .field("isFindObjects", &LevelSetting::isFindObjects)
      .field("Objects", &LevelSetting::Objects)
      .field("EnvironemtnObjects", &LevelSetting::EnvironemtnObjects)
      .field("wayPoint", &LevelSetting::wayPoint)
      .field("OpenButton", &LevelSetting::OpenButton)
      .field("isJumpScars", &LevelSetting::isJumpScars)
      .field("JumpScars", &LevelSetting::JumpScars)
      .field("isFightActivate", &LevelSetting::isFightActivate)
      .field("FightObjects", &LevelSetting::FightObjects)
      .field("FightObjectPosition", &LevelSetting::FightObjectPosition)
      .field("isAllieyPresent", &LevelSetting::isAllieyPresent)
      .field("AllieyPosition", &LevelSetting::AllieyPosition)
      .field("HelpingArrows", &LevelSetting::HelpingArrows)
      .field("HelpArrowsPosition", &LevelSetting::HelpArrowsPosition)
      .field("HelpingArrowAnimatePositions", &LevelSetting::HelpingArrowAnimatePositions)
      .field("rules", &LevelSetting::rules);
}

}  // namespace game
