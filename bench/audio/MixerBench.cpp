#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"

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
// is at most 0.10 with 32 effects.
void BM_AudioCallback(benchmark::State& state) {
  const std::vector<engine::AudioClipPtr> clips = effects();
  engine::Mixer mixer;
  const auto voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    const engine::AudioClipPtr& clip = clips[static_cast<std::size_t>(i) % clips.size()];
    // Looping keeps all of them sounding for the whole run; the work per voice is the same.
    mixer.start(clip, 0.5f, true, clip->seconds() * (i % 7) / 7.0);
  }
  std::vector<float> buffer(kBufferFrames * 2);
  const auto began = std::chrono::steady_clock::now();
  for (auto _ : state) {
    mixer.mix(buffer, kOutputRate);
    benchmark::DoNotOptimize(buffer.data());
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - began;
  state.counters["voices"] = static_cast<double>(mixer.voiceCount());
  state.counters["callback_share"] = spent.count() / (static_cast<double>(state.iterations()) * kBufferSeconds);
}
BENCHMARK(BM_AudioCallback)->Arg(1)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
