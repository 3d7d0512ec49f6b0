/*
 * Runs the main menu by showing and hiding scene panels, and leaves it through a scene change, an
 * outside page or a platform quit. On start it sets the time scale, the name label, the play
 * button's pulse and the pictures of the sound buttons; from then on the bound operations do the
 * work, most panels taking turns with the title logo. The play button leads to the mode panel,
 * where the chosen mode is written to GameManager before the loading scene or the level selection
 * follows. The social and setting groups share one coroutine, started with different arguments for
 * showing and hiding.
 */
#include "game/frontend/MainMenuHandler.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SceneFlow.h"
#include "game/core/SceneNames.h"
#include "game/frontend/InfoPannelHandler.h"
#include "game/frontend/PlayerName.h"
#include "game/services/AdsDemoScript.h"
#include "game/services/Sound.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

using flow::setShown;

// One child of a button group every this many seconds of game time.
constexpr float kRevealStepSeconds = 0.05f;

// Does nothing for a missing group or one without a Button, so the stagger also works on a group
// that is a plain container.
void setGroupClickable(const engine::Ref<engine::Object>& group, bool clickable) {
  if (!group) return;
  if (auto* button = group->getComponent<engine::Button>()) button->setInteractable(clickable);
}

// Copies the children into refs, so the stagger walks a fixed list even if the group's own list
// changes between two steps. A missing group gives an empty list.
std::vector<engine::Ref<engine::Object>> childrenOf(const engine::Ref<engine::Object>& group) {
  std::vector<engine::Ref<engine::Object>> children;
  if (group) {
    for (engine::Object* child : group->children()) children.emplace_back(child);
  }
  return children;
}

// Shows the group's children first to last, or hides them last to first, one a step.
engine::Routine staggerChildren(engine::Ref<engine::Object> group, bool show, bool waitFirst) {
  // The group is held by value because the coroutine goes on after its caller has returned. Its
  // button is locked before the first wait, so a second press cannot start another run over this
  // one.
  setGroupClickable(group, false);
  if (waitFirst) co_await engine::waitSeconds(kRevealStepSeconds);
  // Taken after the optional wait, so the list holds the children present when the first one
  // changes.
  const auto children = childrenOf(group);
  const auto count = static_cast<int>(children.size());
  for (int step = 0; step < count; ++step) {
    // With three children, showing visits 0, 1, 2 and hiding visits 2, 1, 0 (3 - 1 - step).
    const auto& child = children[static_cast<std::size_t>(show ? step : count - 1 - step)];
    setShown(child, show);
    // The wait follows the last child too: three children take 0.15 s before the group unlocks, or
    // 0.20 s with the wait at the front.
    co_await engine::waitSeconds(kRevealStepSeconds);
  }
  // An empty or missing group gets here without a single pass of the loop.
  setGroupClickable(group, true);
}

// May give null when no sound service exists, so callers test the result before using it.
SoundManager* soundService(engine::World& world) { return Singleton<SoundManager>::Instance(world); }

}  // namespace

// Keeps the menu already registered; a later one takes the place only when the ref is empty.
void MainMenuHandler::awake() {
  if (!Instance) Instance = this;
}

void MainMenuHandler::start() {
  // The play button's pulse, the information panel's growth and the staggered groups run on game
  // time, so a time scale left at 0 by an earlier scene would hold them still.
  world().time().setTimeScale(1.0f);
  std::string name;
  // The tests run left to right, so the store is touched only when there is a label to fill and a
  // store to read. Without a remembered name the label keeps the text it had.
  if (NameText && world().hasStore() && storedPlayerName(world().store(), name)) NameText->setText(name);
  // Swings between the scale the button starts with and 0.85, 0.75 s each way, without end.
  if (PlayButton) {
    world()
        .system<engine::Tweens>()
        .scale(*PlayButton, 0.85f, 0.75f)
        .setEase(engine::Ease::QuadOut)
        .setTimeStream(engine::TimeStream::Game)
        .setPingPong(engine::kTweenForever);
  }
  playMusic(world(), &AudioClipsSource::MainMenuClip);
  // Without a sound service both buttons are drawn as switched on.
  SoundManager* sound = soundService(world());
  showSoundButton(MusicButton, sound == nullptr || sound->MusicEnabled(), MusicButtonEnable, MusicButtonDisable);
  showSoundButton(EffectsButton, sound == nullptr || sound->EffectsEnabled(), EffectButtonEnable,
                  EffectButtonDisable);
}

// Changes the picture and nothing else; the caller passes the state to show. A button without a
// target image is left as it is.
void MainMenuHandler::showSoundButton(const engine::Ref<engine::Button>& button, bool enabled, const std::string& on,
                                      const std::string& off) {
  if (!button) return;
  if (engine::Image* image = button->targetImage()) image->setSprite(enabled ? on : off);
}

