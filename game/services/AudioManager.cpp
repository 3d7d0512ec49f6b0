/*
 * Plays background music and effects through two audio sources, each made on first use if the
 * scene gave none. The play methods write the clip and settings to a source first, then start it
 * only if the matching switch is on. The toggles flip those switches and swap the button's
 * picture.
 */
#include "game/services/AudioManager.h"

#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

// A missing button or image is ignored, so a toggle still takes effect without a picture to
// update.
void showOn(engine::Button* button, const std::string& sprite) {
  if (button == nullptr) return;
  if (engine::Image* image = button->targetImage()) image->setSprite(sprite);
}

engine::Button* buttonAt(engine::World& world, const std::string& path) {
  engine::Object* found = world.findByPath(path);
  return found != nullptr ? found->getComponent<engine::Button>() : nullptr;
}

}  // namespace

// A later manager destroys its own object and returns before the switches are reset, so entering a
// scene that holds another manager keeps the player's choices.
void AudioManager::awake() {
  if (Instance) {
    object().destroy();
    return;
  }
  Instance = this;
  // The switches are class-wide and not stored: a run's first manager starts with both on.
  IsSoundOn = true;
  IsMusicOn = true;
  object().dontDestroyOnLoad();
}

// Returns a given player untouched; is3D counts only for a newly made one. The new source sits on
// a child of this object, so it survives scene changes as well. PlaySingleBg and PlaySingleSfx
// store the result, which keeps them to one source each.
engine::AudioSource* AudioManager::CheckNullAudioSource(engine::AudioSource* player, bool is3D) {
  if (player != nullptr) return player;
  engine::Object& holder = world().createObject("AudioSource", &object());
  auto& made = holder.addComponent<engine::AudioSource>();
  if (is3D) made.setSpatial(true);
  return &made;
}

// A null clip still replaces the old clip, but the object keeps its previous name.
void AudioManager::setAudioPref(engine::AudioSource& player, const engine::AudioClipPtr& clip, bool loop,
                                float volume) {
  if (clip) player.object().setName(clip->name());
  player.setPlayOnAwake(true);
  player.setLoop(loop);
  player.setVolume(volume);
  player.setClip(clip);
}

// With music off the clip is still stored, set to loop, so MusicToggling can start it later. With
// music on, a position of 0 means play from the start; any other position, such as 12.5 s, goes to
// unPause, the counterpart of the pause in StopSingle.
void AudioManager::PlaySingleBg(const engine::AudioClipPtr& clip, float volume, bool loop) {
  SoundSource = CheckNullAudioSource(SoundSource.get(), false);
  if (!IsMusicOn) {
    setAudioPref(*SoundSource, clip, true, volume);
    return;
  }
  setAudioPref(*SoundSource, clip, loop, volume);
  if (SoundSource->time() == 0.0f) {
    SoundSource->play();
  } else {
    SoundSource->unPause();
  }
}

void AudioManager::PlaySingleSfx(const engine::AudioClipPtr& clip, float volume) {
  SfxSource = CheckNullAudioSource(SfxSource.get(), false);
  if (!IsSoundOn) {
    setAudioPref(*SfxSource, clip, true, volume);
    return;
  }
  setAudioPref(*SfxSource, clip, false, volume);
  // A source that is already sounding is not started again.
  if (!SfxSource->isPlaying()) SfxSource->play();
}

void AudioManager::PlayOnShot(const engine::AudioClipPtr& /*clip*/, float /*volume*/, engine::AudioSource* player) {
  // Checked first, so no source is created while sound is off.
  if (!IsSoundOn) return;
  engine::AudioSource* sounding = CheckNullAudioSource(player, false);
  if (!sounding->isPlaying()) sounding->play();
}

// Pauses instead of stopping, which keeps the position for a later unPause.
void AudioManager::StopSingle() {
  if (SoundSource && SoundSource->isPlaying()) SoundSource->pause();
}

void AudioManager::StopSFx() {
  if (SfxSource) SfxSource->stop();
}

void AudioManager::StopExtraSFx(engine::AudioSource* player) {
  if (player != nullptr) player->stop();
}

void AudioManager::ResumeBgSound() {
  if (IsSoundOn && SoundSource && !SoundSource->isPlaying()) SoundSource->play();
}

// Changes only the switch and picture; an effect already sounding runs on, and the next play call
// sees the new value.
void AudioManager::SoundToggling(engine::Button* button) {
  IsSoundOn = !IsSoundOn;
  showOn(button, IsSoundOn ? SoundBtnEnabledImage : SoundBtnDisabledImage);
}

void AudioManager::MusicToggling(engine::Button* button) {
  if (IsMusicOn) {
    IsMusicOn = false;
    StopSingle();
    showOn(button, MusicBtnDisabledImage);
  } else {
    IsMusicOn = true;
    if (SoundSource && !SoundSource->isPlaying()) SoundSource->play();
    showOn(button, MusicBtnEnabledImage);
  }
}

// Scenes name the button by path, looked up at each call. A path that finds no button still flips
// the switch.
void AudioManager::soundTogglingAt(std::string buttonPath) { SoundToggling(buttonAt(world(), buttonPath)); }

void AudioManager::musicTogglingAt(std::string buttonPath) { MusicToggling(buttonAt(world(), buttonPath)); }

void AudioManager::dumpState(engine::StateWriter& out) const {
  AudioClipsSource::dumpState(out);
  out["registered"] = Instance.get() == this;
  out["IsSoundOn"] = IsSoundOn;
  out["IsMusicOn"] = IsMusicOn;
  // Sources appear in the dump only once they exist.
  if (SoundSource) SoundSource->dumpState(out["SoundSource"]);
  if (SfxSource) SfxSource->dumpState(out["SfxSource"]);
}

// The toggles are registered under the plain names but lead to the path versions, since scene data
// supplies a string, not a button pointer.
void AudioManager::describe(engine::TypeBuilder<AudioManager>& type) {
  describeClips(type);
  type.field("SoundBtnEnabledImage", &AudioManager::SoundBtnEnabledImage)
      .field("SoundBtnDisabledImage", &AudioManager::SoundBtnDisabledImage)
      .field("MusicBtnEnabledImage", &AudioManager::MusicBtnEnabledImage)
      .field("MusicBtnDisabledImage", &AudioManager::MusicBtnDisabledImage)
      .field("SfxSource", &AudioManager::SfxSource)
      .field("SoundSource", &AudioManager::SoundSource)
      .method("StopSingle", &AudioManager::StopSingle)
      .method("StopSFx", &AudioManager::StopSFx)
      .method("ResumeBgSound", &AudioManager::ResumeBgSound)
      .method("SoundToggling", &AudioManager::soundTogglingAt)
      .method("MusicToggling", &AudioManager::musicTogglingAt);
}

}  // namespace game
