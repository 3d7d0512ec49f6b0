#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace engine {

class Log;
class Mixer;

// The sound card, opened through SDL2_mixer, once for the whole program. The device asks for
// stereo float in buffers of 1024 frames at the rate the system's default device reports as its
// own (48 kHz on most phones: no resampling pass in the system), 44.1 kHz when it reports none,
// and takes what the driver gives (the rate may differ). Its callback pulls the mix of the attached mixer; with none attached, or while
// opened on SDL's dummy driver (headless runs and tests, no sound card needed), it is silent.
class AudioDevice {
 public:
  enum class Driver { Dummy, System };

  static constexpr int kFallbackRate = 44100;

  static AudioDevice& instance();

  // The rate open() asks for, given what the system's default device reports as its own (nothing
  // when it cannot say): that rate when it is a sound card's (8 to 192 kHz), else kFallbackRate.
  // SDL's dummy driver always gets kFallbackRate, so every headless run mixes alike.
  [[nodiscard]] static int requestedRate(Driver driver, std::optional<int> reportedRate);

  // Opens the device on that driver (closing it first when open on the other one). False,
  // with the reason in the log, when SDL cannot open it; sound then stays observable but
  // unheard.
  bool open(Driver driver, Log& log);
  void close();
  [[nodiscard]] bool isOpen() const;
  [[nodiscard]] Driver driver() const;
  // SDL's name of the driver in use ("dummy", "pulseaudio", ...), "" when closed.
  [[nodiscard]] std::string driverName() const;
  [[nodiscard]] int sampleRate() const;
  [[nodiscard]] int bufferFrames() const;
  // How many times the callback has run since the device opened (the dummy driver runs it too).
  [[nodiscard]] long callbacks() const;

  // The mixer the callback plays; null to play silence. The previous one is let go only once
  // a callback using it has returned.
  void attach(Mixer* mixer);
  void detach(const Mixer* mixer);

  // The callback's work, for SDL and for the benchmark: fills stream with the attached mix.
  void fill(unsigned char* stream, int bytes);

  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

 private:
  AudioDevice() = default;
  ~AudioDevice();

  mutable std::mutex mutex_;
  bool open_ = false;
  Driver driver_ = Driver::Dummy;
  int sampleRate_ = 0;
  int bufferFrames_ = 0;
  long callbacks_ = 0;
  Mixer* attached_ = nullptr;
};

}  // namespace engine
