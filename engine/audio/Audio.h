#pragma once

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/System.h"

namespace engine {

class World;

// The world's sound: one mixer holding every voice the audio players start, and where its
// mix goes. Reached as world.system<engine::Audio>().
//
// Headless (the default) opens the sound card on SDL's dummy driver and moves the mix on by
// each frame's real time, in the frame itself: what sounds, where and how loud is then the
// same on every run and needs no sound card. Speakers (the window) hands the mixer to the
// sound card's thread, which plays it as the card asks.
//
// Going to the background holds every voice where it is (pauseAll) until the app comes back
// (resumeAll); the platform layer calls both from its lifecycle events. Real time is used
// throughout, so a paused game (time scale 0) keeps its music.
class Audio : public System {
 public:
  enum class Output { Headless, Speakers };

  static constexpr int kHeadlessRate = 44100;

  explicit Audio(World& world);
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // False when the device did not open (said in the log); voices then move on by frames.
  bool useOutput(Output output);
  [[nodiscard]] Output output() const { return output_; }
  // Whether a sound card device (or the dummy one) is open for this world.
  [[nodiscard]] bool deviceOpen() const { return deviceOpen_; }

  [[nodiscard]] Mixer& mixer() { return mixer_; }
  [[nodiscard]] const Mixer& mixer() const { return mixer_; }

  void pauseAll();
  void resumeAll();
  [[nodiscard]] bool pausedAll() const { return mixer_.held(); }

  // Every voice that sounds or waits paused, oldest first.
  [[nodiscard]] std::vector<Voice> voices() const { return mixer_.voices(); }
  // The loudest sample of the last frame's mix (headless), 0 for silence.
  [[nodiscard]] float lastPeak() const { return mixer_.lastPeak(); }

  void frame() override;

 private:
  World& world_;
  Mixer mixer_;
  Output output_ = Output::Headless;
  bool deviceOpen_ = false;
  double owedFrames_ = 0.0;
  std::vector<float> scratch_;
};

}  // namespace engine
