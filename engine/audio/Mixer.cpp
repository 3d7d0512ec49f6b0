#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clampGain(float gain) { return std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f; }

// Adds one voice into out; false when a voice that does not loop has reached its end.
bool mixVoice(Voice& voice, float groupGain, std::span<float> out, int outputRate) {
  const AudioClip& clip = *voice.clip;
  const std::span<const float> samples = clip.samples();
  const long frames = clip.frames();
  const int channels = clip.channels();
  const double step = static_cast<double>(clip.sampleRate()) / outputRate;
  const std::size_t outFrames = out.size() / 2;
  const float gain = voice.gain * groupGain;
  double position = voice.position;

  for (std::size_t i = 0; i < outFrames; ++i) {
    if (position >= static_cast<double>(frames)) {
      if (!voice.loop) {
        voice.position = position;
        return false;
      }
      position = std::fmod(position, static_cast<double>(frames));
    }
    const long index = static_cast<long>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    // The sample after the last is the first again for a loop and silence otherwise, so
    // that neither clicks at its seam.
    const long next = index + 1 < frames ? index + 1 : (voice.loop ? 0 : -1);
    if (channels == 1) {
      const float a = samples[static_cast<std::size_t>(index)];
      const float b = next >= 0 ? samples[static_cast<std::size_t>(next)] : 0.0f;
      const float value = (a + (b - a) * fraction) * gain;
      out[2 * i] += value;
      out[2 * i + 1] += value;
    } else {
      const std::size_t at = static_cast<std::size_t>(index) * 2;
      const float leftA = samples[at];
      const float rightA = samples[at + 1];
      const float leftB = next >= 0 ? samples[static_cast<std::size_t>(next) * 2] : 0.0f;
      const float rightB = next >= 0 ? samples[static_cast<std::size_t>(next) * 2 + 1] : 0.0f;
      out[2 * i] += (leftA + (leftB - leftA) * fraction) * gain;
      out[2 * i + 1] += (rightA + (rightB - rightA) * fraction) * gain;
    }
    position += step;
  }
  if (position >= static_cast<double>(frames) && !voice.loop) {
    voice.position = position;
    return false;
  }
  voice.position = voice.loop ? std::fmod(position, static_cast<double>(frames)) : position;
  return true;
}

}  // namespace

VoiceId Mixer::start(AudioClipPtr clip, float gain, bool loop, double startSeconds, MixGroup group) {
  if (!clip || clip->frames() == 0) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  Voice voice;
  voice.id = nextId_++;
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
  std::fill(out.begin(), out.end(), 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  if (held_ || outputRate <= 0) {
    lastPeak_ = 0.0f;
    return;
  }
  std::erase_if(voices_, [&](Voice& voice) {
    return !voice.paused && !mixVoice(voice, groupGains_[indexOf(voice.group)], out, outputRate);
  });
  float peak = 0.0f;
  for (float& sample : out) {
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
