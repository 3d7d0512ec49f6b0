/*
 * Plays the game's sounds through two audio sources on one object, one for music and one for
 * effects and voices. awake makes both sources, has the mixer gains loaded, then takes the master
 * switch from the settings store. The play methods go through these sources and return without a
 * sound when theirs is missing. The setters keep a value here for the getters and the state dump,
 * and pass it on to the source. Changes to the master switch stay in memory until PersistSetting
 * writes them to the store.
 */
#include "game/services/SoundManager.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "engine/audio/AudioClipField.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/services/VolumeSettings.h"

namespace game {

namespace {

// Spells the switch in a form that parseBool reads back, so what PersistSetting stores is
// understood by the next awake.
std::string boolText(bool value) { return value ? "True" : "False"; }

// The stored switch as a boolean's text: "True" or "False" in any case, spaces around allowed.
std::optional<bool> parseBool(std::string text) {
  // The parameter is unsigned char because isspace and tolower are undefined for negative char
  // values, which bytes above 127 can be.
  const auto notSpace = [](unsigned char c) { return std::isspace(c) == 0; };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
  // base() of the reverse iterator points just past the last character that is not a space, so
  // only the tail goes: " TRUE " becomes "TRUE", then "true". A text of nothing but spaces is
  // already empty here and ends as nullopt.
  text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

}  // namespace

void SoundManager::awake() {
  _FGAudioSource = &object().addComponent<engine::AudioSource>();
  object().setName("(AudioSource)FG");
  _BGAudioSource = &object().addComponent<engine::AudioSource>();
  _BGAudioSource->setGroup(engine::MixGroup::Music);
  object().setName("(AudioSource)BG");
  // Comes before the store check because it copes with a missing store itself and then sets full
  // gain.
  applyVolumeSettings(world());
  if (!world().hasStore()) return;
  // The current switch is the fallback text, so falling back to it parses cleanly and changes
  // nothing.
  const std::string stored = world().store().getString(kSoundsSettingsKey, boolText(_soundEnabled));
  if (const auto parsed = parseBool(stored)) {
    _soundEnabled = *parsed;
  } else {
    world().log().error("game", "sounds_settings_key holds \"" + stored +
                                    "\", which is not True or False; the sound stays " +
                                    (_soundEnabled ? "on" : "off"));
  }
}

void SoundManager::PlayBackgroundMusic(const engine::AudioClipPtr& clip) {
  if (!_soundEnabled || !clip || !_BGAudioSource) return;
  // Clip and loop flag are set before play, so the source starts with both in place.
  _BGAudioSource->setClip(clip);
  _BGAudioSource->setLoop(true);
  _BGAudioSource->play();
}

void SoundManager::Play() {
  if (!_defaultBGClip) {
    world().log().warning("game", "Default Audio Clip is required for SoundManager ");
    return;
  }
  PlayBackgroundMusic(_defaultBGClip);
}

void SoundManager::PlayEffect(const engine::AudioClipPtr& clip) {
  if (!_soundEnabled || !clip || !_FGAudioSource) return;
  _FGAudioSource->playOneShot(clip, 1.0f);
}

void SoundManager::PlayEffect(const engine::AudioClipPtr& clip, bool looping) {
  if (!_FGAudioSource) return;
  _FGAudioSource->setClip(clip);
  _FGAudioSource->setLoop(looping);
  _FGAudioSource->play();
}

void SoundManager::PlayVocal(const engine::AudioClipPtr& clip) {
  if (!_soundEnabled || !clip || !_FGAudioSource) return;
  _FGAudioSource->stop();
  _FGAudioSource->setClip(clip);
  _FGAudioSource->play();
}

void SoundManager::StopEffect(const engine::AudioClipPtr& /*clip*/) {
  if (_FGAudioSource) _FGAudioSource->stop();
}

bool SoundManager::IsEffectsPlaying() const { return _FGAudioSource && _FGAudioSource->isPlaying(); }

void SoundManager::EffectsVolume(float value) {
  // NaN counts as nothing given, like a negative volume.
  _effectsVolume = value > 0.0f ? value : 0.0f;
  // Given 1.4, the field keeps 1.4 for the getter and the dump while the source gets 1.0; given
  // -3, both get 0.
  if (_FGAudioSource) _FGAudioSource->setVolume(std::min(_effectsVolume, 1.0f));
}

void SoundManager::MusicVolume(float value) {
  _musicVolume = value > 0.0f ? value : 0.0f;
  if (_BGAudioSource) _BGAudioSource->setVolume(std::min(_musicVolume, 1.0f));
}

void SoundManager::MusicEnabled(bool value) {
  _musicEnabled = value;
  if (_BGAudioSource) _BGAudioSource->setEnabled(value);
}

void SoundManager::EffectsEnabled(bool value) {
  _effectEnabled = value;
  if (_FGAudioSource) _FGAudioSource->setEnabled(value);
}

void SoundManager::EnableSounds(bool value) {
  _soundEnabled = value;
  if (_BGAudioSource) _BGAudioSource->setEnabled(value);
  if (_FGAudioSource) _FGAudioSource->setEnabled(value);
}

// EnableSounds, Pause and Resume do not write the store, so a change meant to last needs this call
// after it. Without a store it does nothing.
void SoundManager::PersistSetting() {
  if (!world().hasStore()) return;
  world().store().setString(kSoundsSettingsKey, boolText(_soundEnabled));
  world().store().flush();
}

void SoundManager::dumpState(engine::StateWriter& out) const {
  out["soundEnabled"] = _soundEnabled;
  out["musicEnabled"] = _musicEnabled;
  out["effectsEnabled"] = _effectEnabled;
  out["effectsVolume"] = _effectsVolume;
  out["musicVolume"] = _musicVolume;
  // The sources write their own state under "music" and "effects"; before awake has made them,
  // those two entries are left out.
  if (_BGAudioSource) _BGAudioSource->dumpState(out["music"]);
  if (_FGAudioSource) _FGAudioSource->dumpState(out["effects"]);
}

// The properties are bound through the private set... forms because names such as MusicEnabled are
// overloaded as getter and setter, and the address of an overloaded method would be ambiguous
// here.
void SoundManager::describe(engine::TypeBuilder<SoundManager>& type) {
  type.field("DefaultBGClip", &SoundManager::_defaultBGClip)
      .method("Play", &SoundManager::Play)
      .method("Pause", &SoundManager::Pause)
      .method("Resume", &SoundManager::Resume)
      .method("PersistSetting", &SoundManager::PersistSetting)
      .method("MusicEnabled", &SoundManager::setMusicEnabled)
      .method("EffectsEnabled", &SoundManager::setEffectsEnabled)
      .method("EnableSounds", &SoundManager::setEnableSounds)
      .method("EffectsVolume", &SoundManager::setEffectsVolume)
      .method("MusicVolume", &SoundManager::setMusicVolume);
}

}  // namespace game
