#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app::testing {

// What one run of the game program left behind.
struct GameRun {
  int exitCode = -1;
  std::string output;  // what the program wrote to standard output
  std::string errors;  // and to standard error
};

[[nodiscard]] std::string readFile(const std::filesystem::path& path);
// A file name of this test process's own in the temporary folder.
[[nodiscard]] std::filesystem::path scratch(const std::string& name);

// Runs the game program with these arguments, its output captured.
GameRun runGame(std::vector<std::string> arguments);
// Runs it once for each list of arguments, all at the same time; the runs in that order.
std::vector<GameRun> runGames(std::vector<std::vector<std::string>> runs);

}  // namespace app::testing
