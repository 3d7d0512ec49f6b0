/*
 * Plays a clip of its own and overlapping one-shots as voices of the world's mixer, holding just
 * their ids: own_, where 0 means none, and the list oneShots_. A voice can end in the mixer while
 * its id is still held here, so the queries ask the mixer whether it still knows the id. Volume
 * changes are stored and passed on to the held voices. Enabling registers the player with Audio;
 * disabling or destroying it stops its voices first and then removes it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipField.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Audio& AudioSource::audio() const { return world().system<Audio>(); }

void AudioSource::setClip(AudioClipPtr clip) {
  // Setting the clip it already has must not interrupt the sound.
  if (clip == clip_) return;
  stopOwn();
  clip_ = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (own_ != 0) audio().mixer().setLoop(own_, loop);
}

void AudioSource::setVolume(float volume) {
  // std::clamp would let NaN through into the stored volume; infinities pass this test and are
  // clamped to 0 or 1.
  if (std::isnan(volume)) return;
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Mixer& mixer = audio().mixer();
  if (own_ != 0) mixer.setGain(own_, volume_);
  // Each shot keeps its own scale so its gain can be worked out again: volume 0.5 with scale 0.5
  // gives 0.25.
  for (const OneShot& shot : oneShots_) mixer.setGain(shot.voice, volume_ * shot.scale);
}

void AudioSource::setRange(SoundRange range) {
  minDistance_ = range.minDistance;
  maxDistance_ = range.maxDistance;
  keepFieldsInRange();
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  // The old voice is stopped before own_ is overwritten; otherwise it would sound on with no id
  // left here to stop it.
  stopOwn();
  paused_ = false;
  own_ = audio().mixer().start(clip_, volume_, loop_, 0.0, group_);
  // Placed before the sound card can take its first buffer.
  if (own_ != 0 && spatial_) audio().mixer().setPlacement(own_, audio().placementFor(*this));
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!isActiveAndEnabled() || !clip) return;
  // Ended shots are dropped before a new one is added, so the list does not grow with each sound
  // ever played.
  forgetFinished();
  const float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 1.0f;
  // An id of 0 means no voice was started, and then nothing is recorded.
  if (VoiceId id = audio().mixer().start(clip, volume_ * scale, false, 0.0, group_)) {
    oneShots_.push_back(OneShot{id, scale});
    if (spatial_) audio().mixer().setPlacement(id, audio().placementFor(*this));
  }
}

void AudioSource::place(VoicePlacement placement) {
  Mixer& mixer = audio().mixer();
  if (own_ != 0) mixer.setPlacement(own_, placement);
  for (const OneShot& shot : oneShots_) mixer.setPlacement(shot.voice, placement);
}

bool AudioSource::sounding() const {
  forgetFinished();
  if (!oneShots_.empty()) return true;
  return own_ != 0 && world().system<Audio>().mixer().voice(own_).has_value();
}

void AudioSource::stop() {
  stopOwn();
  Mixer& mixer = audio().mixer();
  for (const OneShot& shot : oneShots_) mixer.stop(shot.voice);
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::stopOwn() {
  if (own_ != 0) audio().mixer().stop(own_);
  own_ = 0;
}

void AudioSource::pause() {
  if (!isActiveAndEnabled()) return;
  paused_ = true;
  Mixer& mixer = audio().mixer();
  if (own_ != 0) mixer.setPaused(own_, true);
  for (const OneShot& shot : oneShots_) mixer.setPaused(shot.voice, true);
}

void AudioSource::unPause() {
  if (!isActiveAndEnabled() || !paused_) return;
  paused_ = false;
  Mixer& mixer = audio().mixer();
  if (own_ != 0) mixer.setPaused(own_, false);
  for (const OneShot& shot : oneShots_) mixer.setPaused(shot.voice, false);
}

// Const because sounding() calls it too; oneShots_ is mutable for this. A shot goes once the mixer
// no longer knows its voice, while a paused one that is still known stays.
void AudioSource::forgetFinished() const {
  const Mixer& mixer = world().system<Audio>().mixer();
  std::erase_if(oneShots_, [&](const OneShot& shot) { return !mixer.voice(shot.voice).has_value(); });
}

bool AudioSource::isPlaying() const {
  const std::vector<SoundingVoice> sounding = voices();
  return std::any_of(sounding.begin(), sounding.end(), [](const SoundingVoice& voice) { return !voice.paused; });
}

// The flag alone is not enough: pause() sets it even when nothing sounds, so a voice must be held
// as well.
bool AudioSource::isPaused() const { return paused_ && !voices().empty(); }

float AudioSource::time() const {
  if (own_ == 0) return 0.0f;
  const auto voice = world().system<Audio>().mixer().voice(own_);
  // own_ stays nonzero after its clip has run out; the mixer then has no voice for it and the
  // position reads 0.
  return voice ? static_cast<float>(voice->seconds()) : 0.0f;
}

void AudioSource::setTime(float seconds) {
  if (own_ != 0) audio().mixer().seek(own_, seconds);
}

std::vector<SoundingVoice> AudioSource::voices() const {
  std::vector<SoundingVoice> found;
  const Mixer& mixer = world().system<Audio>().mixer();
  auto add = [&](VoiceId id, bool oneShot) {
    if (id == 0) return;
    if (auto voice = mixer.voice(id)) {
      found.push_back(SoundingVoice{voice->clip, voice->gain, voice->seconds(), voice->loop, voice->paused, oneShot});
    }
  };
  add(own_, false);
  for (const OneShot& shot : oneShots_) add(shot.voice, true);
  return found;
}

void AudioSource::awake() { keepFieldsInRange(); }

// Shared by awake(), for values read from the scene file, and setRange(), for values from code.
void AudioSource::keepFieldsInRange() {
  // The scene file's volume, like every other, is kept within 0..1.
  volume_ = std::isfinite(volume_) ? std::clamp(volume_, 0.0f, 1.0f) : 1.0f;
  // A range the wrong way round or not a number: the defaults, or at least a metre's reach.
  const SoundRange defaults;
  minDistance_ = std::isfinite(minDistance_) && minDistance_ > 0.0f ? minDistance_ : defaults.minDistance;
  // Relies on minDistance_ having been repaired just above: a minimum of 5 with a maximum of 3
  // gives a maximum of 6.
  maxDistance_ = std::isfinite(maxDistance_) ? std::max(maxDistance_, minDistance_ + 1.0f) : defaults.maxDistance;
}

void AudioSource::onEnable() {
  audio().addSource(*this);
  if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
  stop();
  if (Audio* system = world().findSystem<Audio>()) system->removeSource(*this);
}

void AudioSource::onDestroy() {
  // If onDisable() has already run, own_ is 0 and the list is empty, so this finds no voice to
  // stop.
  stop();
  if (Audio* system = world().findSystem<Audio>()) system->removeSource(*this);
}

void AudioSource::dumpState(StateWriter& out) const {
  out["clip"] = clip_ ? StateWriter(clip_->name()) : StateWriter(nullptr);
  out["playing"] = isPlaying();
  out["volume"] = volume_;
  out["loop"] = loop_;
  out["group"] = nameOf(group_);
  out["time"] = time();
  StateWriter shots = StateWriter::array();
  for (const SoundingVoice& voice : voices()) {
    // voices() also returns the own clip, which is already reported above under "clip".
    if (voice.oneShot) shots.push_back(voice.clip->name());
  }
  out["oneShots"] = shots;
  if (spatial_) {
    // Worked out afresh for the dump, not read back from the voices.
    const VoicePlacement heard = world().system<Audio>().placementFor(*this);
    StateWriter& ears = out["heard"];
    ears["left"] = heard.left;
    ears["right"] = heard.right;
    ears["occlusion"] = occlusion_;
  }
}

Vec3 AudioSource::soundPosition() const {
  if (center_ == Vec3(0.0f)) return transform().position();
  // The fourth component of 1 makes the object's translation apply; with 0 the centre would only
  // be turned and scaled.
  return Vec3(transform().localToWorld() * Vec4(center_, 1.0f));
}

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
  type.field("clip", &AudioSource::clip_)
      .field("loop", &AudioSource::loop_)
      .field("volume", &AudioSource::volume_)
      .field("playOnAwake", &AudioSource::playOnAwake_)
      .field("spatial", &AudioSource::spatial_)
      .field("group", &AudioSource::group_)
      .field("minDistance", &AudioSource::minDistance_)
      .field("maxDistance", &AudioSource::maxDistance_)
      .field("center", &AudioSource::center_)
      .method("Play", &AudioSource::play)
      .method("Stop", &AudioSource::stop)
      .method("Pause", &AudioSource::pause)
      .method("UnPause", &AudioSource::unPause);
}

}  // namespace engine
