#pragma once

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/services/Singleton.h"

namespace game {

// The one sound service: a music player and an effects player on its own object, a master
// switch kept in the settings store ("sounds_settings_key", "True" or "False") and the
// music and effects switches of the main menu's buttons. Reached through
// Singleton<SoundManager>::Instance(world), which makes it on first use; most callers go
// through playEffect / playMusic of Sound.h.
//
// Every normal request checks only the master switch; music or effects switched off stay
// silent because their player is off.
class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr std::string_view kSoundsSettingsKey = "sounds_settings_key";

  // Starts the clip as looping music from its beginning, also when it is already playing.
  void PlayBackgroundMusic(const engine::AudioClipPtr& clip);
  // Plays the default music; warns when there is none.
  void Play();
  // Plays the clip once on the effects player, over whatever it already sounds.
  void PlayEffect(const engine::AudioClipPtr& clip);
  // Makes the clip the effects player's own clip and starts it, looping or not. Checks
  // neither the master switch nor the clip.
  void PlayEffect(const engine::AudioClipPtr& clip, bool looping);
  // Stops whatever the effects player sounds and plays the clip in its place.
  void PlayVocal(const engine::AudioClipPtr& clip);
  // Stops the effects player, whatever clip is given.
  void StopEffect(const engine::AudioClipPtr& clip);
  [[nodiscard]] bool IsEffectsPlaying() const;

  // Kept at 0 or more; the player gets at most 1.
  void EffectsVolume(float value);
  void MusicVolume(float value);

  [[nodiscard]] bool MusicEnabled() const { return _musicEnabled; }
  void MusicEnabled(bool value);
  [[nodiscard]] bool EffectsEnabled() const { return _effectEnabled; }
  void EffectsEnabled(bool value);
  // The master switch: both players on or off with it.
  [[nodiscard]] bool EnableSounds() const { return _soundEnabled; }
  void EnableSounds(bool value);
  void Pause() { EnableSounds(false); }
  void Resume() { EnableSounds(true); }

  [[nodiscard]] const engine::AudioClipPtr& DefaultBGClip() const { return _defaultBGClip; }
  void DefaultBGClip(engine::AudioClipPtr clip) { _defaultBGClip = std::move(clip); }

  // Writes the master switch and flushes the store.
  void PersistSetting();

  // The two players, for whoever needs to see what sounds (tests, the state dump).
  [[nodiscard]] engine::AudioSource* musicPlayer() const { return _BGAudioSource.get(); }
  [[nodiscard]] engine::AudioSource* effectsPlayer() const { return _FGAudioSource.get(); }
  // The volumes as last given (0 or more, not limited to 1).
  [[nodiscard]] float effectsVolume() const { return _effectsVolume; }
  [[nodiscard]] float musicVolume() const { return _musicVolume; }

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<SoundManager>& type);

 protected:
  void awake() override;

 private:
  // Scene-bindable forms of the properties.
  void setMusicEnabled(bool value) { MusicEnabled(value); }
  void setEffectsEnabled(bool value) { EffectsEnabled(value); }
  void setEnableSounds(bool value) { EnableSounds(value); }
  void setEffectsVolume(float value) { EffectsVolume(value); }
  void setMusicVolume(float value) { MusicVolume(value); }

  engine::AudioClipPtr _defaultBGClip;
  bool _soundEnabled = true;
  bool _effectEnabled = true;
  bool _musicEnabled = true;
  engine::Ref<engine::AudioSource> _BGAudioSource;
  engine::Ref<engine::AudioSource> _FGAudioSource;
  float _effectsVolume = 0.0f;
  float _musicVolume = 0.0f;
};

}  // namespace game