// The clip is named by a member pointer into AudioClipsSource, so the handlers below need no
// reference to a clip of their own.
void MainMenuHandler::click() { playEffect(world(), &AudioClipsSource::PlayButtonClick); }

// The address goes to the platform unchanged, just as the scene file gave it.
void MainMenuHandler::openAddress(const std::string& address) { world().system<engine::Platform>().openUrl(address); }

// The panels are switched and the click is played before the advertisement is asked for, and the
// menu moves on the same way when no ad script is present.
void MainMenuHandler::PlayButtonClick() {
  setShown(ModeSelectoin, true);
  setShown(Logo, false);
  click();
  if (AdsDemoScript::instance) AdsDemoScript::instance->ShowInterstitialMediation();
}

// The choice is stored before the scene change is requested, since this menu may be gone
// afterwards. Without a GameManager the loading scene is still opened.
void MainMenuHandler::HitMode() {
  if (GameManager::Instance) {
    // This mode skips the level selection, so the level is set here.
    GameManager::Instance->SelectedLevel = 1;
    GameManager::Instance->GameMode = kHitMode;
  }
  // The click sounds first: the scene change may take this menu away at once.
  click();
  flow::changeScene(world(), scenes::kLoading);
}

// Stays in the menu: the level selection replaces the mode panel, and SelectedLevel is left alone,
// unlike in HitMode.
void MainMenuHandler::StoryMode() {
  if (GameManager::Instance) GameManager::Instance->GameMode = kStoryMode;
  setShown(ModeSelectoin, false);
  setShown(LevelSelection, true);
  world().log().info("game", "story mode");
  setShown(Logo, false);
  click();
}

// Reverses the panel switch of PlayButtonClick, without a click sound.
void MainMenuHandler::Back() {
  setShown(ModeSelectoin, false);
  setShown(Logo, true);
}

// Opens the settings and closes the social, information and change-name panels, so that none of
// them stays open beside it.
void MainMenuHandler::SettingsButtonClick() {
  click();
  setShown(SettingPanel, true);
  setShown(Socialmediabutton, false);
  setShown(InfoPannel, false);
  setShown(Logo, false);
  setShown(ChangeNamePannel, false);
}

// Opens the same panel as SettingsButtonClick but leaves the other panels as they are.
void MainMenuHandler::SettingBtn() {
  click();
  setShown(Logo, false);
  OnGameSettingPannelShow();
}

// Bound by itself as well, for opening the panel with neither a click nor a change to the logo.
void MainMenuHandler::OnGameSettingPannelShow() { setShown(SettingPanel, true); }

// Serves both the settings and the level selection: it hides the two whichever was open, then the
// logo is back.
void MainMenuHandler::Cross() {
  setShown(Logo, true);
  setShown(SettingPanel, false);
  setShown(LevelSelection, false);
}

// The setting buttons give way to the social ones here; CloseSocialButtons swaps them back. The
// logo is not touched.
void MainMenuHandler::ShareButtonClick() {
  click();
  setShown(Socialmediabutton, true);
  setShown(SettingButton, false);
  setShown(InfoPannel, false);
  setShown(ChangeNamePannel, false);
}

// Shows the panel first, then grows its first child and lets the panel's own handler carry on when
// that growth ends.
void MainMenuHandler::InfoButtonClick() {
  click();
  setShown(InfoPannel, true);
  setShown(SettingPanel, false);
  setShown(Socialmediabutton, false);
  setShown(ChangeNamePannel, false);
  // Taking the front of an empty child list would be undefined, so a panel without children is
  // shown but not animated.
  if (!InfoPannel || InfoPannel->children().empty()) return;
  // Looked up now and captured by value, then tested again when the tween completes 0.25 s later.
  // A panel without this component still grows.
  engine::Ref<InfoPannelHandler> handler = InfoPannel->getComponent<InfoPannelHandler>();
  world()
      .system<engine::Tweens>()
      .scale(*InfoPannel->children().front(), 1.0f, 0.25f)
      .setEase(engine::Ease::BounceOut)
      .setTimeStream(engine::TimeStream::Game)
      .onComplete([handler] {
        if (handler) handler->OnInfoPannelOpen();
      });
}

// Lies over whatever is showing: no other panel and not the logo is changed.
void MainMenuHandler::TutorialButtonClick() { setShown(TutorialPannel, true); }

// The logo hidden here is brought back by NameEntry when its panel closes.
void MainMenuHandler::ChangeNameButtonClick() {
  click();
  setShown(ChangeNamePannel, true);
  setShown(Logo, false);
}

