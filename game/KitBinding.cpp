/*
 * Fills in the hooks of the first-person kit so that its events reach the game's screens, timer,
 * scoring, sound and level data. bindKit runs once per world and only installs lambdas. Each one
 * looks up its singleton when it is called, so a behaviour may appear or vanish between calls, and
 * a missing one makes the call do nothing or return null.
 */
#include "game/KitBinding.h"

#include <string>

#include "engine/core/World.h"
#include "engine/input/devices/DeviceSettings.h"
#include "engine/store/SettingsStore.h"
#include "game/actors/HitMode.h"
#include "game/core/ComfortSettings.h"
#include "game/core/GameManager.h"
#include "game/kit/KitEvents.h"
#include "game/level/GamePlayManager.h"
#include "game/level/LevelSetting.h"
#include "game/level/PlayerGameManager.h"
#include "game/level/TimerScript.h"
#include "game/level/UiManager.h"
#include "game/services/SoundManager.h"

namespace game {

void bindKit(engine::World& world) {
  KitEvents& kit = world.system<KitEvents>();
  kit.died.addListener([] {
    if (UiManager::Instance) UiManager::Instance->OnLevelFailed.invoke();
  });
  kit.sprintReleased.addListener([] {
    TimerScript* timer = TimerScript::Instance.get();
    if (timer == nullptr || !(timer->timeLeft > 0.0f)) return;  // an empty budget has no share to give
    // With 40 seconds left the step becomes 1 / 40 = 0.025.
    timer->decrementImgVal = 1.0f / timer->timeLeft;
  });
  kit.magazineShot.addListener([] {
    if (HitMode::Instance) HitMode::Instance->setScore();
  });
  // The world is captured by reference, so this hook must not be called after the world is gone.
  kit.playEffect = [&world](const engine::AudioClipPtr& clip) {
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world)) sound->PlayEffect(clip);
  };
  kit.reducedFlashes = [&world] {
    return world.hasStore() && engine::readSettingSwitch(world.store(), kReducedFlashesKey);
  };
  kit.addUseListener([](engine::Object& used) {
    if (PlayerGameManager::instance) PlayerGameManager::instance->GrabButtonPressed(&used);
  });
  kit.grabButton = []() -> engine::Object* {
    return PlayerGameManager::instance ? PlayerGameManager::instance->GrabButton.get() : nullptr;
  };
  kit.waypointPath = [](std::string& wanted) -> engine::Object* {
    const int level = GameManager::currentLevel();
    // Filled in before the lookup, so the caller can name the level even when null comes back.
    wanted = "level " + std::to_string(level);
    const LevelSetting* entry = GamePlayManager::instance ? GamePlayManager::instance->levelSetting(level) : nullptr;
    return entry != nullptr ? entry->wayPoint.get() : nullptr;
  };
}

}  // namespace game
