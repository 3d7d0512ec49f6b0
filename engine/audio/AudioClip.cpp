/*
 * Makes the immutable clip: the constructor takes over the name and samples, checks them and
 * derives the frame count, so 88200 stereo samples give 44100 frames.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Check.h"

namespace engine {

AudioClipPtr AudioClip::fromSamples(std::string name, int sampleRate, int channels, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  // Comes before the divisions by channels below, which a count of zero would break.
  ENGINE_CHECK(channels == 1 || channels == 2, "a clip has one or two channels");
  ENGINE_CHECK(sampleRate >= 1000 && sampleRate <= 192000, "a clip's sample rate is 1000..192000 Hz");
  ENGINE_CHECK(samples_.size() % static_cast<std::size_t>(channels) == 0, "a clip holds whole frames");
  frames_ = static_cast<long>(samples_.size() / static_cast<std::size_t>(channels));
}

}  // namespace engine
