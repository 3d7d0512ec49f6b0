#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <span>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kRequestedBufferFrames = 1024;

// Opening and closing wait for the audio thread, which may be waiting on the device's own
// lock inside fill(): they are serialised by this one instead.
std::mutex& openMutex() {
  static std::mutex mutex;
  return mutex;
}

void SDLCALL hook(void* device, Uint8* stream, int bytes) { static_cast<AudioDevice*>(device)->fill(stream, bytes); }

}  // namespace

int AudioDevice::requestedRate(Driver driver, std::optional<int> reportedRate) {
  constexpr int kLowest = 8000;
  constexpr int kHighest = 192000;
  if (driver == Driver::Dummy || !reportedRate || *reportedRate < kLowest || *reportedRate > kHighest) {
    return kFallbackRate;
  }
  return *reportedRate;
}

AudioDevice& AudioDevice::instance() {
  static AudioDevice device;
  return device;
}

AudioDevice::~AudioDevice() {
  // At exit: only if SDL has not been shut down before us.
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) close();
}

bool AudioDevice::open(Driver driver, Log& log) {
  std::lock_guard<std::mutex> serial(openMutex());
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (open_ && driver_ == driver) return true;
  }
  if (isOpen()) {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
  }
  if (driver == Driver::Dummy) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Audio starts SDL's event loop, which would otherwise take over SIGINT and SIGTERM and
    // turn them into a quit event no headless run reads: tests and tools could then not be
    // stopped. The window, which does read that event, starts the loop before any audio, so
    // it keeps its Ctrl-C -> quit.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.warning("audio", std::string("no audio device (SDL audio did not start: ") + SDL_GetError() +
                             "); sounds play unheard");
    return false;
  }
  std::optional<int> reportedRate;
  SDL_AudioSpec native;
  if (driver != Driver::Dummy && SDL_GetDefaultAudioInfo(nullptr, &native, 0) == 0) reportedRate = native.freq;
  if (Mix_OpenAudioDevice(requestedRate(driver, reportedRate), AUDIO_F32SYS, 2, kRequestedBufferFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    log.warning("audio", std::string("no audio device (") + Mix_GetError() + "); sounds play unheard");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  // Channels of SDL2_mixer are not used: every sound is a voice of our mixer.
  Mix_AllocateChannels(0);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    driver_ = driver;
    sampleRate_ = rate;
    bufferFrames_ = kRequestedBufferFrames;
    callbacks_ = 0;
  }
  Mix_HookMusic(&hook, this);
  const char* name = SDL_GetCurrentAudioDriver();
  log.info("audio", "audio device open: driver " + std::string(name != nullptr ? name : "?") + ", " +
                        std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels");
  return true;
}

void AudioDevice::close() {
  std::lock_guard<std::mutex> serial(openMutex());
  if (!isOpen()) return;
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::lock_guard<std::mutex> lock(mutex_);
  open_ = false;
  sampleRate_ = 0;
}

bool AudioDevice::isOpen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return open_;
}

AudioDevice::Driver AudioDevice::driver() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return driver_;
}

std::string AudioDevice::driverName() const {
  if (!isOpen()) return "";
  const char* name = SDL_GetCurrentAudioDriver();
  return name != nullptr ? name : "";
}

int AudioDevice::sampleRate() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sampleRate_;
}

int AudioDevice::bufferFrames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return bufferFrames_;
}

long AudioDevice::callbacks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return callbacks_;
}

void AudioDevice::attach(Mixer* mixer) {
  std::lock_guard<std::mutex> lock(mutex_);
  attached_ = mixer;
}

void AudioDevice::detach(const Mixer* mixer) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (attached_ == mixer) attached_ = nullptr;
}

void AudioDevice::fill(unsigned char* stream, int bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++callbacks_;
  if (attached_ == nullptr || sampleRate_ <= 0) {
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    return;
  }
  // The device was opened for stereo float, which SDL converts from if the card wants other.
  std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
  attached_->mix(out.first(out.size() - out.size() % 2), sampleRate_);
}

}  // namespace engine
