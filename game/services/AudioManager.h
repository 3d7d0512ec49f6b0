#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/services/AudioClipsSource.h"

namespace engine {
class Button;
}

namespace game {

// A self-contained sound component: a clip registry with its own music and effects
// players and its own sound and music switches, shown on two buttons. The first one made
// stays for the whole run; later copies remove themselves. Nothing else in the game calls
// it; its toggles are bound to buttons in the scene (by the button object's path).
class AudioManager : public AudioClipsSource {
 public:
  inline static engine::Ref<AudioManager> Instance;

  // Sprite names of the two buttons in their two states.
  std::string SoundBtnEnabledImage;
  std::string SoundBtnDisabledImage;
  std::string MusicBtnEnabledImage;
  std::string MusicBtnDisabledImage;
  // Made on first use when the scene sets none.
  engine::Ref<engine::AudioSource> SfxSource;
  engine::Ref<engine::AudioSource> SoundSource;
  // Effects and music switches; not stored. Both on when a run's manager registers.
  inline static bool IsSoundOn = true;
  inline static bool IsMusicOn = true;

  void PlaySingleBg(const engine::AudioClipPtr& clip, float volume, bool loop);
  void PlaySingleSfx(const engine::AudioClipPtr& clip, float volume);
  void setAudioPref(engine::AudioSource& player, const engine::AudioClipPtr& clip, bool loop, float volume);
  // Restarts whatever the player holds unless it is sounding; the clip and the volume are
  // not applied.
  void PlayOnShot(const engine::AudioClipPtr& clip, float volume, engine::AudioSource* player);
  // Pauses the music.
  void StopSingle();
  void StopSFx();
  void StopExtraSFx(engine::AudioSource* player);
  void ResumeBgSound();
  // The player, or a new one on a child object of the manager when there is none.
  engine::AudioSource* CheckNullAudioSource(engine::AudioSource* player, bool is3D);
  // Flips the switch and shows its state on the button's image; starts or stops nothing.
  void SoundToggling(engine::Button* button);
  // Flips the music: off pauses it, on starts the music player when it is not sounding.
  void MusicToggling(engine::Button* button);

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<AudioManager>& type);

 protected:
  void awake() override;

 private:
  // The scene binds the toggles with the path of the button they show on.
  void soundTogglingAt(std::string buttonPath);
  void musicTogglingAt(std::string buttonPath);
};

}  // namespace game
