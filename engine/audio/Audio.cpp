#include "engine/audio/Audio.h"

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"

namespace engine {

Audio::Audio(World& world) : world_(world) {
  // The device is the program's: a world made after the window opened it keeps it as it is.
  AudioDevice& device = AudioDevice::instance();
  deviceOpen_ = device.isOpen() || device.open(AudioDevice::Driver::Dummy, world_.log());
}

Audio::~Audio() { AudioDevice::instance().detach(&mixer_); }

bool Audio::useOutput(Output output) {
  AudioDevice& device = AudioDevice::instance();
  device.detach(&mixer_);
  output_ = output;
  deviceOpen_ =
      device.open(output == Output::Speakers ? AudioDevice::Driver::System : AudioDevice::Driver::Dummy, world_.log());
  if (output == Output::Speakers && deviceOpen_) {
    device.attach(&mixer_);
  } else if (output == Output::Speakers) {
    // Nothing to hear; the mix still moves on with the frames.
    output_ = Output::Headless;
  }
  owedFrames_ = 0.0;
  return deviceOpen_;
}

void Audio::pauseAll() { mixer_.hold(true); }

void Audio::resumeAll() { mixer_.hold(false); }

void Audio::frame() {
  if (output_ == Output::Speakers) return;
  owedFrames_ += static_cast<double>(world_.time().unscaledDeltaTime()) * kHeadlessRate;
  const auto frames = static_cast<std::size_t>(std::floor(owedFrames_));
  if (frames == 0) return;
  owedFrames_ -= static_cast<double>(frames);
  scratch_.resize(frames * 2);
  mixer_.mix(scratch_, kHeadlessRate);
}

}  // namespace engine
