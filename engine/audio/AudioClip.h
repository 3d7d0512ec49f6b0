#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Clips are shared and never change once made; an empty pointer is "no clip", which every
// player treats as a request to do nothing.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound held in memory as 32-bit float samples, interleaved when it has two channels.
// Its name is the one scene files use for it (the file name in the sounds folder, without
// ".wav"); players and the state dump show it.
class AudioClip {
 public:
  // Samples in -1..1; channels is 1 or 2; sampleRate in 1000..192000. Anything else is
  // a bug of the caller.
  static AudioClipPtr fromSamples(std::string name, int sampleRate, int channels, std::vector<float> samples);

  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int sampleRate() const { return sampleRate_; }
  [[nodiscard]] int channels() const { return channels_; }
  // Sample frames (one sample per channel each).
  [[nodiscard]] long frames() const { return frames_; }
  [[nodiscard]] double seconds() const { return static_cast<double>(frames_) / sampleRate_; }
  [[nodiscard]] std::span<const float> samples() const { return samples_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  long frames_;
  std::vector<float> samples_;
};

}  // namespace engine
