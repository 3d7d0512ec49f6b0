/*
 * Plays voices by summing their clips, resampled and placed, into one stereo buffer. Control calls
 * only change stored state under the mutex; mix() reads it when the next buffer is asked for, so a
 * change is heard from that buffer on. For each voice that is not paused mix() runs mixVoice,
 * which adds to the buffer, writes position, ear gains and filter memory back into the voice, and
 * reports whether it goes on. Voices that have ended are erased in the same call, and the sum is
 * limited last.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTau = 6.28318530718f;

// The finite test comes first because std::clamp lets NaN through; infinity becomes 0 too, not 1.
float clampGain(float gain) { return std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f; }

// The share of the gap to the input a one-pole low-pass closes each output frame; 1 (no
// filter) when the cutoff is 0 or above what the output rate can carry.
float lowPassStep(float cutoffHz, int outputRate) {
  // At 48000 the filter is skipped from 21600 Hz up; a cutoff of 600 Hz gives 1 - exp(-0.0785), so
  // each frame closes about 7.6 % of the gap.
  if (cutoffHz <= 0.0f || cutoffHz >= 0.45f * static_cast<float>(outputRate)) return 1.0f;
  return 1.0f - std::exp(-kTau * cutoffHz / static_cast<float>(outputRate));
}

// Adds one voice into out; false when a voice that does not loop has reached its end.
bool mixVoice(Voice& voice, float groupGain, std::span<float> out, int outputRate) {
  const AudioClip& clip = *voice.clip;
  const std::span<const float> samples = clip.samples();
  const long frames = clip.frames();
  const int channels = clip.channels();
  // Clip frames to advance per output frame: a 22050 Hz clip at an output of 44100 moves by 0.5,
  // so each clip frame spans two output frames.
  const double step = static_cast<double>(clip.sampleRate()) / outputRate;
  const std::size_t outFrames = out.size() / 2;
  const float gain = voice.gain * groupGain;
  double position = voice.position;

  // Each ear's gain glides from where the last buffer left it to the placement's.
  if (!voice.mixed) {
    // A first mix has no earlier ear gains to glide from; starting at the default of 1 would make
    // a distant sound begin loud.
    voice.heardLeft = voice.placement.left;
    voice.heardRight = voice.placement.right;
    voice.mixed = true;
  }
  const float glide = outFrames > 0 ? 1.0f / static_cast<float>(outFrames) : 0.0f;
  float left = voice.heardLeft * gain;
  float right = voice.heardRight * gain;
  // Both ends of the glide use the current gain, so a changed voice or group gain applies from the
  // first frame and only the placement is spread out.
  const float leftStep = (voice.placement.left * gain - left) * glide;
  const float rightStep = (voice.placement.right * gain - right) * glide;
  // 0 means no filter, so a plain minimum would let it win: 5000 and 0 give 5000, 600 and 2500
  // give 600.
  const auto lower = [](float shared, float own) { return shared <= 0.0f ? own : own <= 0.0f ? shared : std::min(shared, own); };
  const float lowLeftStep = lowPassStep(lower(voice.placement.cutoffHz, voice.placement.leftCutoffHz), outputRate);
  const float lowRightStep = lowPassStep(lower(voice.placement.cutoffHz, voice.placement.rightCutoffHz), outputRate);
  const bool filtered = lowLeftStep < 1.0f || lowRightStep < 1.0f;
  float lowLeft = voice.lowLeft;
  float lowRight = voice.lowRight;
  auto keep = [&](double at) {
    voice.position = at;
    voice.heardLeft = voice.placement.left;
    voice.heardRight = voice.placement.right;
    voice.lowLeft = lowLeft;
    voice.lowRight = lowRight;
  };

  for (std::size_t i = 0; i < outFrames; ++i) {
    // Tested before any sample is read, since a start or seek may leave the position exactly at
    // the clip's end. A loop keeps the overshoot, and so its timing: 100.5 in a 100-frame clip
    // goes on at 0.5.
    if (position >= static_cast<double>(frames)) {
      if (!voice.loop) {
        keep(position);
        return false;
      }
      position = std::fmod(position, static_cast<double>(frames));
    }
    const long index = static_cast<long>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    // The sample after the last is the first again for a loop and silence otherwise, so
    // that neither clicks at its seam.
    const long next = index + 1 < frames ? index + 1 : (voice.loop ? 0 : -1);
    float sampleLeft = 0.0f;
    float sampleRight = 0.0f;
    if (channels == 1) {
      const float a = samples[static_cast<std::size_t>(index)];
      const float b = next >= 0 ? samples[static_cast<std::size_t>(next)] : 0.0f;
      sampleLeft = a + (b - a) * fraction;
      sampleRight = sampleLeft;
    } else {
      const std::size_t at = static_cast<std::size_t>(index) * 2;
      const float leftA = samples[at];
      const float rightA = samples[at + 1];
      const float leftB = next >= 0 ? samples[static_cast<std::size_t>(next) * 2] : 0.0f;
      const float rightB = next >= 0 ? samples[static_cast<std::size_t>(next) * 2 + 1] : 0.0f;
      sampleLeft = leftA + (leftB - leftA) * fraction;
      sampleRight = rightA + (rightB - rightA) * fraction;
    }
    if (filtered) {
      lowLeft += (sampleLeft - lowLeft) * lowLeftStep;
      lowRight += (sampleRight - lowRight) * lowRightStep;
      sampleLeft = lowLeft;
      sampleRight = lowRight;
    }
    // Stepping before the write makes the last frame land on the placement: from 1 to 0 over four
    // frames gives 0.75, 0.5, 0.25, 0.
    left += leftStep;
    right += rightStep;
    out[2 * i] += sampleLeft * left;
    out[2 * i + 1] += sampleRight * right;
    position += step;
  }
  if (position >= static_cast<double>(frames) && !voice.loop) {
    keep(position);
    return false;
  }
  keep(voice.loop ? std::fmod(position, static_cast<double>(frames)) : position);
  return true;
}

}  // namespace

VoiceId Mixer::start(AudioClipPtr clip, float gain, bool loop, double startSeconds, MixGroup group) {
  if (!clip || clip->frames() == 0) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  Voice voice;
  voice.id = nextId_++;
  // Must run before the clip is moved from below. A start past the end lands on the end: a looping
  // voice then begins at 0, any other is erased when it is next mixed.
  voice.position = std::clamp(startSeconds, 0.0, clip->seconds()) * clip->sampleRate();
  voice.clip = std::move(clip);
  voice.gain = clampGain(gain);
  voice.loop = loop;
  voice.group = group;
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

void Mixer::stop(VoiceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(voices_, [id](const Voice& voice) { return voice.id == id; });
}

void Mixer::setPaused(VoiceId id, bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& voice : voices_) {
    if (voice.id == id) voice.paused = paused;
  }
}

void Mixer::setGain(VoiceId id, float gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& voice : voices_) {
    if (voice.id == id) voice.gain = clampGain(gain);
  }
}

void Mixer::setLoop(VoiceId id, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& voice : voices_) {
    if (voice.id == id) voice.loop = loop;
  }
}

void Mixer::seek(VoiceId id, double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& voice : voices_) {
    if (voice.id == id && std::isfinite(seconds)) {
      voice.position = std::clamp(seconds, 0.0, voice.clip->seconds()) * voice.clip->sampleRate();
    }
  }
}

void Mixer::setPlacement(VoiceId id, VoicePlacement placement) {
  const auto clampCutoff = [](float hz) { return std::isfinite(hz) ? std::clamp(hz, 0.0f, 20000.0f) : 0.0f; };
  const VoicePlacement kept{clampGain(placement.left), clampGain(placement.right), clampCutoff(placement.cutoffHz),
                            clampCutoff(placement.leftCutoffHz), clampCutoff(placement.rightCutoffHz)};
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& voice : voices_) {
    if (voice.id == id) voice.placement = kept;
  }
}

std::optional<Voice> Mixer::voice(VoiceId id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Voice& voice : voices_) {
    if (voice.id == id) return voice;
  }
  return std::nullopt;
}

std::vector<Voice> Mixer::voices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_;
}

std::size_t Mixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_.size();
}

void Mixer::setGroupGain(MixGroup group, float gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  groupGains_[indexOf(group)] = clampGain(gain);
}

float Mixer::groupGain(MixGroup group) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return groupGains_[indexOf(group)];
}

void Mixer::hold(bool held) {
  std::lock_guard<std::mutex> lock(mutex_);
  held_ = held;
}

bool Mixer::held() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return held_;
}

void Mixer::mix(std::span<float> out, int outputRate) {
  // mixVoice only adds, so the buffer must be zeroed first; this is also the silence a held mixer
  // gives.
  std::fill(out.begin(), out.end(), 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  if (held_ || outputRate <= 0) {
    lastPeak_ = 0.0f;
    return;
  }
  // The predicate runs once per voice, so none advances twice; a paused one never reaches mixVoice
  // and keeps its place.
  std::erase_if(voices_, [&](Voice& voice) {
    return !voice.paused && !mixVoice(voice, groupGains_[indexOf(voice.group)], out, outputRate);
  });
  float peak = 0.0f;
  for (float& sample : out) {
    // Limited once all voices are in, so 0.8 + 0.7 - 0.6 passes as 0.9 while 0.8 + 0.7 becomes 1;
    // the peak is taken afterwards and never exceeds 1.
    sample = std::clamp(sample, -1.0f, 1.0f);
    peak = std::max(peak, std::abs(sample));
  }
  lastPeak_ = peak;
}

float Mixer::lastPeak() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastPeak_;
}

}  // namespace engine