// The label and the store receive the same cleaned text, so what is shown now matches what the
// next start reads.
void MainMenuHandler::UpdatePlayerName(std::string playerName) {
  const std::string name = cleanPlayerName(playerName);
  if (NameText) NameText->setText(name);
  // Without a store the new name lasts only as long as the label does.
  if (!world().hasStore()) return;
  world().store().setString(progress::kPlayerName, name);
  // Remembered, so the name typed here is the one shown next time the menu starts.
  world().store().setString(progress::kSetPlayerName, progress::kYes);
}

void MainMenuHandler::LeaderBoardButtonClick() {
  // The panel's parent is switched on, not the panel itself, so the panel must sit under an object
  // that holds the whole display.
  if (LeaderBoardPannel && LeaderBoardPannel->parent() != nullptr) LeaderBoardPannel->parent()->setActive(true);
}

// Only unlocks the button; nothing in this class locks it again.
void MainMenuHandler::OnLeaderboardReadyToShow() {
  if (LeaderboardButton) LeaderboardButton->setInteractable(true);
}

// Puts the question in place of the logo; Yes quits and No swaps the two back.
void MainMenuHandler::ExitButtonClick() {
  setShown(Logo, false);
  setShown(ExitDialog, true);
}

void MainMenuHandler::Yes() { world().system<engine::Platform>().quit(); }

void MainMenuHandler::No() {
  setShown(ExitDialog, false);
  setShown(Logo, true);
}

// Clicks before the scene change for the same reason as HitMode.
void MainMenuHandler::Shop() {
  click();
  flow::changeScene(world(), scenes::kShop);
}

// The one address button that also clicks; the four below open their page silently.
void MainMenuHandler::MoreGamesButtonClick() {
  click();
  openAddress(MoreAppAndriod);
}

void MainMenuHandler::RateUsButtonClick() { openAddress(RateUsAndriod); }
void MainMenuHandler::Fb() { openAddress(FacebookAddress); }
void MainMenuHandler::Twitter() { openAddress(TwitterAddress); }
void MainMenuHandler::Privacy() { openAddress(PrivacyAddress); }

// Inverts the menu's own flag and pushes it outward: from the initial true, the first press gives
// false, shows the MusicButtonDisable sprite and passes false to the sound service.
void MainMenuHandler::MusicEnable() {
  musicStatus = !musicStatus;
  // One sprite name is enough to go on; with both empty, neither the picture nor the service is
  // touched.
  if (MusicButtonEnable.empty() && MusicButtonDisable.empty()) return;
  showSoundButton(MusicButton, musicStatus, MusicButtonEnable, MusicButtonDisable);
  if (SoundManager* sound = soundService(world())) sound->MusicEnabled(musicStatus);
  world().log().info("game", std::string("Music Status") + (musicStatus ? "True" : "False"));
}

// The same steps as MusicEnable on the effects flag, with no influence on the music.
void MainMenuHandler::EffectsEnable() {
  effectStatus = !effectStatus;
  if (EffectButtonEnable.empty() && EffectButtonDisable.empty()) return;
  showSoundButton(EffectsButton, effectStatus, EffectButtonEnable, EffectButtonDisable);
  if (SoundManager* sound = soundService(world())) sound->EffectsEnabled(effectStatus);
  world().log().info("game", std::string("Effects Status") + (effectStatus ? "True" : "False"));
}

// The last two arguments are show and waitFirst. Hiding the social group is the one case that
// starts without the 0.05 s wait.
engine::Routine MainMenuHandler::CountDown() { return staggerChildren(Socialmediabutton, true, true); }
engine::Routine MainMenuHandler::CountDownSocialMediaOff() { return staggerChildren(Socialmediabutton, false, false); }
engine::Routine MainMenuHandler::CountDownSettingButtonON() { return staggerChildren(SettingButton, true, true); }
engine::Routine MainMenuHandler::CountDownSettingButtonOFF() { return staggerChildren(SettingButton, false, true); }

// These wrappers give the scene plain operations to bind, since a routine has to be handed to
// startRoutine to run.
void MainMenuHandler::RevealSocialButtons() { startRoutine(CountDown()); }
void MainMenuHandler::HideSocialButtons() { startRoutine(CountDownSocialMediaOff()); }
void MainMenuHandler::RevealSettingButtons() { startRoutine(CountDownSettingButtonON()); }
void MainMenuHandler::HideSettingButtons() { startRoutine(CountDownSettingButtonOFF()); }

// Swaps the two groups at once, without the stagger.
void MainMenuHandler::CloseSocialButtons() {
  setShown(Socialmediabutton, false);
  setShown(SettingButton, true);
}

// The two switches are the only plain values the menu keeps; its other fields are scene references
// and strings.
void MainMenuHandler::dumpState(engine::StateWriter& out) const {
  out["musicStatus"] = musicStatus;
  out["effectStatus"] = effectStatus;
}

