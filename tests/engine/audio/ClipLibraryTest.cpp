/*
 * Checks how sounds are found by name, decoded from WAV bytes and attached through a scene file.
 * The folder that sounds come from is set through a static call, so it outlasts a single test: the
 * fixture points it at the test assets before each body and sets it back to an empty path
 * afterwards. The two plain tests do without the fixture, one by handing bytes straight to
 * decodeWav, the other by clearing the folder itself. Failures are judged by the text left in the
 * error string, so its wording is part of what is tested.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "AudioTestSupport.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Scenes.h"

namespace engine::testing {
namespace {

class ClipLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { ClipLibrary::setFolder(fixturePath("assets/sounds")); }
  void TearDown() override { ClipLibrary::setFolder(std::filesystem::path()); }
};

TEST_F(ClipLibraryTest, ReadsSixteenBitMonoAsIs) {
  std::string error;
  const AudioClipPtr clip = ClipLibrary::load("ramp", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "ramp");
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frames(), 441);
  EXPECT_NEAR(clip->seconds(), 0.02, 1e-9);
  // The ramp starts at -0.5 and climbs by 1/441 a frame: sample 220 is -0.5 + 220/441, about
  // -0.001, and the last one, 440, about 0.498. The tolerance of 1e-4 is wider than one 16-bit
  // step, 1/32768 or about 3e-5.
  for (int i : {0, 100, 220, 440}) {
    EXPECT_NEAR(clip->samples()[static_cast<std::size_t>(i)], -0.5 + i / 441.0, 1e-4) << "sample " << i;
  }
  // This compares pointers, so a second clip with equal samples would fail.
  EXPECT_EQ(ClipLibrary::load("ramp", error), clip) << "a sound is read once and shared";
}

TEST_F(ClipLibraryTest, ReadsEightBitStereoKeepingBothSides) {
  std::string error;
  const AudioClipPtr clip = ClipLibrary::load("stereo8", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frames(), 4);
  EXPECT_EQ(clip->sampleRate(), 11025);
  // Samples are interleaved: index 0 is the left side of the first frame and index 1 its right.
  // One 8-bit step is 1/128, about 0.008, hence the wide tolerance.
  EXPECT_NEAR(clip->samples()[0], 1.0f, 0.01f);
  EXPECT_NEAR(clip->samples()[1], 0.0f, 0.01f);
}

TEST_F(ClipLibraryTest, SaysWhyASoundCannotBeHad) {
  // The third name leads back to the very ramp file that loads under its plain name, so it is
  // refused for holding a path and not for a missing file.
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"no_such_sound", "no such sound file"},
      {"broken", "is not a WAV file"},
      {"../sounds/ramp", "is not a sound name"},
      {"", "is not a sound name"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ClipLibrary::load(c.name, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

// A WAV cut off part way (a copy that did not finish) is refused with one line, not played
// short; a whole one read from the same bytes is fine.
TEST(ClipLibrary, RefusesAWavWhoseSoundDataIsCutShort) {
  std::ifstream in(fixturePath("assets/sounds/ramp.wav"), std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Guards the substr below: the size is unsigned, so taking 100 from a shorter file would wrap
  // round. It also stops here if the file could not be opened, which leaves the string empty.
  ASSERT_GT(whole.size(), 200u);
  std::string error;
  EXPECT_TRUE(ClipLibrary::decodeWav(whole, "ramp.wav", "ramp", error)) << error;
  EXPECT_FALSE(ClipLibrary::decodeWav(whole.substr(0, whole.size() - 100), "ramp.wav", "ramp", error));
  // 441 mono frames of 2 bytes make 882; with the last 100 bytes gone, 782 are left. The numbers
  // hold only while the sound data is the last thing in the file.
  EXPECT_NE(error.find("ramp.wav is cut short: its sound data should be 882 bytes, 782 are there"), std::string::npos)
      << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(ClipLibraryTest, ASceneFileNamesItsPlayersSounds) {
  std::string error;
  auto list = SceneList::load(fixturePath("assets/scenes/scenes.json"), error);
  ASSERT_TRUE(list) << error;
  AudioWorld game(*list);
  ASSERT_TRUE(game.world->scenes().load("Speaker")) << game.world->scenes().lastError();
  auto* radio = game.world->find("Radio")->getComponent<AudioSource>();
  ASSERT_NE(radio, nullptr);
  ASSERT_TRUE(radio->clip());
  EXPECT_EQ(radio->clip()->name(), "ramp");
  EXPECT_TRUE(radio->isPlaying()) << "played on awake";
  EXPECT_TRUE(radio->loop());
  EXPECT_FLOAT_EQ(radio->volume(), 1.0f) << "the file's 3 is kept within 0..1";
  auto* quiet = game.world->find("Quiet")->getComponent<AudioSource>();
  EXPECT_FALSE(quiet->clip());
  EXPECT_FALSE(quiet->isPlaying());

  EXPECT_FALSE(game.world->scenes().load("Missing"));
  const std::string refused = game.world->scenes().lastError();
  EXPECT_NE(refused.find("no_such_sound"), std::string::npos) << refused;
  EXPECT_NE(refused.find("clip"), std::string::npos) << refused;
  // A refused load leaves the scene that was playing active.
  EXPECT_EQ(game.world->scenes().activeScene(), "Speaker");
}

TEST(ClipLibrary, WithNoFolderSetItFindsTheGamesSoundsFromTheProgramsPlace) {
  ClipLibrary::setFolder({});
  const std::filesystem::path found = ClipLibrary::folder();
  EXPECT_EQ(found.filename(), "sounds");
  EXPECT_EQ(found.parent_path().filename(), "assets");
  std::string error;
  const AudioClipPtr music = ClipLibrary::load("menu_music", error);
  ASSERT_TRUE(music) << error;
  EXPECT_GE(music->seconds(), 20.0) << "a music loop of 20 s or more";
}

}  // namespace
}  // namespace engine::testing
