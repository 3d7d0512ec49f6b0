#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/GameProgram.h"

namespace app {
namespace {

using testing::GameRun;
using testing::readFile;
using testing::runGames;
using testing::scratch;

const std::string kScript = std::string(DIMLIGHT_SOURCE_DIR) + "/tests/playthrough/StoryLevelOne.script";

const nlohmann::json* objectAt(const nlohmann::json& state, const std::string& path) {
  for (const nlohmann::json& object : state["objects"]) {
    if (object["path"] == path) return &object;
  }
  return nullptr;
}

const nlohmann::json* componentState(const nlohmann::json& object, const std::string& type) {
  for (const nlohmann::json& component : object["components"]) {
    if (component["type"] == type) return &component["state"];
  }
  return nullptr;
}

// The script's lines that found nothing to do, other than an advertisement that did not come.
std::vector<std::string> missedActions(const std::string& errors) {
  std::vector<std::string> missed;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) {
    const bool aboutTheScript = line.find("[script]") != std::string::npos ||
                                line.find("script actions not played") != std::string::npos;
    if (aboutTheScript && line.find("AdCard") == std::string::npos) missed.push_back(line);
  }
  return missed;
}

// A new player goes from the splash screen through the main menu, story mode and the loading
// screen into level 1, walks the street for the torch and the van key, opens the doors with the open button and gets the
// level-complete screen; five runs leave the same state, to the last byte of the dump.
TEST(Playthrough, StoryLevelOneFromTheSplashToTheLevelCompleteScreenRepeatsExactly) {
  constexpr int kRuns = 5;
  std::vector<std::vector<std::string>> runs;
  std::vector<std::filesystem::path> dumps;
  for (int run = 0; run < kRuns; ++run) {
    dumps.push_back(scratch("story-level-one-" + std::to_string(run) + ".json"));
    runs.push_back({"--headless", "--frames", "3900", "--script", kScript, "--dump", dumps.back().string()});
  }
  const std::vector<GameRun> results = runGames(runs);
  std::vector<std::string> texts;
  for (int run = 0; run < kRuns; ++run) {
    EXPECT_EQ(results[run].exitCode, 0) << results[run].errors;
    EXPECT_EQ(missedActions(results[run].errors), std::vector<std::string>{}) << results[run].errors;
    texts.push_back(readFile(dumps[run]));
    std::filesystem::remove(dumps[run]);
  }
  for (int run = 1; run < kRuns; ++run) EXPECT_EQ(texts[run], texts[0]) << "run " << run << " went another way";

  const nlohmann::json state = nlohmann::json::parse(texts[0], nullptr, false);
  ASSERT_FALSE(state.is_discarded()) << texts[0];
  EXPECT_EQ(state["scene"], "Gameplay");
  const nlohmann::json* game = objectAt(state, "GameManager");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*componentState(*game, "GameManager"))["GameMode"], 2);
  EXPECT_EQ((*componentState(*game, "GameManager"))["SelectedLevel"], 1);
  const nlohmann::json* player = objectAt(state, "FPS Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ((*componentState(*player, "PlayerGameManager"))["grabed"], true);
  EXPECT_EQ((*componentState(*player, "PlayerGameManager"))["objectstoGrab"], 0) << "both found";
  const nlohmann::json* complete = objectAt(state, "Canvas/Level Complete Screen");
  const nlohmann::json* failed = objectAt(state, "Canvas/Level Failed Screen");
  ASSERT_NE(complete, nullptr);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ((*complete)["activeInHierarchy"], true);
  EXPECT_EQ((*failed)["activeInHierarchy"], false);
  EXPECT_EQ(state["timeScale"], 0.0);
  EXPECT_EQ(state["store"]["UnlockLevel"], 2);
}

}  // namespace
}  // namespace app
