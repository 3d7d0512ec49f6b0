/*
 * Runs the game program as a child process and judges it from outside, by its exit status, its
 * captured output and the JSON state it dumps after a number of frames. Scripts and dumps are
 * scratch files that each test writes or reads and then removes. Dumps are parsed without
 * exceptions, so a missing or broken one becomes a discarded value that most tests check before
 * looking inside. Frame counts stand for game time at 60 frames a second, which is how the tests
 * pick moments before and after an event.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/GameProgram.h"

namespace app {
namespace {

using testing::readFile;
using testing::runGame;
using testing::scratch;
using testing::GameRun;

// Built on the source folder given at compile time, so the fixture is found without relying on a
// path relative to the working directory.
const std::string kBrokenAssets = std::string(DIMLIGHT_SOURCE_DIR) + "/tests/app/fixtures/broken";

TEST(HeadlessDriver, ADanglingReferenceIsOneClearErrorAndAFailingExit) {
  const GameRun run = runGame({"--headless", "--assets", kBrokenAssets, "--scene", "Dangling", "--frames", "10"});
  EXPECT_EQ(run.exitCode, 2);
  // The error has to lead an author to the exact spot: the scene file, the JSON path of the value,
  // the object, the component, the field and the id that was not found.
  for (const char* mention : {"Dangling.json", "/objects/1/components/0/fields/onTrigger/0", "object \"Opener\"",
                              "component StartTrigger", "field onTrigger", "missing id \"lever\""}) {
    EXPECT_NE(run.errors.find(mention), std::string::npos) << mention << " not in:\n" << run.errors;
  }
  // The second search starts one character past the first hit, so it finds only a repeat. If there
  // was no first hit, the loop above has already failed the test.
  const std::size_t first = run.errors.find("missing id");
  EXPECT_EQ(run.errors.find("missing id", first + 1), std::string::npos) << "said more than once:\n" << run.errors;
}

// Exit status 2 stands for a scene or asset folder that cannot be loaded, 3 for a script that
// cannot be read.
TEST(HeadlessDriver, UnknownScenesMissingAssetsAndBadScriptsFail) {
  EXPECT_EQ(runGame({"--headless", "--assets", kBrokenAssets, "--scene", "Nowhere", "--frames", "1"}).exitCode, 2);
  EXPECT_EQ(runGame({"--headless", "--assets", "/nonexistent", "--frames", "1"}).exitCode, 2);
  const std::filesystem::path script = scratch("bad.script");
  // The stream is a temporary that closes at the end of this statement, so the whole script is on
  // disk before the program starts. The bad action is on the second line, which is why the message
  // must say ":2:".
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

// Plays a level with a fixed mode and seed and returns the dumped state. A failed run is reported
// by EXPECT because ASSERT cannot be used in a function that returns a value; the caller still
// gets a result and has to allow for a discarded one.
nlohmann::json dumpOfLevelRun(int level, int frames, const std::string& name) {
  const std::filesystem::path dump = scratch(name + ".json");
  const GameRun run = runGame({"--headless", "--scene", "Gameplay", "--level", std::to_string(level), "--mode", "2",
                           "--frames", std::to_string(frames), "--seed", "11", "--dump", dump.string()});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // The last argument turns parse errors into a discarded value instead of an exception. readFile
  // gives empty text for a missing dump, which ends up discarded too.
  nlohmann::json state = nlohmann::json::parse(readFile(dump), nullptr, false);
  std::filesystem::remove(dump);
  return state;
}

// Returns the first object of that name, or null. The pointer leads into the given state, so it is
// good only while that document lives and stays unchanged.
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
  // The two waits add up to 0.2 s, 12 frames at 60 a second, so both clicks fall well inside the
  // 30 frames of the run.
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
  // Components are picked by position, so the order in the fixture matters: index 1 must stay the
  // one whose state holds the text, and likewise the fill amount below.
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
  // Each expected text ends with its newline, so extra words at the end of the message would fail
  // the test.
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
  // 300 frames are 5 s and 900 are 15 s, one on each side of the call at ten seconds.
  const nlohmann::json during = dumpOfLevelRun(1, 300, "level1-5s");
  const nlohmann::json after = dumpOfLevelRun(1, 900, "level1-15s");
  ASSERT_FALSE(during.is_discarded());
  ASSERT_FALSE(after.is_discarded());
  // The pairs hold addresses, so the two large documents are not copied.
  for (const auto& [state, cutSceneShown] : {std::pair{&during, true}, std::pair{&after, false}}) {
    const nlohmann::json* cutScene = objectNamed(*state, "Cut Scene");
    const nlohmann::json* minimap = objectNamed(*state, "Minimap");
    ASSERT_NE(cutScene, nullptr);
    ASSERT_NE(minimap, nullptr);
    EXPECT_EQ((*cutScene)["activeInHierarchy"], cutSceneShown);
    // The minimap is the opposite of the cut scene: hidden while it plays, shown once it has
    // ended.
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
  // 60 frames are 1 s, inside the splash's two-second wait; 240 are 4 s, well past it. The third
  // case repeats the first with the option on, so the card can come only from the option.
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

// Headless, the loading screen's background load advances with the frames: the same progress
// at the same frame of every run, and the level on the third.
TEST(HeadlessDriver, TheLoadingScreenReachesTheLevelAtTheSameFrameEveryRun) {
  // One run for each of the first three frames, and frame 3 a second time to compare two runs of
  // equal length.
  const std::vector<int> frames{1, 2, 3, 3};
  std::vector<std::vector<std::string>> runs;
  std::vector<std::filesystem::path> dumps;
  for (std::size_t run = 0; run < frames.size(); ++run) {
    // The runs happen at the same time, so each needs a dump file of its own.
    dumps.push_back(scratch("loading-" + std::to_string(run) + ".json"));
    runs.push_back({"--headless", "--scene", "Loading", "--frames", std::to_string(frames[run]), "--dump",
                    dumps.back().string()});
  }
  const std::vector<GameRun> results = testing::runGames(runs);
  std::vector<nlohmann::json> states;
  for (std::size_t run = 0; run < frames.size(); ++run) {
    EXPECT_EQ(results[run].exitCode, 0) << results[run].errors;
    // Results come back in the order of the argument lists, so one index serves the frame count,
    // the result and the dump.
    states.push_back(nlohmann::json::parse(readFile(dumps[run]), nullptr, false));
    std::filesystem::remove(dumps[run]);
    ASSERT_FALSE(states.back().is_discarded());
  }
  const auto progressText = [](const nlohmann::json& state) -> std::string {
    const nlohmann::json* progress = objectNamed(state, "Progress");
    // An empty text stands for a missing "Progress" object, so the comparison fails with a
    // readable message instead of reading through null.
    return progress == nullptr ? "" : (*progress)["components"][1]["state"]["text"].get<std::string>();
  };
  EXPECT_EQ(states[0]["scene"], "Loading");
  EXPECT_EQ(progressText(states[0]), "0%");
  EXPECT_EQ(states[1]["scene"], "Loading");
  // Half divided by nine tenths is 0.5555556, shown as 55.55556%.
  EXPECT_EQ(progressText(states[1]), "55.55556%") << "the file is read: half of the way to nine tenths";
  EXPECT_EQ(states[2]["scene"], "Gameplay");
  // Whole dumps are compared, so a difference in any dumped value fails the test, not just one in
  // the scene name.
  EXPECT_EQ(states[2], states[3]);
}

// dumpOfLevelRun gives both runs the same seed and mode, and only the dump's file name differs.
// Anything in the state that followed the clock or the process would show up as a difference.
TEST(HeadlessDriver, TheSameSeedRepeatsARunExactly) {
  const nlohmann::json first = dumpOfLevelRun(4, 240, "seed-a");
  const nlohmann::json second = dumpOfLevelRun(4, 240, "seed-b");
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace app
