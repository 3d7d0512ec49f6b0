#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The core holds the input (World owns an Input); the input and its devices never include
// the core back, so the two folders do not depend on each other both ways.
TEST(InputBoundary, TheInputAndItsDevicesIncludeNothingOfTheCore) {
  const std::filesystem::path input = std::filesystem::path(DIMLIGHT_SOURCE_DIR) / "engine" / "input";
  std::vector<std::string> offending;
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(input)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.find("#include \"engine/core/") != std::string::npos) {
        offending.push_back(entry.path().filename().string() + ":" + std::to_string(number));
      }
    }
  }
  EXPECT_GT(files, 0u) << "the input's folder was not found at " << input;
  EXPECT_TRUE(offending.empty()) << "the input reaches into the core at " << ::testing::PrintToString(offending);
}

}  // namespace
}  // namespace engine
