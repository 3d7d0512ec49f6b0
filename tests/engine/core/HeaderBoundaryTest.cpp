#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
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

// The headers a header brings into its includer, its own project includes followed to the end:
// every include line met, as written, with the header that has it.
struct ReachedInclude {
  std::string header;
  std::string included;
};

std::vector<ReachedInclude> includesReachedFrom(const std::filesystem::path& root, const std::string& header) {
  const std::regex include(R"re(^\s*#\s*include\s*([<"][^>"]+[>"]))re");
  std::vector<ReachedInclude> reached;
  std::set<std::string> seen{header};
  std::vector<std::string> pending{header};
  while (!pending.empty()) {
    const std::string current = pending.back();
    pending.pop_back();
    std::ifstream in(root / current);
    EXPECT_TRUE(in.good()) << "cannot read " << current;
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, match, include)) continue;
      const std::string included = match[1].str();
      reached.push_back({current, included});
      const std::string name = included.substr(1, included.size() - 2);
      if (included.front() == '"' && std::filesystem::exists(root / name) && seen.insert(name).second) {
        pending.push_back(name);
      }
    }
  }
  return reached;
}

// Nearly every source includes the world and the component base: whatever they bring is parsed
// by every one of those sources, and a change to it rebuilds them all. GLM comes with the
// objects' transforms and the file system header with the scene list; a source that needs one
// includes it itself.
TEST(HeaderBoundary, TheWorldAndTheComponentBaseBringNeitherGlmNorTheFileSystemNorJson) {
  const std::filesystem::path root(DIMLIGHT_SOURCE_DIR);
  const std::regex heavy(R"re(^<(glm/.*|filesystem)>$|^[<"]nlohmann/)re");
  for (const char* header : {"engine/core/World.h", "engine/core/Component.h"}) {
    SCOPED_TRACE(header);
    const std::vector<ReachedInclude> reached = includesReachedFrom(root, header);
    EXPECT_FALSE(reached.empty()) << "no includes found: is the header still there?";
    for (const ReachedInclude& at : reached) {
      EXPECT_FALSE(std::regex_search(at.included, heavy)) << at.header << " includes " << at.included;
    }
  }
}

}  // namespace
}  // namespace engine
