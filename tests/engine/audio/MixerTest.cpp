/*
 * Drives the mixer directly, without a device or a world, so that each expected sample can be
 * worked out by hand. The tests start voices on small clips of known samples, pull blocks of
 * interleaved stereo through mix, then look at the samples and at where the voices stand. Playing
 * time passes only inside mix, so the size and number of the blocks are part of each expected
 * value. A voice that has ended is gone from the mixer, and asking for its id gives an empty
 * optional.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/Mixer.h"

namespace engine::testing {
namespace {

constexpr int kRate = 44100;

std::vector<float> mixFrames(Mixer& mixer, std::size_t frames, int rate = kRate) {
  // Two floats a frame, left then right. The filler 99.0 makes it plain if mix adds to the buffer
  // or skips part of it, since it has to overwrite every sample, even with no voices.
  std::vector<float> out(frames * 2, 99.0f);
  mixer.mix(out, rate);
  return out;
}

struct SumCase {
  std::vector<float> gains;
  float expected;
};

class MixerSum : public ::testing::TestWithParam<SumCase> {};

TEST_P(MixerSum, AddsEveryVoiceIntoBothChannelsAndLimitsTheSum) {
  Mixer mixer;
  const AudioClipPtr clip = steadyClip("steady", 1.0, 0.5f);
  for (float gain : GetParam().gains) mixer.start(clip, gain, false);
  const std::vector<float> out = mixFrames(mixer, 64);
  // ASSERT stops at the first wrong sample, where EXPECT could print 128 failures for one cause.
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], GetParam().expected) << "sample " << i;
  EXPECT_FLOAT_EQ(mixer.lastPeak(), GetParam().expected);
}

// Each voice adds its gain times 0.5: gains 0.5 and 1.0 give 0.25 + 0.5 = 0.75. In the last case
// -2 counts as 0 and 4 as 1, which gives 0 + 0.5.
INSTANTIATE_TEST_SUITE_P(Gains, MixerSum,
                         ::testing::Values(SumCase{{}, 0.0f}, SumCase{{1.0f}, 0.5f}, SumCase{{0.5f, 1.0f}, 0.75f},
                                           // three full voices of 0.5 would be 1.5: held at the limit
                                           SumCase{{1.0f, 1.0f, 1.0f}, 1.0f},
                                           // gains outside 0..1 are kept inside
                                           SumCase{{-2.0f, 4.0f}, 0.5f}),
                         [](const ::testing::TestParamInfo<SumCase>& info) {
                           // Test names must be unique, and two cases have two voices; the index
                           // tells them apart as 2Voices2 and 2Voices4.
                           return std::to_string(info.param.gains.size()) + "Voices" + std::to_string(info.index);
                         });

TEST(Mixer, ResamplesTheClipToTheOutputRateWithLinearSteps) {
  Mixer mixer;
  // Four frames at 22.05 kHz played at 44.1 kHz: every output frame is half a clip frame.
  mixer.start(AudioClip::fromSamples("ramp", 22050, 1, {0.0f, 0.4f, 0.8f, 0.4f}), 1.0f, false);
  const std::vector<float> out = mixFrames(mixer, 10);
  // Output frame 1 stands at clip position 0.5, halfway between 0.0 and 0.4, hence 0.2. Frame 7
  // stands at 3.5, past the last sample, and fades halfway from 0.4 towards silence. Frames 8 and
  // 9 lie beyond the clip.
  const std::vector<float> expected{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(out[2 * i], expected[i], 1e-6) << "frame " << i;
    EXPECT_NEAR(out[2 * i + 1], expected[i], 1e-6) << "frame " << i;
  }
  EXPECT_EQ(mixer.voiceCount(), 0u) << "a voice that does not loop ends with its clip";
}

TEST(Mixer, StereoClipsKeepTheirSides) {
  Mixer mixer;
  mixer.start(AudioClip::fromSamples("sides", kRate, 2, {0.25f, -0.5f, 0.25f, -0.5f}), 1.0f, true);
  // The third frame lies past the two-frame clip, so samples 4 and 5 also show that the loop comes
  // round with left and right still in order.
  const std::vector<float> out = mixFrames(mixer, 3);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], -0.5f);
  EXPECT_FLOAT_EQ(out[4], 0.25f);
  EXPECT_FLOAT_EQ(out[5], -0.5f);
}

TEST(Mixer, VoicesLoopOrEndAtTheirClipsEnd) {
  Mixer mixer;
  const AudioClipPtr clip = steadyClip("tenth", 0.1, 0.5f, kRate);  // 4410 frames
  const VoiceId once = mixer.start(clip, 1.0f, false);
  const VoiceId looping = mixer.start(clip, 1.0f, true);
  // 4000 of the 4410 frames: both voices are still short of their end here, and the next block
  // carries them across it.
  mixFrames(mixer, 4000);
  ASSERT_TRUE(mixer.voice(once).has_value());
  EXPECT_NEAR(mixer.voice(once)->seconds(), 4000.0 / kRate, 1e-9);
  const std::vector<float> out = mixFrames(mixer, 1000);
  EXPECT_FALSE(mixer.voice(once).has_value());
  ASSERT_TRUE(mixer.voice(looping).has_value());
  EXPECT_NEAR(mixer.voice(looping)->seconds(), 590.0 / kRate, 1e-9) << "5000 frames into a 4410-frame loop";
  // Both sound until the first one's end (frame 410 of this block), then only the loop.
  EXPECT_FLOAT_EQ(out[2 * 409], 1.0f);
  EXPECT_FLOAT_EQ(out[2 * 411], 0.5f);
}

TEST(Mixer, PausedVoicesAndAHeldMixKeepTheirPlace) {
  Mixer mixer;
  const AudioClipPtr clip = steadyClip("steady", 1.0, 0.5f, kRate);
  const VoiceId paused = mixer.start(clip, 1.0f, false);
  const VoiceId running = mixer.start(clip, 1.0f, false);
  mixer.setPaused(paused, true);
  EXPECT_FLOAT_EQ(mixFrames(mixer, 100)[0], 0.5f) << "a paused voice adds nothing";
  EXPECT_DOUBLE_EQ(mixer.voice(paused)->position, 0.0);
  // Positions count clip frames. Clip and output share one rate here, so 100 mixed frames move the
  // voice by exactly 100.
  EXPECT_DOUBLE_EQ(mixer.voice(running)->position, 100.0);

  mixer.hold(true);
  EXPECT_FLOAT_EQ(mixFrames(mixer, 100)[0], 0.0f);
  EXPECT_FLOAT_EQ(mixer.lastPeak(), 0.0f);
  EXPECT_DOUBLE_EQ(mixer.voice(running)->position, 100.0) << "nothing moves on while the mix is held";

  mixer.hold(false);
  mixer.setPaused(paused, false);
  // Both voices sound now, 0.5 + 0.5. The paused one goes on from 0 and the other from 100; the
  // held block counted for neither.
  EXPECT_FLOAT_EQ(mixFrames(mixer, 100)[0], 1.0f);
  EXPECT_DOUBLE_EQ(mixer.voice(paused)->position, 100.0);
  EXPECT_DOUBLE_EQ(mixer.voice(running)->position, 200.0);
}

TEST(Mixer, EmptyClipsMakeNoVoiceAndUnknownIdsAreIgnored) {
  Mixer mixer;
  // Id 0 stands for no voice: a missing clip and a clip without frames both give it, even when
  // asked to loop.
  EXPECT_EQ(mixer.start(nullptr, 1.0f, false), 0u);
  EXPECT_EQ(mixer.start(AudioClip::fromSamples("empty", kRate, 1, {}), 1.0f, true), 0u);
  // No voice was ever started, so 42 belongs to none; the calls must neither fail nor create one.
  mixer.stop(42);
  mixer.setPaused(42, true);
  mixer.seek(42, 1.0);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(Mixer, SeekStaysWithinTheClip) {
  Mixer mixer;
  // The last argument is the place to start from, in seconds.
  const VoiceId id = mixer.start(steadyClip("steady", 1.0, 0.5f, kRate), 1.0f, false, 0.25);
  EXPECT_NEAR(mixer.voice(id)->seconds(), 0.25, 1e-9);
  mixer.seek(id, -3.0);
  EXPECT_DOUBLE_EQ(mixer.voice(id)->seconds(), 0.0);
  mixer.seek(id, 0.5);
  EXPECT_NEAR(mixer.voice(id)->seconds(), 0.5, 1e-9);
  mixer.seek(id, 7.0);
  mixFrames(mixer, 1);
  EXPECT_FALSE(mixer.voice(id).has_value()) << "sought past its end, the voice ends at the next mix";
}

}  // namespace
}  // namespace engine::testing
