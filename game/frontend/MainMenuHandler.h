#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// The main menu: mode choice, the player's name, the music and effects switches, the
// information, tutorial, leaderboard, change-name and exit panels, outside pages and the
// way to the weapon shop. Every operation is bound to a button of the scene; the menu is
// panels shown and hidden, with a title logo shown while no panel covers the menu.
//
// musicStatus and effectStatus belong to the menu: both start true whenever the menu scene
// is entered, whatever the sound service reports, and each button inverts only its own.
//
// The four reveal routines stagger a button group's children in or out, one every 0.05 s
// of game time, with the group's own button unclickable meanwhile; the scene starts them
// through RevealSocialButtons, HideSocialButtons, RevealSettingButtons and
// CountDownSettingButtonOFF (bound to the groups' show triggers and buttons).
//
// Scene file ("MainMenuHandler"): every reference field below under its own name, the
// four sprite names, and the addresses RateUsAndriod, MoreAppAndriod, FacebookAddress,
// TwitterAddress, PrivacyAddress.
class MainMenuHandler : public engine::Behaviour {
 public:
  // The first live menu.
  inline static engine::Ref<MainMenuHandler> Instance;

  engine::Ref<engine::Object> Logo;
  engine::Ref<engine::Object> PlayButton;
  engine::Ref<engine::Object> ModeSelectoin;
  engine::Ref<engine::Object> LevelSelection;
  engine::Ref<engine::Object> SettingPanel;
  engine::Ref<engine::Object> SettingButton;
  engine::Ref<engine::Object> Socialmediabutton;
  engine::Ref<engine::Object> InfoPannel;
  engine::Ref<engine::Object> TutorialPannel;
  engine::Ref<engine::Object> ChangeNamePannel;
  engine::Ref<engine::Object> LeaderBoardPannel;
  engine::Ref<engine::Object> ExitDialog;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Button> LeaderboardButton;
  engine::Ref<engine::Button> MusicButton;
  engine::Ref<engine::Button> EffectsButton;
  std::string MusicButtonEnable;
  std::string MusicButtonDisable;
  std::string EffectButtonEnable;
  std::string EffectButtonDisable;
  std::string RateUsAndriod;
  std::string MoreAppAndriod;
  std::string FacebookAddress;
  std::string TwitterAddress;
  std::string PrivacyAddress;

  bool musicStatus = true;
  bool effectStatus = true;

  void PlayButtonClick();
  void HitMode();
  void StoryMode();
  void Back();
  void SettingsButtonClick();
  void SettingBtn();
  void OnGameSettingPannelShow();
  void Cross();
  void ShareButtonClick();
  void InfoButtonClick();
  void TutorialButtonClick();
  void ChangeNameButtonClick();
  void UpdatePlayerName(std::string playerName);
  void LeaderBoardButtonClick();
  void OnLeaderboardReadyToShow();
  void ExitButtonClick();
  void Yes();
  void No();
  void Shop();
  void MoreGamesButtonClick();
  void RateUsButtonClick();
  void Fb();
  void Twitter();
  void Privacy();
  void MusicEnable();
  void EffectsEnable();

  engine::Routine CountDownSettingButtonOFF();
  void RevealSocialButtons();
  void HideSocialButtons();
  void RevealSettingButtons();
  void HideSettingButtons();
  // The social group's own back item: the social links give way to the setting buttons.
  void CloseSocialButtons();

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<MainMenuHandler>& type);

 protected:
  void awake() override;
  void start() override;

 private:
  engine::Routine CountDown();
  engine::Routine CountDownSocialMediaOff();
  engine::Routine CountDownSettingButtonON();
  void click();
  void openAddress(const std::string& address);
  void showSoundButton(const engine::Ref<engine::Button>& button, bool enabled, const std::string& on,
                       const std::string& off);
};

}  // namespace game
