/*
 * Tests the device that passes a mix to SDL, and the pausing of all sound in a world. Building an
 * AudioWorld opens the device, which is then reached through AudioDevice::instance(). Two clocks
 * are at work: the dummy driver calls back on its own thread in real time, while game.frames moves
 * the world's sounds on by a set number of steps. Exact positions and peaks are therefore checked
 * against frames only, and the callbacks just for having come at all.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioDevice.h"

namespace engine::testing {
namespace {

TEST(AudioDevice, AHeadlessWorldSoundsThroughSdlsDummyDriver) {
  AudioWorld game;
  EXPECT_TRUE(game.audio().deviceOpen());
  EXPECT_EQ(game.audio().output(), Audio::Output::Headless);
  AudioDevice& device = AudioDevice::instance();
  ASSERT_TRUE(device.isOpen());
  EXPECT_EQ(device.driverName(), "dummy");
  EXPECT_GT(device.sampleRate(), 0);
  // The dummy driver runs the callback on its own thread, on the wall clock.
  const long before = device.callbacks();
  // Waits at most 100 times 10 ms, one second, and leaves as soon as a callback has come, so a
  // slow machine gets time without every run paying for it.
  for (int wait = 0; wait < 100 && device.callbacks() == before; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GT(device.callbacks(), before);
}

// A phone's card runs at 48 kHz: the mix is made at that rate, not resampled by the system.
// What no card runs at, and the dummy driver, get 44.1 kHz.
TEST(AudioDevice, OpensAtTheRateTheDeviceReportsAsItsOwn) {
  using Driver = AudioDevice::Driver;
  struct Case {
    Driver driver;
    std::optional<int> reported;
    int requested;
  };
  // The rows pin the lower bound exactly, 8000 accepted and 7999 not, but the upper one only
  // loosely: 96000 passes and 384000 does not. No report at all and a report of 0 end alike, and
  // the dummy driver's row shows that even a usable 48000 is passed over.
  const Case cases[] = {
      {Driver::System, 48000, 48000},   {Driver::System, 96000, 96000},  {Driver::System, 8000, 8000},
      {Driver::System, std::nullopt, 44100}, {Driver::System, 0, 44100}, {Driver::System, -48000, 44100},
      {Driver::System, 7999, 44100},    {Driver::System, 384000, 44100}, {Driver::Dummy, 48000, 44100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported ? std::to_string(*c.reported) : "nothing");
    EXPECT_EQ(AudioDevice::requestedRate(c.driver, c.reported), c.requested);
  }
  AudioWorld game;
  ASSERT_TRUE(game.audio().deviceOpen());
  EXPECT_EQ(AudioDevice::instance().sampleRate(), AudioDevice::kFallbackRate) << "a headless run mixes alike";
}

// ctest and timeout stop a hanging test with SIGTERM (and people with Ctrl-C): a headless run
// must leave both to end the program, not to SDL's quit event that nobody reads.
TEST(AudioDevice, AHeadlessDeviceLeavesTheStopSignalsToTheProgram) {
  AudioWorld game;
  ASSERT_TRUE(game.audio().deviceOpen());
  for (const int signal : {SIGTERM, SIGINT}) {
    // With a null new action, sigaction changes nothing and only fills in the handler now in
    // place.
    struct sigaction current {};
    ASSERT_EQ(sigaction(signal, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_DFL) << "signal " << signal << " was taken over";
  }
}

TEST(AudioDevice, TheCallbackPlaysTheAttachedMixAndSilenceWithout) {
  AudioWorld game;
  ASSERT_TRUE(game.audio().deviceOpen()) << "the world's audio opens the device";
  AudioDevice& device = AudioDevice::instance();
  ASSERT_TRUE(device.isOpen());
  Mixer mixer;
  mixer.start(steadyClip("steady", 5.0, 0.5f), 1.0f, true);
  // The filler 9.0 lies outside anything the limited mix can give, so a sample that fill leaves
  // untouched shows up.
  std::vector<float> stream(512, 9.0f);
  auto* bytes = reinterpret_cast<unsigned char*>(stream.data());
  // The length is given in bytes, as in an SDL callback: 512 floats of 4 bytes are 2048.
  const int size = static_cast<int>(stream.size() * sizeof(float));
  // The device is given the address of a local mixer, so it must be detached before this test
  // returns.
  device.attach(&mixer);
  device.fill(bytes, size);
  device.detach(&mixer);
  EXPECT_FLOAT_EQ(stream[0], 0.5f);
  EXPECT_FLOAT_EQ(stream[511], 0.5f);
  device.fill(bytes, size);
  EXPECT_FLOAT_EQ(stream[0], 0.0f) << "once let go, the mixer is not played";
  EXPECT_FLOAT_EQ(stream[511], 0.0f);
}

TEST(AudioDevice, GoingToTheBackgroundHoldsEveryVoiceAndComingBackGoesOn) {
  AudioWorld game;
  AudioSource& music = game.player("Music");
  AudioSource& effects = game.player("Effects");
  music.setClip(steadyClip("music", 5.0, 0.5f));
  music.setLoop(true);
  music.play();
  effects.playOneShot(steadyClip("door", 2.0, 0.25f));
  game.frames(30);
  EXPECT_NEAR(game.audio().lastPeak(), 0.75f, 1e-5);

  game.audio().pauseAll();
  game.frames(60);
  EXPECT_TRUE(game.audio().pausedAll());
  EXPECT_FLOAT_EQ(game.audio().lastPeak(), 0.0f);
  // 30 frames played before the pause make 0.5 s. Had the 60 paused frames counted, the time would
  // be 1.5 s.
  EXPECT_NEAR(music.time(), 0.5f, 0.002f);
  EXPECT_NEAR(effects.voices()[0].seconds, 0.5, 0.002);

  game.audio().resumeAll();
  game.frames(30);
  EXPECT_NEAR(music.time(), 1.0f, 0.002f);
  // Both sounds are back, 0.5 + 0.25. The one-shot lasts 2 s and has used only 1 s by now, so it
  // still adds its part.
  EXPECT_NEAR(game.audio().lastPeak(), 0.75f, 1e-5);
}

TEST(AudioDevice, TheSameRunSoundsTheSameEveryTime) {
  auto run = [] {
    AudioWorld game;
    AudioSource& player = game.player();
    player.setClip(steadyClip("music", 5.0, 0.5f));
    player.play();
    // A tick of 0.1 s is 6 frames, shorter than the 9 between two starts, so ticks run out during
    // the run. The last one starts after the final step.
    for (int i = 0; i < 7; ++i) {
      game.frames(9);
      player.playOneShot(steadyClip("tick", 0.1, 0.1f));
    }
    // The pair is compared exactly, with no tolerance, so the smallest drift in time between two
    // runs fails.
    return std::pair{player.time(), player.voices().size()};
  };
  EXPECT_EQ(run(), run()) << "positions move on by frames, not by the wall clock";
}

}  // namespace
}  // namespace engine::testing
