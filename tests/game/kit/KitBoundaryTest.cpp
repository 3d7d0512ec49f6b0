#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace game {
namespace {

// The kit is the game's lowest layer: it speaks to the rest of the game through its events
// and may include the engine, the standard library and itself, nothing else of game/.
TEST(KitBoundary, TheKitIncludesNothingOfTheGameOutsideItself) {
  const std::filesystem::path kit = std::filesystem::path(DIMLIGHT_SOURCE_DIR) / "game" / "kit";
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> offending;
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kit)) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string header = match[1];
      const bool allowed = header.rfind("engine/", 0) == 0 || header.rfind("game/kit/", 0) == 0;
      if (!allowed) offending.push_back(entry.path().filename().string() + ":" + std::to_string(number) + " " + header);
    }
  }
  EXPECT_GT(files, 0u) << "the kit's folder was not found at " << kit;
  EXPECT_TRUE(offending.empty()) << [&] {
    std::string all;
    for (const auto& at : offending) all += "\n  " + at;
    return "the kit reaches up:" + all;
  }();
}

}  // namespace
}  // namespace game
