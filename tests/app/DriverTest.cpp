#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace app {
namespace {

struct GameRun {
  int exitCode = -1;
  std::string output;  // what the program wrote to standard output
  std::string errors;  // and to standard error
};

std::string readFile(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  std::stringstream text;
  text << stream.rdbuf();
  return text.str();
}

std::filesystem::path scratch(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) / ("dimlight-driver-" + std::to_string(::getpid()) + "-" + name);
}

// Runs the game program with these arguments, its output captured.
GameRun runGame(std::vector<std::string> arguments) {
  const std::filesystem::path outputFile = scratch("stdout.txt");
  const std::filesystem::path errorFile = scratch("stderr.txt");
  arguments.insert(arguments.begin(), DIMLIGHT_EXECUTABLE);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  GameRun run;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.output = readFile(outputFile);
  run.errors = readFile(errorFile);
  std::filesystem::remove(outputFile);
  std::filesystem::remove(errorFile);
  return run;
}

const std::string kBrokenAssets = std::string(DIMLIGHT_SOURCE_DIR) + "/tests/app/fixtures/broken";

TEST(HeadlessDriver, ADanglingReferenceIsOneClearErrorAndAFailingExit) {
  const GameRun run = runGame({"--headless", "--assets", kBrokenAssets, "--scene", "Dangling", "--frames", "10"});
  EXPECT_EQ(run.exitCode, 2);
  for (const char* mention : {"Dangling.json", "/objects/1/components/0/fields/onTrigger/0", "object \"Opener\"",
                              "component StartTrigger", "field onTrigger", "missing id \"lever\""}) {
    EXPECT_NE(run.errors.find(mention), std::string::npos) << mention << " not in:\n" << run.errors;
  }
  const std::size_t first = run.errors.find("missing id");
  EXPECT_EQ(run.errors.find("missing id", first + 1), std::string::npos) << "said more than once:\n" << run.errors;
}

TEST(HeadlessDriver, UnknownScenesMissingAssetsAndBadScriptsFail) {
  EXPECT_EQ(runGame({"--headless", "--assets", kBrokenAssets, "--scene", "Nowhere", "--frames", "1"}).exitCode, 2);
  EXPECT_EQ(runGame({"--headless", "--assets", "/nonexistent", "--frames", "1"}).exitCode, 2);
  const std::filesystem::path script = scratch("bad.script");
  std::ofstream(script) << "wait 1\nfly away\n";
  const GameRun run = runGame({"--headless", "--assets", kBrokenAssets, "--script", script.string(), "--frames", "1"});
  std::filesystem::remove(script);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.errors.find("bad.script:2: unknown action \"fly\""), std::string::npos) << run.errors;
}

