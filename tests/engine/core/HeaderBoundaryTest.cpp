#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The JSON library is heavy and only the sources that parse or write JSON need it: a header
// that includes it puts it in front of every file that includes that header.
TEST(HeaderBoundary, NoHeaderOfTheGameOrTheEngineIncludesTheJsonLibrary) {
  const std::filesystem::path root(DIMLIGHT_SOURCE_DIR);
  const std::regex include(R"re(^\s*#\s*include\s*[<"]nlohmann/)re");
  std::vector<std::string> offending;
  std::size_t headers = 0;
  for (const char* folder : {"engine", "game", "app"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
      ++headers;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        if (std::regex_search(line, include)) {
          offending.push_back(std::filesystem::relative(entry.path(), root).string() + ":" + std::to_string(number));
        }
      }
    }
  }
  EXPECT_GT(headers, 0u) << "no headers found under " << root;
  EXPECT_TRUE(offending.empty()) << [&] {
    std::string all;
    for (const auto& at : offending) all += "\n  " + at;
    return "headers including nlohmann:" + all;
  }();
}

}  // namespace
}  // namespace engine
