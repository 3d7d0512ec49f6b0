#pragma once

#include <mutex>
#include <string>

namespace engine {

class Log;
class Mixer;

// The sound card, opened through SDL2_mixer, once for the whole program. The device asks for
// 44.1 kHz stereo float in buffers of 1024 frames and takes what the driver gives (the rate
// may differ). Its callback pulls the mix of the attached mixer; with none attached, or while
// opened on SDL's dummy driver (headless runs and tests, no sound card needed), it is silent.
class AudioDevice {
 public:
  enum class Driver { Dummy, System };

  static AudioDevice& instance();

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
