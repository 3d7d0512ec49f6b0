#pragma once

#include <optional>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundPlacement.h"
#include "engine/core/System.h"

namespace engine {

class AudioListener;
class AudioSource;
class World;

// The world's sound: one mixer holding every voice the audio players start, and where its
// mix goes. Reached as world.system<engine::Audio>().
//
// Headless (the default) opens the sound card on SDL's dummy driver and moves the mix on by
// each frame's real time, in the frame itself: what sounds, where and how loud is then the
// same on every run and needs no sound card. Speakers (the window) hands the mixer to the
// sound card's thread, which plays it as the card asks.
//
// Each frame (after the behaviours have moved) every spatial player that sounds is placed
// for the listener (AudioListener): its distance, side and whether it is behind (placeSound),
// and whether a wall stands between: a ray from the listener to the player, through the
// layers ray casts see, past triggers, enemies (layer 13) and the player's own object. A wall
// muffles over about a tenth of a second, as it clears.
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

  // The ears spatial sounds are placed for; nothing while no listener is enabled.
  [[nodiscard]] std::optional<ListenerPose> listenerPose() const;
  // Where that player's sound is heard now: its placement for the listener with its
  // current muffling, or the open default when it is not spatial or nobody listens.
  [[nodiscard]] VoicePlacement placementFor(const AudioSource& source) const;
  // Whether a wall stands between the listener and that point (false with no physics).
  [[nodiscard]] bool occluded(const ListenerPose& ears, Vec3 point, const AudioSource& source) const;

  // The stereo frames the last headless frame mixed (left, right interleaved).
  [[nodiscard]] const std::vector<float>& lastMix() const { return scratch_; }

  void frame() override;

  // Engine internals: listeners and players join and leave as they are enabled and disabled.
  void addListener(AudioListener& listener);
  void removeListener(const AudioListener& listener);
  void addSource(AudioSource& source);
  void removeSource(const AudioSource& source);

 private:
  void placeSpatialSources();

  World& world_;
  Mixer mixer_;
  Output output_ = Output::Headless;
  bool deviceOpen_ = false;
  double owedFrames_ = 0.0;
  std::vector<float> scratch_;
  std::vector<AudioListener*> listeners_;  // enabled, the last one heard
  std::vector<AudioSource*> sources_;      // enabled
};

}  // namespace engine