// The quoted names are the keys a scene file binds to, so they must stay letter for letter as they
// are even if a member is renamed.
void MainMenuHandler::describe(engine::TypeBuilder<MainMenuHandler>& type) {
  type.field("Logo", &MainMenuHandler::Logo)
      .field("PlayButton", &MainMenuHandler::PlayButton)
      .field("ModeSelectoin", &MainMenuHandler::ModeSelectoin)
      .field("LevelSelection", &MainMenuHandler::LevelSelection)
      .field("SettingPanel", &MainMenuHandler::SettingPanel)
      .field("SettingButton", &MainMenuHandler::SettingButton)
      .field("Socialmediabutton", &MainMenuHandler::Socialmediabutton)
      .field("InfoPannel", &MainMenuHandler::InfoPannel)
      .field("TutorialPannel", &MainMenuHandler::TutorialPannel)
      .field("ChangeNamePannel", &MainMenuHandler::ChangeNamePannel)
      .field("LeaderBoardPannel", &MainMenuHandler::LeaderBoardPannel)
      .field("ExitDialog", &MainMenuHandler::ExitDialog)
      .field("NameText", &MainMenuHandler::NameText)
      .field("LeaderboardButton", &MainMenuHandler::LeaderboardButton)
      .field("MusicButton", &MainMenuHandler::MusicButton)
      .field("EffectsButton", &MainMenuHandler::EffectsButton)
      .field("MusicButtonEnable", &MainMenuHandler::MusicButtonEnable)
      .field("MusicButtonDisable", &MainMenuHandler::MusicButtonDisable)
      .field("EffectButtonEnable", &MainMenuHandler::EffectButtonEnable)
      .field("EffectButtonDisable", &MainMenuHandler::EffectButtonDisable)
      .field("RateUsAndriod", &MainMenuHandler::RateUsAndriod)
      .field("MoreAppAndriod", &MainMenuHandler::MoreAppAndriod)
      .field("FacebookAddress", &MainMenuHandler::FacebookAddress)
      .field("TwitterAddress", &MainMenuHandler::TwitterAddress)
      .field("PrivacyAddress", &MainMenuHandler::PrivacyAddress)
      .method("PlayButtonClick", &MainMenuHandler::PlayButtonClick)
      .method("HitMode", &MainMenuHandler::HitMode)
      .method("StoryMode", &MainMenuHandler::StoryMode)
      .method("Back", &MainMenuHandler::Back)
      .method("SettingsButtonClick", &MainMenuHandler::SettingsButtonClick)
      .method("SettingBtn", &MainMenuHandler::SettingBtn)
      .method("OnGameSettingPannelShow", &MainMenuHandler::OnGameSettingPannelShow)
      .method("Cross", &MainMenuHandler::Cross)
      .method("ShareButtonClick", &MainMenuHandler::ShareButtonClick)
      .method("InfoButtonClick", &MainMenuHandler::InfoButtonClick)
      .method("TutorialButtonClick", &MainMenuHandler::TutorialButtonClick)
      .method("ChangeNameButtonClick", &MainMenuHandler::ChangeNameButtonClick)
      .method("UpdatePlayerName", &MainMenuHandler::UpdatePlayerName)
      .method("LeaderBoardButtonClick", &MainMenuHandler::LeaderBoardButtonClick)
      .method("OnLeaderboardReadyToShow", &MainMenuHandler::OnLeaderboardReadyToShow)
      .method("ExitButtonClick", &MainMenuHandler::ExitButtonClick)
      .method("Yes", &MainMenuHandler::Yes)
      .method("No", &MainMenuHandler::No)
      .method("Shop", &MainMenuHandler::Shop)
      .method("MoreGamesButtonClick", &MainMenuHandler::MoreGamesButtonClick)
      .method("RateUsButtonClick", &MainMenuHandler::RateUsButtonClick)
      .method("Fb", &MainMenuHandler::Fb)
      .method("Twitter", &MainMenuHandler::Twitter)
      .method("Privacy", &MainMenuHandler::Privacy)
      .method("MusicEnable", &MainMenuHandler::MusicEnable)
      .method("EffectsEnable", &MainMenuHandler::EffectsEnable)
      .method("RevealSocialButtons", &MainMenuHandler::RevealSocialButtons)
      .method("HideSocialButtons", &MainMenuHandler::HideSocialButtons)
      .method("RevealSettingButtons", &MainMenuHandler::RevealSettingButtons)
      .method("HideSettingButtons", &MainMenuHandler::HideSettingButtons)
      .method("CloseSocialButtons", &MainMenuHandler::CloseSocialButtons);
}

}  // namespace game