TEST(HeadlessDriver, HelpDocumentsTheOptionsAndTheScriptFormat) {
  const GameRun run = runGame({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* mention : {"--headless", "--scene", "--frames", "--level", "--mode", "--dt", "--seed", "--dump",
                              "--script", "wait SECONDS", "press NAME", "hold NAME", "release NAME", "axis NAME VALUE",
                              "pointer X Y", "click PATH", "--local-ads", "Exit status"}) {
    EXPECT_NE(run.output.find(mention), std::string::npos) << mention;
  }
}

nlohmann::json dumpOfLevelRun(int level, int frames, const std::string& name) {
  const std::filesystem::path dump = scratch(name + ".json");
  const GameRun run = runGame({"--headless", "--scene", "Gameplay", "--level", std::to_string(level), "--mode", "2",
                           "--frames", std::to_string(frames), "--seed", "11", "--dump", dump.string()});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  nlohmann::json state = nlohmann::json::parse(readFile(dump), nullptr, false);
  std::filesystem::remove(dump);
  return state;
}

const nlohmann::json* objectNamed(const nlohmann::json& state, const std::string& name) {
  for (const nlohmann::json& object : state["objects"]) {
    if (object["name"] == name) return &object;
  }
  return nullptr;
}

// A script clicks one button by its path and presses the pointer on another; the dump shows
// what each click changed.
TEST(HeadlessDriver, AScriptClicksButtonsByPathAndByPointer) {
  const std::filesystem::path script = scratch("menu.script");
  const std::filesystem::path dump = scratch("menu.json");
  std::ofstream(script) << "wait 0.1\nclick Canvas/Play\nwait 0.1\npointer 40 30   # on Quit, top left\n";
  const GameRun run = runGame({"--headless", "--assets", std::string(DIMLIGHT_SOURCE_DIR) + "/tests/app/fixtures/menu",
                               "--frames", "30", "--script", script.string(), "--dump", dump.string()});
  const nlohmann::json state = nlohmann::json::parse(readFile(dump), nullptr, false);
  std::filesystem::remove(script);
  std::filesystem::remove(dump);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_FALSE(state.is_discarded());
  const nlohmann::json* status = objectNamed(state, "Status");
  const nlohmann::json* battery = objectNamed(state, "Battery");
  ASSERT_NE(status, nullptr);
  ASSERT_NE(battery, nullptr);
  EXPECT_EQ((*status)["components"][1]["state"]["text"], "played");
  EXPECT_FLOAT_EQ((*battery)["components"][1]["state"]["fillAmount"].get<float>(), 0.25f);
}

// The window's keys mean nothing headless: each says so in one line, and the run goes on.
TEST(HeadlessDriver, AScriptedWindowKeyIsLoggedAndIgnored) {
  const std::filesystem::path script = scratch("keys.script");
  std::ofstream(script) << "key F4\nwait 0.1\nkey F12\nclick Canvas/Play\n";
  const GameRun run = runGame({"--headless", "--assets", std::string(DIMLIGHT_SOURCE_DIR) + "/tests/app/fixtures/menu",
                               "--frames", "20", "--script", script.string()});
  std::filesystem::remove(script);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  for (const char* line : {"[script] line 1: key F4 ignored: there is no window\n",
                           "[script] line 3: key F12 ignored: there is no window\n"}) {
    const std::size_t at = run.errors.find(line);
    EXPECT_NE(at, std::string::npos) << line << " not in:\n" << run.errors;
    EXPECT_EQ(run.errors.find(line, at + 1), std::string::npos) << "said more than once:\n" << run.errors;
  }
  EXPECT_EQ(run.errors.find("script actions not played"), std::string::npos) << "the actions after the keys ran";
}

// The first level's cut scene plays from the start and ends with its call ten seconds in.
TEST(HeadlessDriver, LevelOnePlaysItsCutSceneThroughItsTenSecondCall) {
  const nlohmann::json during = dumpOfLevelRun(1, 300, "level1-5s");
  const nlohmann::json after = dumpOfLevelRun(1, 900, "level1-15s");
  ASSERT_FALSE(during.is_discarded());
  ASSERT_FALSE(after.is_discarded());
  for (const auto& [state, cutSceneShown] : {std::pair{&during, true}, std::pair{&after, false}}) {
    const nlohmann::json* cutScene = objectNamed(*state, "Cut Scene");
    const nlohmann::json* minimap = objectNamed(*state, "Minimap");
    ASSERT_NE(cutScene, nullptr);
    ASSERT_NE(minimap, nullptr);
    EXPECT_EQ((*cutScene)["activeInHierarchy"], cutSceneShown);
    EXPECT_EQ((*minimap)["activeInHierarchy"], !cutSceneShown);
  }
  EXPECT_EQ(after["scene"], "Gameplay");
  EXPECT_EQ(after["frames"], 900);
}

// A player's run shows no stand-in advertisement: the splash waits its two seconds for one and
// moves on to the main menu. --local-ads brings the cards back.
TEST(HeadlessDriver, NoAdvertisementFillsWithoutTheLocalAdsOption) {
  struct Case {
    bool localAds;
    int frames;
    bool card;
    const char* scene;
  };
  for (const Case c : {Case{false, 60, false, "Splash"}, Case{false, 240, false, "MainMenu"},
                       Case{true, 60, true, "Splash"}}) {
    SCOPED_TRACE((c.localAds ? "local ads, " : "no ads, ") + std::to_string(c.frames) + " frames");
    const std::filesystem::path dump = scratch("ads.json");
    std::vector<std::string> arguments{"--headless", "--scene", "Splash", "--frames", std::to_string(c.frames),
                                       "--dump", dump.string()};
    if (c.localAds) arguments.emplace_back("--local-ads");
    const GameRun run = runGame(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json state = nlohmann::json::parse(readFile(dump), nullptr, false);
    std::filesystem::remove(dump);
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(objectNamed(state, "AdCard") != nullptr, c.card);
    EXPECT_EQ(state["scene"], c.scene);
  }
}

TEST(HeadlessDriver, TheSameSeedRepeatsARunExactly) {
  const nlohmann::json first = dumpOfLevelRun(4, 240, "seed-a");
  const nlohmann::json second = dumpOfLevelRun(4, 240, "seed-b");
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace app
