/*
 * Finds the chosen level's LevelSetting entry and switches on the scene objects it names. The
 * level number is taken from GameManager once, by whichever call asks first, and kept in
 * lvlnumber, from which later lookups of the entry and its rules work. StartLevelSettings walks
 * that entry, while FirstCutScene and SwitchGhostToNormal toggle objects the controller itself
 * holds. Other level behaviours reach the same entry and rules through the static chosenLevel and
 * chosenRules, which go by way of instance.
 */
#include "game/level/GamePlayManager.h"

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/level/ArrowMomentScript.h"

namespace game {

namespace {

constexpr float kFirstCutSceneSeconds = 10.0f;

// An unset reference is skipped, so a scene may leave out an object that its levels do not use.
void activate(const engine::Ref<engine::Object>& object) {
  if (object) object->setActive(true);
}

void deactivate(const engine::Ref<engine::Object>& object) {
  if (object) object->setActive(false);
}

}  // namespace

void GamePlayManager::awake() {
  world().system<engine::Tweens>().init();
  // A second controller leaves the slot alone, so the static lookups keep answering from the
  // first.
  if (!instance) instance = this;
}

void GamePlayManager::start() {
  resolveLevel();
  if (currentRules().cutScene) deactivate(minimap);
}

void GamePlayManager::resolveLevel() {
  // The flag is set before the lookup and is not cleared here, so a later change of GameManager's
  // level does not move a running scene to another entry.
  if (resolved_) return;
  resolved_ = true;
  // Level 3 is stored as 2; the lookups add the 1 back because they count levels from 1.
  lvlnumber = GameManager::currentLevel() - 1;
  // Says so now, before anything else of the level looks for its entry.
  (void)levelSetting(lvlnumber + 1);
}

// Resolving first lets a behaviour that asks before this controller's start get the chosen level,
// not the entry of the default lvlnumber 0. The pointer leads into MyLevelSetting, so it holds
// only while that vector is not resized.
const LevelSetting* GamePlayManager::currentLevelSetting() {
  resolveLevel();
  return findLevelSetting(lvlnumber + 1);
}

const LevelRules& GamePlayManager::currentRules() {
  // Static because the function returns a reference, which must outlive the call.
  static const LevelRules kNoRules;
  const LevelSetting* entry = currentLevelSetting();
  return entry != nullptr ? entry->rules : kNoRules;
}

const LevelSetting* GamePlayManager::chosenLevel() { return instance ? instance->currentLevelSetting() : nullptr; }

const LevelRules& GamePlayManager::chosenRules() {
  static const LevelRules kNoRules;
  return instance ? instance->currentRules() : kNoRules;
}

const LevelSetting* GamePlayManager::findLevelSetting(int level) const {
  // The test for less than 1 comes first, so a negative level is not cast to a huge unsigned
  // number. With 5 entries, levels 0 and 6 give null and level 5 gives index 4.
  if (level < 1 || static_cast<std::size_t>(level) > MyLevelSetting.size()) return nullptr;
  return &MyLevelSetting[static_cast<std::size_t>(level - 1)];
}

const LevelSetting* GamePlayManager::levelSetting(int level) {
  if (const LevelSetting* found = findLevelSetting(level)) return found;
  // An empty optional differs from any int, so the first missing level is reported whatever its
  // number. Only the last reported level is remembered: asking for another missing one logs again.
  if (reportedLevel_ != level) {
    reportedLevel_ = level;
    const std::string configured = MyLevelSetting.empty()
                                       ? std::string("configures no level")
                                       : "configures levels 1 to " + std::to_string(MyLevelSetting.size());
    world().log().warning("game", "level " + std::to_string(level) + " is not configured (the level scene " +
                                      configured + "); none of its objects, path or arrows is set up");
  }
  return nullptr;
}

void GamePlayManager::StartLevelSettings() {
  if (currentRules().cutScene) {
    activate(cutScene);
    // Found by its string, so the name must match the one registered in describe.
    invoke("FirstCutScene", kFirstCutSceneSeconds);
  }
  // Stands before the check for an entry, so he appears even on a level the scene does not
  // configure.
  activate(icecreamMan);

  const LevelSetting* entry = currentLevelSetting();
  if (entry == nullptr) return;

  activate(entry->wayPoint);

  for (std::size_t i = 0; i < entry->HelpingArrows.size(); ++i) {
    const engine::Ref<engine::Object>& arrow = entry->HelpingArrows[i];
    // Skipping an unset arrow keeps the index in step with the list of positions.
    if (!arrow) continue;
    auto* bobbing = arrow->getComponent<ArrowMomentScript>();
    // The positions may be fewer than the arrows: with 3 arrows and 2 positions, the third keeps
    // its own Position and is still switched on.
    if (bobbing != nullptr && i < entry->HelpingArrowAnimatePositions.size()) {
      bobbing->Position = entry->HelpingArrowAnimatePositions[i];
    }
    arrow->setActive(true);
  }

  for (const auto& object : entry->Objects) activate(object);
  for (const auto& object : entry->EnvironemtnObjects) activate(object);

  if (entry->isAllieyPresent && Alliey) {
    // One ally object serves the levels and each entry brings its own marker; without a marker the
    // ally appears where it already stands.
    if (entry->AllieyPosition) {
      Alliey->transform().setPosition(entry->AllieyPosition->transform().position());
      Alliey->transform().setRotation(entry->AllieyPosition->transform().rotation());
    }
    Alliey->setActive(true);
  }

  if (entry->isFightActivate) {
    for (std::size_t i = 0; i < entry->FightObjects.size(); ++i) {
      const engine::Ref<engine::Object>& fighter = entry->FightObjects[i];
      if (!fighter) continue;
      fighter->setActive(true);
      // A fighter without a marker stays active at its own place. The values copied are local
      // ones, so fighter and marker coincide in the world when their parents share the same
      // transform.
      if (i < entry->FightObjectPosition.size() && entry->FightObjectPosition[i]) {
        const engine::Transform& marker = entry->FightObjectPosition[i]->transform();
        fighter->transform().setLocalPosition(marker.localPosition());
        fighter->transform().setLocalRotation(marker.localRotation());
      }
    }
  }
}

void GamePlayManager::FirstCutScene() {
  activate(minimap);
  deactivate(cutScene);
  deactivate(controls);
}

void GamePlayManager::SwitchGhostToNormal() {
  // The pose is copied only when both forms exist; with one missing, the other is still switched
  // below.
  if (icecreamMan && icecreamManGhost) {
    icecreamMan->transform().setPosition(icecreamManGhost->transform().position());
    icecreamMan->transform().setRotation(icecreamManGhost->transform().rotation());
  }
  deactivate(icecreamManGhost);
  activate(icecreamMan);
}

// Writes the stored index without resolving it: level 1 shows as 0, and so does a level not yet
// resolved.
void GamePlayManager::dumpState(engine::StateWriter& out) const {
  out["lvlnumber"] = lvlnumber;
  out["levels"] = MyLevelSetting.size();
}

void GamePlayManager::describe(engine::TypeBuilder<GamePlayManager>& type) {
  type.field("MyLevelSetting", &GamePlayManager::MyLevelSetting)
      .field("Alliey", &GamePlayManager::Alliey)
      .field("cutScene", &GamePlayManager::cutScene)
      .field("minimap", &GamePlayManager::minimap)
      .field("controls", &GamePlayManager::controls)
      .field("Player", &GamePlayManager::Player)
      .field("TimerObject", &GamePlayManager::TimerObject)
      .field("icecreamMan", &GamePlayManager::icecreamMan)
      .field("icecreamManGhost", &GamePlayManager::icecreamManGhost)
      .validate([](const GamePlayManager& manager) -> std::optional<engine::FieldFault> {
        for (std::size_t i = 0; i < manager.MyLevelSetting.size(); ++i) {
          const std::string& ending = manager.MyLevelSetting[i].rules.ending;
          // An empty ending passes, since parseEnding returns None for it and not an empty
          // optional. A misspelt one has to be caught here because LevelRules::end() would quietly
          // treat it as None.
          if (LevelRules::parseEnding(ending)) continue;
          return engine::FieldFault{"MyLevelSetting",
                                    "level " + std::to_string(i + 1) + " ends by \"" + ending +
                                        "\", which is no rule (openButton, lastObject, itemButton, fight or empty)"};
        }
        return std::nullopt;
      })
      .method("StartLevelSettings", &GamePlayManager::StartLevelSettings)
      .method("FirstCutScene", &GamePlayManager::FirstCutScene)
      .method("SwitchGhostToNormal", &GamePlayManager::SwitchGhostToNormal);
}

}  // namespace game
