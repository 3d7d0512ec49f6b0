#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <stb/stb_image.h>

namespace {

const std::filesystem::path kGallery = std::filesystem::path(DIMLIGHT_SCREENSHOT_DIR) / "gallery";

// What a picture of a level shows, measured on the view below the HUD's top row: how much of
// it the lights reach and how much it varies.
struct Detail {
  bool loaded = false;
  float litShare = 0.0f;  // pixels brighter than a dim grey
  float spread = 0.0f;    // standard deviation of the luminance, 0..255
};

Detail measure(const std::filesystem::path& file) {
  Detail detail;
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
  if (data == nullptr) return detail;
  detail.loaded = true;
  double sum = 0.0;
  double squares = 0.0;
  int lit = 0;
  int count = 0;
  for (int y = height / 7; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = data + 3 * (static_cast<std::size_t>(y) * width + x);
      const double luminance = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
      sum += luminance;
      squares += luminance * luminance;
      lit += luminance > 16.0;
      ++count;
    }
  }
  stbi_image_free(data);
  const double mean = sum / count;
  detail.litShare = static_cast<float>(lit) / static_cast<float>(count);
  detail.spread = static_cast<float>(std::sqrt(std::max(0.0, squares / count - mean * mean)));
  return detail;
}

class Gallery : public ::testing::TestWithParam<int> {};

// The gallery script plays the level with the completing bot, replays its inputs in the
// window and saves three pictures: each shows the level lit, not a flat or nearly black frame.
TEST_P(Gallery, EachPictureOfTheLevelShowsLitDetail) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const int level = GetParam();
  const std::filesystem::path build = std::filesystem::path(DIMLIGHT_EXECUTABLE).parent_path().parent_path();
  // Under the sanitizers the game's runs skip the leak check at exit: its tracer stops every
  // thread of a long window run and was seen to crash itself once in thirty such runs, failing a
  // game that had ended cleanly. The address and undefined-behaviour checks stay on.
  const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
  const std::string noLeakCheck =
      sanitizerOptions ? "ASAN_OPTIONS='" + std::string(sanitizerOptions) + ":detect_leaks=0' " : "";
  const std::string command = "env -u DISPLAY " + noLeakCheck + "bash " + std::string(DIMLIGHT_SOURCE_DIR) +
                              "/tools/gallery/make_gallery.sh " + build.string() + " " + kGallery.string() + " " +
                              std::to_string(level) + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const char* name : {"start", "route-1", "route-2"}) {
    const std::filesystem::path file = kGallery / ("level-" + std::to_string(level) + "-" + name + ".png");
    const Detail detail = measure(file);
    std::cout << "picture: " << file.string() << ", lit " << detail.litShare * 100.0f << " %, spread " << detail.spread
              << "\n";
    ASSERT_TRUE(detail.loaded) << file;
    EXPECT_GE(detail.litShare, 0.02f) << file << " is nearly all black";
    EXPECT_GE(detail.spread, 4.0f) << file << " is flat";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Gallery, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
