/*
 * Ties the frontend's component classes to the names that scene files use for them. It holds no
 * state: one call fills the registry it is given. The includes are needed because each add is
 * instantiated with the full class, so a new component takes both an include and a line in the
 * function.
 */
#include "game/frontend/FrontendComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/frontend/FinishPannelHandler.h"
#include "game/frontend/ControlHintText.h"
#include "game/frontend/FirstRunHandler.h"
#include "game/frontend/GameOverHandler.h"
#include "game/frontend/HitModeResultHandler.h"
#include "game/frontend/InfoPannelHandler.h"
#include "game/frontend/LevelCompleteHandler.h"
#include "game/frontend/PausePannelHandler.h"
#include "game/frontend/WatchVideoHandler.h"
#include "game/frontend/levelFailedHandler.h"
#include "game/frontend/LevelSelectionHandler.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/MenuBackdrop.h"
#include "game/frontend/SettingPannelHandler.h"
#include "game/frontend/TutorialPannelHandler.h"
#include "game/frontend/UpdateCoins.h"
#include "game/frontend/WeaponSelection.h"
#include "game/frontend/WeaponSelectionHandler.h"
#include "game/frontend/CaptionHandler.h"
#include "game/frontend/LeaderBoardHandler.h"
#include "game/frontend/LevelCashReward.h"
#include "game/frontend/NameEntry.h"
#include "game/frontend/BindingLabel.h"
#include "game/frontend/KeyBindingsHandler.h"
#include "game/frontend/SettingSwitch.h"
#include "game/frontend/SettingValueBar.h"
#include "game/frontend/SettingValueLabel.h"
#include "game/frontend/SettingsScreenHandler.h"
#include "game/frontend/StoryCompleteHandler.h"

namespace game {

// Run this on a registry before loading scenes that name these components from it. Each string
// repeats its class name, but the two are independent: renaming a class leaves scenes working as
// long as the string stays as it is.
void registerFrontendComponents(engine::ComponentRegistry& registry) {
  registry.add<LevelCompleteHandler>("LevelCompleteHandler");
  // The lower-case first letter is part of the name, unlike in the other entries, so scene files
  // have to write it the same way.
  registry.add<levelFailedHandler>("levelFailedHandler");
  registry.add<InfoPannelHandler>("InfoPannelHandler");
  registry.add<PausePannelHandler>("PausePannelHandler");
  // The spelling "Pannel" is likewise part of the scene-file name; changing it here alone would
  // leave existing scenes naming something unregistered.
  registry.add<FinishPannelHandler>("FinishPannelHandler");
  registry.add<GameOverHandler>("GameOverHandler");
  registry.add<WatchVideoHandler>("WatchVideoHandler");
  registry.add<MainMenuHandler>("MainMenuHandler");
  registry.add<MenuBackdrop>("MenuBackdrop");
  registry.add<SettingPannelHandler>("SettingPannelHandler");
  registry.add<TutorialPannelHandler>("TutorialPannelHandler");
  registry.add<LevelSelectionHandler>("LevelSelectionHandler");
  registry.add<WeaponSelectionHandler>("WeaponSelectionHandler");
  registry.add<WeaponSelection>("WeaponSelection");
  registry.add<UpdateCoins>("UpdateCoins");
  registry.add<LevelCashReward>("LevelCashReward");
  registry.add<HitModeResultHandler>("HitModeResultHandler");
  registry.add<StoryCompleteHandler>("StoryCompleteHandler");
  registry.add<LeaderBoardHandler>("LeaderBoardHandler");
  registry.add<NameEntry>("NameEntry");
  registry.add<SettingsScreenHandler>("SettingsScreenHandler");
  registry.add<SettingValueLabel>("SettingValueLabel");
  registry.add<SettingValueBar>("SettingValueBar");
  registry.add<SettingSwitch>("SettingSwitch");
  // KeyBindingsHandler searches its object tree for BindingLabel components, so a bindings page
  // depends on both of these entries.
  registry.add<BindingLabel>("BindingLabel");
  registry.add<KeyBindingsHandler>("KeyBindingsHandler");
  registry.add<CaptionHandler>("CaptionHandler");
  registry.add<FirstRunHandler>("FirstRunHandler");
  registry.add<ControlHintText>("ControlHintText");
}

}  // namespace game
