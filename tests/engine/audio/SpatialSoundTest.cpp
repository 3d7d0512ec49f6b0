#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundPlacement.h"
#include "engine/physics/BoxCollider.h"

namespace engine::testing {
namespace {

constexpr int kRate = 44100;
constexpr float kTau = 6.28318530718f;

// A 4 kHz tone: bright enough that a muffled copy is plainly duller.
AudioClipPtr brightTone(double seconds = 2.0) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(kTau * 4000.0f * i / kRate);
  return AudioClip::fromSamples("bright", kRate, 1, std::move(samples));
}

struct Ears {
  float left = 0.0f;   // RMS of each channel over the last frame's mix
  float right = 0.0f;
};

Ears rms(const std::vector<float>& stereo) {
  double left = 0.0;
  double right = 0.0;
  const std::size_t frames = stereo.size() / 2;
  for (std::size_t i = 0; i < frames; ++i) {
    left += stereo[2 * i] * stereo[2 * i];
    right += stereo[2 * i + 1] * stereo[2 * i + 1];
  }
  return frames == 0 ? Ears{} : Ears{static_cast<float>(std::sqrt(left / frames)),
                                     static_cast<float>(std::sqrt(right / frames))};
}

// The listener stands at the origin facing -z (right is +x); one looping spatial source at
// `at`, and a wall 1.5 m in front of the listener when asked. What the ears hear after a
// few frames, read straight from the headless mix.
Ears heardFrom(Vec3 at, bool wall = false) {
  AudioWorld audio;
  audio.world->createObject("Listener").addComponent<AudioListener>();
  if (wall) {
    Object& block = audio.world->createObject("Wall");
    block.transform().setLocalPosition({0.0f, 0.0f, -1.5f});
    block.addComponent<BoxCollider>().size = Vec3{6.0f, 3.0f, 0.2f};
  }
  AudioSource& source = audio.player("Source");
  source.transform().setLocalPosition(at);
  source.setSpatial(true);
  source.setLoop(true);
  source.setClip(brightTone());
  source.play();
  audio.frames(20);
  return rms(audio.audio().lastMix());
}

struct PanCase {
  const char* name;
  Vec3 at;
  bool wall;
  // Compared with the same source 3 m straight ahead in the open.
  bool (*holds)(Ears heard, Ears ahead);
};

const PanCase kPanCases[] = {
    {"RightIsLouderOnTheRight", {3, 0, 0}, false,
     [](Ears h, Ears) { return h.right > 3.0f * h.left && h.left > 0.0f; }},
    {"LeftIsLouderOnTheLeft", {-3, 0, 0}, false, [](Ears h, Ears) { return h.left > 3.0f * h.right; }},
    // The far ear loses a quarter to the level alone; the head's shadow dulls the bright tone
    // further.
    {"TheFarEarHearsItDuller", {3, 0, 0}, false, [](Ears h, Ears) { return h.left < 0.18f * h.right; }},
    {"TheFarEarHearsItDullerOnTheLeftToo", {-3, 0, 0}, false, [](Ears h, Ears) { return h.right < 0.18f * h.left; }},
    {"AheadIsCentred", {0, 0, -3}, false, [](Ears h, Ears) { return std::abs(h.left - h.right) < 1e-4f; }},
    {"BehindIsCentredAndAttenuated", {0, 0, 3}, false,
     [](Ears h, Ears a) { return std::abs(h.left - h.right) < 1e-4f && h.left < 0.75f * a.left; }},
    {"FartherIsQuieter", {0, 0, -12}, false, [](Ears h, Ears a) { return h.left < 0.4f * a.left && h.left > 0.0f; }},
    {"BeyondItsRangeIsSilent", {0, 0, -40}, false, [](Ears h, Ears) { return h.left == 0.0f && h.right == 0.0f; }},
    // The wall takes away more than its loudness loss alone would: the tone is low-passed.
    {"AWallMuffles", {0, 0, -3}, true, [](Ears h, Ears a) { return h.left < 0.2f * a.left && h.left > 0.0f; }},
    {"AWallBesideTheLineDoesNot", {3, 0, 0}, true, [](Ears h, Ears a) { return std::abs(h.right - a.left) < 1e-4f; }},
};

TEST(SpatialSound, PanningTable) {
  const Ears ahead = heardFrom({0, 0, -3});
  ASSERT_GT(ahead.left, 0.05f);
  for (const PanCase& c : kPanCases) {
    const Ears heard = heardFrom(c.at, c.wall);
    EXPECT_TRUE(c.holds(heard, ahead)) << c.name << ": left " << heard.left << ", right " << heard.right
                                       << " (ahead: " << ahead.left << ")";
  }
}

TEST(SpatialSound, TheListenersTurnMovesTheSoundToTheOtherEar) {
  AudioWorld audio;
  Object& ears = audio.world->createObject("Listener");
  ears.addComponent<AudioListener>();
  AudioSource& source = audio.player("Source");
  source.transform().setLocalPosition({3, 0, 0});
  source.setSpatial(true);
  source.setLoop(true);
  source.setClip(brightTone());
  source.play();
  audio.frames(3);
  const Ears facingAhead = rms(audio.audio().lastMix());
  ears.transform().setLocalEulerAngles({0, 180, 0});  // now the source is on the left
  audio.frames(3);
  const Ears turned = rms(audio.audio().lastMix());
  EXPECT_GT(facingAhead.right, 3.0f * facingAhead.left);
  EXPECT_GT(turned.left, 3.0f * turned.right);
}

// A body's object stands on the ground (its feet), where a navigation mesh may leave it a few
// centimetres inside the floor: the floor then lies across the line to the listener. Heard
// from its center (the mouth above the feet) the sound is clear, and placed up there.
TEST(SpatialSound, ASourceHeardFromItsCenterAboveTheFloorIsNotMuffledByIt) {
  struct Case {
    const char* what;
    Vec3 center;
    bool muffled;
  };
  const Case cases[] = {
      {"heard from its feet, sunk into the floor", {0.0f, 0.0f, 0.0f}, true},
      {"heard from its mouth", {0.0f, 1.5f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioWorld audio;
    Object& ears = audio.world->createObject("Listener");
    ears.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
    ears.addComponent<AudioListener>();
    Object& floor = audio.world->createObject("Floor");
    floor.transform().setLocalPosition({0.0f, -0.25f, 0.0f});
    floor.addComponent<BoxCollider>().size = Vec3{60.0f, 0.5f, 60.0f};
    AudioSource& source = audio.player("Zombie");
    source.transform().setLocalPosition({6.0f, -0.05f, -10.0f});
    source.setCenter(c.center);
    source.setSpatial(true);
    source.setLoop(true);
    source.setClip(brightTone());
    source.play();
    audio.frames(20);
    EXPECT_EQ(source.occlusion() > 0.5f, c.muffled) << source.occlusion();
    EXPECT_NEAR(source.soundPosition().y, -0.05f + c.center.y, 1e-5f);
    const Ears heard = rms(audio.audio().lastMix());
    EXPECT_GT(heard.right, heard.left) << "ahead on the right";
  }
}

TEST(SpatialSound, WithoutAListenerOrWhenNotSpatialItPlaysAsItIs) {
  AudioWorld audio;
  AudioSource& source = audio.player("Source");
  source.transform().setLocalPosition({5, 0, 0});
  source.setSpatial(true);
  source.setLoop(true);
  source.setClip(steadyClip("steady", 2.0, 0.5f));
  source.play();
  audio.frames(2);
  EXPECT_FLOAT_EQ(audio.audio().lastMix()[0], 0.5f);
  EXPECT_FLOAT_EQ(audio.audio().lastMix()[1], 0.5f);

  audio.world->createObject("Listener").addComponent<AudioListener>();
  source.setSpatial(false);
  audio.frames(2);
  EXPECT_FLOAT_EQ(audio.audio().lastMix()[0], 0.5f) << "a player not placed in the world ignores the listener";
}

TEST(Mixer, APlacementGlidesAcrossOneBufferAndThenHolds) {
  Mixer mixer;
  const VoiceId id = mixer.start(steadyClip("steady", 1.0, 0.5f, kRate), 1.0f, true);
  mixer.setPlacement(id, VoicePlacement{1.0f, 0.5f, 0.0f});
  std::vector<float> out(200 * 2);
  mixer.mix(out, kRate);
  EXPECT_FLOAT_EQ(out[0], 0.5f) << "placed before its first mix, it starts there";
  EXPECT_FLOAT_EQ(out[1], 0.25f);
  mixer.setPlacement(id, VoicePlacement{0.0f, 0.5f, 0.0f});
  mixer.mix(out, kRate);
  EXPECT_NEAR(out[2 * 99], 0.25f, 0.01f) << "halfway across the buffer, halfway there";
  EXPECT_NEAR(out[2 * 199], 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(out[2 * 199 + 1], 0.25f);
  mixer.mix(out, kRate);
  EXPECT_NEAR(out[0], 0.0f, 1e-6f);
}

TEST(Mixer, ALowPassDullsAToneButKeepsASteadyLevel) {
  Mixer mixer;
  const VoiceId tone = mixer.start(brightTone(), 1.0f, true);
  std::vector<float> out(4096 * 2);
  mixer.mix(out, kRate);
  const float open = rms(out).left;
  mixer.setPlacement(tone, VoicePlacement{1.0f, 1.0f, 600.0f});
  mixer.mix(out, kRate);
  mixer.mix(out, kRate);
  EXPECT_LT(rms(out).left, 0.25f * open);

  Mixer steady;
  const VoiceId level = steady.start(steadyClip("steady", 1.0, 0.5f, kRate), 1.0f, true);
  steady.setPlacement(level, VoicePlacement{1.0f, 1.0f, 600.0f});
  steady.mix(out, kRate);
  EXPECT_NEAR(out[out.size() - 2], 0.5f, 1e-3f) << "what does not change passes a low-pass whole";
}

TEST(SoundPlacement, DistanceFallsOffAndEndsAtTheRange) {
  const SoundRange range{1.0f, 30.0f};
  EXPECT_FLOAT_EQ(distanceGain(range, 0.5f), 1.0f);
  EXPECT_FLOAT_EQ(distanceGain(range, 2.0f), 0.5f);
  EXPECT_FLOAT_EQ(distanceGain(range, 4.0f), 0.25f);
  EXPECT_GT(distanceGain(range, 29.0f), 0.0f);
  EXPECT_FLOAT_EQ(distanceGain(range, 30.0f), 0.0f);
  EXPECT_FLOAT_EQ(distanceGain(range, std::nanf("")), 0.0f);
  // A sound at the ears is centred, not thrown to one side.
  const VoicePlacement inside = placeSound(ListenerPose{}, Vec3{0.0f}, range, 0.0f);
  EXPECT_FLOAT_EQ(inside.left, inside.right);
}

}  // namespace
}  // namespace engine::testing
