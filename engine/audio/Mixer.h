#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixGroup.h"

namespace engine {

using VoiceId = std::uint64_t;

// Where a voice is heard: a gain for each ear and a low-pass cutoff. A voice that is not
// placed in the world keeps the default, both ears at 1 and no filter, and sounds exactly as
// its clip. The spatial sounds of the world get theirs from placeSound (SoundPlacement.h).
struct VoicePlacement {
  float left = 1.0f;     // 0..1
  float right = 1.0f;    // 0..1
  float cutoffHz = 0.0f;  // a one-pole low-pass at this frequency; 0 leaves the sound open
  // One ear's own low-pass besides (the lower of the two holds; 0 none): the head's shadow
  // on the ear turned away from the sound.
  float leftCutoffHz = 0.0f;
  float rightCutoffHz = 0.0f;
};

// One sound being played: a clip, where it is, how loud, whether it loops or waits.
struct Voice {
  VoiceId id = 0;
  AudioClipPtr clip;
  double position = 0.0;  // in sample frames of the clip, fractional
  float gain = 1.0f;
  bool loop = false;
  bool paused = false;
  MixGroup group = MixGroup::Effects;
  VoicePlacement placement;  // where it is to be heard
  // Where the last mix left it: a new placement glides from here across the next buffer, so
  // a moving sound does not click.
  float heardLeft = 1.0f;
  float heardRight = 1.0f;
  bool mixed = false;
  float lowLeft = 0.0f;  // the low-pass's memory, one per channel
  float lowRight = 0.0f;
  [[nodiscard]] double seconds() const { return clip ? position / clip->sampleRate() : 0.0; }
};

// Sums every voice into a stereo buffer at the output's rate, resampling each clip on the
// way (linear interpolation), placing each in the stereo field (its placement), and moves
// the voices on. A voice sounds at its own gain times its group's gain (the player's volume
// setting for music, effects or ambience, 0..1). A voice that is not looping ends when
// its clip does and is forgotten. Safe to drive from the audio thread while the main thread
// starts and stops voices: each call holds the mixer's lock for its whole duration.
class Mixer {
 public:
  // A new voice; 0 (and nothing) for an empty clip.
  VoiceId start(AudioClipPtr clip, float gain, bool loop, double startSeconds = 0.0,
                MixGroup group = MixGroup::Effects);
  // Unknown or finished ids are ignored by every call below.
  void stop(VoiceId id);
  void setPaused(VoiceId id, bool paused);
  void setGain(VoiceId id, float gain);
  void setLoop(VoiceId id, bool loop);
  void seek(VoiceId id, double seconds);
  // Gains kept within 0..1, a cutoff within 0..20 kHz (anything else, NaN included, is 0:
  // silent, or open). Before the voice is first mixed it starts there; afterwards it glides
  // there across one buffer.
  void setPlacement(VoiceId id, VoicePlacement placement);
  // Null once the voice has ended or was stopped.
  [[nodiscard]] std::optional<Voice> voice(VoiceId id) const;
  // Every live voice, oldest first.
  [[nodiscard]] std::vector<Voice> voices() const;
  [[nodiscard]] std::size_t voiceCount() const;

  // Kept within 0..1 (NaN counts as 0); applies at once to every voice of the group.
  void setGroupGain(MixGroup group, float gain);
  [[nodiscard]] float groupGain(MixGroup group) const;

  // While held, mix() writes silence and no voice moves on (the app in the background).
  void hold(bool held);
  [[nodiscard]] bool held() const;

  // Writes stereo frames (left, right interleaved; out.size() / 2 frames) at outputRate.
  // The sum is limited to -1..1.
  void mix(std::span<float> out, int outputRate);
  // The largest absolute sample of the last mix() (0 for silence).
  [[nodiscard]] float lastPeak() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  std::array<float, kMixGroupCount> groupGains_{1.0f, 1.0f, 1.0f};
  bool held_ = false;
  float lastPeak_ = 0.0f;
};

}  // namespace engine
