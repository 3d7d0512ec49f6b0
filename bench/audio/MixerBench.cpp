#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundPlacement.h"

namespace {

constexpr int kOutputRate = 44100;  // what the device asks for
constexpr int kBufferFrames = 1024;  // frames of one callback
constexpr double kBufferSeconds = static_cast<double>(kBufferFrames) / kOutputRate;

// The game's own effects, read from assets/sounds (steady tones when the folder is not found).
std::vector<engine::AudioClipPtr> effects() {
  std::vector<engine::AudioClipPtr> clips;
  for (const char* name : {"thunder", "door_open", "grab", "jump_scare", "suspense", "typewriter", "damage",
                           "level_failed"}) {
    std::string error;
    if (engine::AudioClipPtr clip = engine::ClipLibrary::load(name, error)) clips.push_back(clip);
  }
  if (clips.empty()) {
    clips.push_back(engine::AudioClip::fromSamples("steady", 22050, 1, std::vector<float>(22050 * 3, 0.01f)));
  }
  return clips;
}

// One audio callback's work with this many effects sounding at once, each at its own place in
// its clip: every voice resampled from 22.05 kHz and summed into a stereo buffer. The
// "callback_share" counter is the callback's time over the buffer's own duration; the goal
// is at most 0.10 with 32 voices. The second argument places the voices in the world: each
// is panned, every other one behind a wall (low-passed), and each moves a little before every
// buffer, so its gains glide across the whole buffer as a walking listener's do.
void BM_AudioCallback(benchmark::State& state) {
  const std::vector<engine::AudioClipPtr> clips = effects();
  engine::Mixer mixer;
  const auto voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    const engine::AudioClipPtr& clip = clips[static_cast<std::size_t>(i) % clips.size()];
    // Looping keeps all of them sounding for the whole run; the work per voice is the same.
    mixer.start(clip, 0.5f, true, clip->seconds() * (i % 7) / 7.0);
  }
  const bool placed = state.range(1) != 0;
  const std::vector<engine::Voice> started = mixer.voices();
  std::vector<float> buffer(kBufferFrames * 2);
  float walk = 0.0f;
  const auto began = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (placed) {
      // What the audio system does each frame for every spatial player.
      walk += 0.01f;
      for (std::size_t i = 0; i < started.size(); ++i) {
        const float angle = static_cast<float>(i) * 0.7f + walk;
        const engine::Vec3 at{6.0f * std::cos(angle), 0.0f, 6.0f * std::sin(angle)};
        mixer.setPlacement(started[i].id, engine::placeSound(engine::ListenerPose{}, at, engine::SoundRange{},
                                                             i % 2 == 0 ? 1.0f : 0.0f));
      }
    }
    mixer.mix(buffer, kOutputRate);
    benchmark::DoNotOptimize(buffer.data());
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - began;
  state.counters["voices"] = static_cast<double>(mixer.voiceCount());
  state.counters["callback_share"] = spent.count() / (static_cast<double>(state.iterations()) * kBufferSeconds);
}
BENCHMARK(BM_AudioCallback)
    ->ArgNames({"voices", "placed"})
    ->ArgsProduct({{1, 8, 32, 64}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
