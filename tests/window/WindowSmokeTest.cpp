#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

extern char** environ;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(DIMLIGHT_SOURCE_DIR) / "tests/window/fixtures";
const std::filesystem::path kShots = DIMLIGHT_SCREENSHOT_DIR;

// xvfb-run on the PATH, or empty.
std::string findXvfbRun() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / "xvfb-run";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

struct GameRun {
  int exitCode = -1;
  std::string errors;
};

std::string readFile(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  std::stringstream text;
  text << stream.rdbuf();
  return text.str();
}

// The game in a window on a virtual screen of this size.
GameRun runGame(const std::string& xvfbRun, int width, int height, std::vector<std::string> gameArguments) {
  // Each run looks for a free display from a number of its own, so test programs run side by
  // side (ctest -j) do not race for the same one.
  static int runs = 0;
  const int display = 1000 + (::getpid() % 2000) * 8 + (runs++ % 8);
  std::vector<std::string> arguments{xvfbRun, "-a", "-n", std::to_string(display), "-s",
                                     "-screen 0 " + std::to_string(width) + "x" + std::to_string(height) + "x24",
                                     DIMLIGHT_EXECUTABLE, "--width", std::to_string(width), "--height",
                                     std::to_string(height)};
  arguments.insert(arguments.end(), gameArguments.begin(), gameArguments.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const std::filesystem::path errorFile = kShots / ("stderr-" + std::to_string(::getpid()) + ".txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  GameRun run;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.errors = readFile(errorFile);
  std::filesystem::remove(errorFile);
  return run;
}

// Whether the object at that path was active itself (whatever its parents) in a run's --dump;
// false when the dump or the object is missing, with the reason in the test's log.
bool activeInDump(const std::filesystem::path& dump, const std::string& path) {
  const nlohmann::json state = nlohmann::json::parse(readFile(dump), nullptr, false);
  if (state.is_discarded()) {
    ADD_FAILURE() << dump << " is not a state dump";
    return false;
  }
  for (const nlohmann::json& object : state["objects"]) {
    if (object.value("path", "") == path) return object.value("active", false);
  }
  ADD_FAILURE() << path << " is not in " << dump;
  return false;
}

// The level's objective panel, open as the level starts.
const std::string kObjectivePanel = "Canvas/Story Mode/Objective Panel";

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  [[nodiscard]] const unsigned char* at(int x, int y) const { return &rgb[static_cast<std::size_t>((y * width + x) * 3)]; }
  [[nodiscard]] float luminance(int x, int y) const {
    const unsigned char* p = at(x, y);
    return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
  }
  // Mean luminance of a rectangle.
  [[nodiscard]] float meanLuminance(int x0, int y0, int x1, int y1) const {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) sum += luminance(x, y);
    }
    return static_cast<float>(sum / ((x1 - x0) * (y1 - y0)));
  }
  // Pixels of a rectangle whose every channel is above the threshold: white, or nearly.
  [[nodiscard]] int whitePixels(int x0, int y0, int x1, int y1, int threshold = 200) const {
    int white = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = at(x, y);
        white += std::min({p[0], p[1], p[2]}) > threshold;
      }
    }
    return white;
  }
  // Share of a rectangle's pixels brighter than the threshold.
  [[nodiscard]] float brightShare(int x0, int y0, int x1, int y1, float threshold = 180.0f) const {
    int bright = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) bright += luminance(x, y) > threshold;
    }
    return static_cast<float>(bright) / static_cast<float>((x1 - x0) * (y1 - y0));
  }
  // The middle of the bright pixels' columns in a band of rows.
  [[nodiscard]] float brightCentreX(int y0, int y1, float threshold = 180.0f) const {
    double sum = 0.0;
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < width; ++x) {
        if (luminance(x, y) > threshold) {
          sum += x;
          ++count;
        }
      }
    }
    return count == 0 ? -1.0f : static_cast<float>(sum / count);
  }
};

Picture load(const std::filesystem::path& file) {
  Picture picture;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
  if (data != nullptr) {
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width * picture.height * 3));
    stbi_image_free(data);
  }
  return picture;
}

class WindowSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfbRun_ = findXvfbRun();
    if (xvfbRun_.empty()) {
      GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the window smoke tests need a virtual "
                      "display; install it with tools/install-deps.sh";
    }
    std::filesystem::create_directories(kShots);
    // No sound card on a test machine.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Nor a desktop's session bus: SDL's video looks for one, and with no address set it has
    // libdbus try to launch one, whose read buffer that library never frees (the leak checker
    // of sanitized builds fails every run on it). A run on the virtual display keeps away
    // from the machine's own session anyway.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    // The user's data folder (SDL's pref path) is made under this: never in the real home.
    ::setenv("XDG_DATA_HOME", (kShots / "data-home").c_str(), 1);
  }

  // A script file for a run, written to the screenshots folder.
  static std::filesystem::path writeScript(const std::string& name, const std::string& text) {
    const std::filesystem::path file = kShots / (name + ".script");
    std::ofstream(file) << text;
    return file;
  }

  // Renders a fixture scene and loads its screenshot; fails the test with the game's errors
  // when the run or the picture goes wrong.
  Picture shoot(const std::string& scene, const std::string& name, int width = 1280, int height = 720,
                const std::filesystem::path& store = {}, const std::vector<std::string>& extra = {}) {
    const std::filesystem::path shot = kShots / (name + ".png");
    std::filesystem::remove(shot);
    const std::filesystem::path storeFile = store.empty() ? kShots / (name + "-settings.db") : store;
    if (store.empty()) std::filesystem::remove(storeFile);
    std::vector<std::string> arguments{"--assets", kFixtures.string(), "--scene",     scene,
                                       "--frames", "12",           "--screenshot", shot.string(),
                                       "--store",  storeFile.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const GameRun run = runGame(xvfbRun_, width, height, arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    Picture picture = load(shot);
    EXPECT_EQ(picture.width, width) << shot << "\n" << run.errors;
    EXPECT_EQ(picture.height, height);
    // Where to look at it; the test log names each picture it checked.
    std::cout << "screenshot: " << shot.string() << "\n";
    return picture;
  }

  std::string xvfbRun_;
};

TEST_F(WindowSmoke, TheMenuShowsItsTitleButtonsAndAHalfFilledRadialGauge) {
  const Picture menu = shoot("Menu", "menu");
  ASSERT_FALSE(menu.rgb.empty());
  // Not blank: dark backdrop, a lighter panel, a red button, white text.
  EXPECT_LT(menu.meanLuminance(0, 0, 40, 40), 30.0f) << "the backdrop is dark";
  EXPECT_GT(menu.meanLuminance(450, 290, 470, 300), menu.meanLuminance(0, 0, 40, 40) + 10.0f) << "the panel shows";
  const unsigned char* play = menu.at(500, 325);
  EXPECT_GT(play[0], 100);
  EXPECT_LT(play[1], 60) << "the play button is red";
  // The title's letters stand in its rectangle, and nowhere above or below it.
  EXPECT_GT(menu.brightShare(240, 60, 1040, 170), 0.05f);
  EXPECT_LT(menu.brightShare(240, 60, 1040, 170), 0.6f);
  EXPECT_EQ(menu.brightShare(240, 0, 1040, 55), 0.0f);
  EXPECT_EQ(menu.brightShare(240, 180, 1040, 265), 0.0f);
  EXPECT_NEAR(menu.brightCentreX(60, 170), 640.0f, 12.0f) << "centred";
  // The label on the play button.
  EXPECT_GT(menu.brightShare(560, 325, 720, 385), 0.05f);
  // Radial 360 from the bottom, clockwise, half full: its left half is filled, its right is not.
  const unsigned char* left = menu.at(1085, 580);
  const unsigned char* right = menu.at(1155, 580);
  EXPECT_GT(left[0], 180);
  EXPECT_GT(left[1], 140);
  EXPECT_LT(left[2], 100) << "yellow";
  EXPECT_LT(right[0] + right[1] + right[2], 90) << "the empty half shows the backdrop";
}

TEST_F(WindowSmoke, TheMenuLayoutHoldsOnAWideScreen) {
  const Picture wide = shoot("Menu", "menu-21x9", 1680, 720);
  ASSERT_FALSE(wide.rgb.empty());
  EXPECT_NEAR(wide.brightCentreX(60, 170), 840.0f, 12.0f) << "the title stays centred";
  // Matching width and height half and half, the canvas scales by sqrt(1680/1280 × 720/720).
  const float scale = std::sqrt(1680.0f / 1280.0f);
  const int leftHalfX = static_cast<int>(1680.0f - 200.0f * scale);
  const int rightHalfX = static_cast<int>(1680.0f - 120.0f * scale);
  const int middleY = static_cast<int>(720.0f - 140.0f * scale);
  EXPECT_GT(wide.brightShare(leftHalfX - 5, middleY - 5, leftHalfX + 5, middleY + 5, 120.0f), 0.9f)
      << "the gauge keeps to its corner at its scaled size";
  EXPECT_EQ(wide.brightShare(rightHalfX - 5, middleY - 5, rightHalfX + 5, middleY + 5, 120.0f), 0.0f);
}

TEST_F(WindowSmoke, TheLevelIsDarkButTheFlashlightLightsWhatItPointsAtUnderAReadableHud) {
  const Picture level = shoot("Level", "level");
  ASSERT_FALSE(level.rgb.empty());
  const float centre = level.meanLuminance(590, 310, 690, 410);
  const float corners[] = {level.meanLuminance(0, 0, 80, 80), level.meanLuminance(1200, 0, 1280, 80),
                           level.meanLuminance(0, 560, 80, 640), level.meanLuminance(1200, 560, 1280, 640)};
  for (const float corner : corners) {
    EXPECT_LT(corner, 12.0f) << "a horror level is dark away from its lights";
    EXPECT_GT(centre, corner * 3.0f + 15.0f) << "the flashlight carves out the middle";
  }
  // The label reads BATTERY in white where it stands.
  EXPECT_GT(level.brightShare(120, 70, 360, 110), 0.04f);
  EXPECT_EQ(level.brightShare(400, 70, 560, 110), 0.0f);
  // The gauge is filled to 60%: green at a third of the way, empty near its end.
  const unsigned char* charged = level.at(120 + 70, 160);
  EXPECT_GT(charged[1], 150);
  EXPECT_LT(charged[0], 120);
  const unsigned char* spent = level.at(120 + 190, 160);
  EXPECT_LT(spent[1], 60) << "the empty part of the gauge is dark";
  // The objective along the bottom.
  EXPECT_GT(level.brightShare(190, 630, 1090, 680), 0.03f);
}

TEST_F(WindowSmoke, TheBrightnessSettingLightensTheViewButNotTheHud) {
  const std::filesystem::path store = kShots / "bright-settings.db";
  std::filesystem::remove(store);
  {
    engine::Log log;
    log.setEcho(false);
    auto settings = engine::SettingsStore::open(store, log);
    settings->setFloat("video.brightness", 2.0f);
  }
  const Picture normal = shoot("Level", "level-normal");
  const Picture bright = shoot("Level", "level-bright", 1280, 720, store);
  ASSERT_FALSE(normal.rgb.empty());
  ASSERT_FALSE(bright.rgb.empty());
  const float before = normal.meanLuminance(590, 310, 690, 410);
  const float after = bright.meanLuminance(590, 310, 690, 410);
  EXPECT_GT(after, before * 1.6f);
  EXPECT_NEAR(bright.brightShare(120, 70, 360, 110), normal.brightShare(120, 70, 360, 110), 0.01f)
      << "the HUD is drawn after the brightness pass";
}

TEST_F(WindowSmoke, AReplacedContextIsRebuiltFromWhatTheCpuKeeps) {
  const Picture before = shoot("Level", "level-context-kept");
  const Picture after = shoot("Level", "level-context-replaced", 1280, 720, {}, {"--lose-context-at", "6"});
  ASSERT_FALSE(before.rgb.empty());
  ASSERT_EQ(after.rgb.size(), before.rgb.size());
  // Meshes, patterns, sprites and glyphs all come back: the frames match.
  double difference = 0.0;
  for (std::size_t i = 0; i < before.rgb.size(); ++i) difference += std::abs(int(before.rgb[i]) - int(after.rgb[i]));
  EXPECT_LT(difference / static_cast<double>(before.rgb.size()), 0.5);
  EXPECT_GT(after.brightShare(120, 70, 360, 110), 0.04f) << "text is drawn again";
}

TEST_F(WindowSmoke, TheFrameOverlayShowsAtTheTopLeft) {
  const Picture plain = shoot("Level", "level-no-overlay");
  const Picture overlay = shoot("Level", "level-overlay", 1280, 720, {}, {"--overlay"});
  ASSERT_FALSE(overlay.rgb.empty());
  int green = 0;
  for (int y = 8; y < 120; ++y) {
    for (int x = 10; x < 320; ++x) {
      const unsigned char* p = overlay.at(x, y);
      green += p[1] > 150 && p[0] < 200 && p[1] > p[2] + 40;
    }
  }
  EXPECT_GT(green, 200) << "its lines of green text";
  EXPECT_LT(overlay.meanLuminance(640, 600, 700, 620), plain.meanLuminance(640, 600, 700, 620) + 1.0f)
      << "nothing else changes";
}

// The crate's box and the barrel's capsule have colliders, which only F4 shows: in white, as
// wire outlines over the dark corners they stand in.
TEST_F(WindowSmoke, F4DrawsTheCollidersOutlinesOverTheView) {
  const std::filesystem::path script = writeScript("debug-lines", "key F4   # from the second frame on\n");
  const Picture plain = shoot("Level", "level-no-debug-lines");
  const Picture lines = shoot("Level", "level-debug-lines", 1280, 720, {}, {"--script", script.string()});
  std::filesystem::remove(script);
  ASSERT_FALSE(plain.rgb.empty());
  ASSERT_FALSE(lines.rgb.empty());
  const struct {
    const char* what;
    int x0, y0, x1, y1;
  } places[] = {{"the crate", 280, 380, 470, 570}, {"the barrel", 880, 380, 1000, 520}};
  for (const auto& place : places) {
    EXPECT_EQ(plain.whitePixels(place.x0, place.y0, place.x1, place.y1), 0) << place.what << " has no outline";
    EXPECT_GT(lines.whitePixels(place.x0, place.y0, place.x1, place.y1), 100) << place.what << " is outlined";
  }
  EXPECT_LT(lines.meanLuminance(0, 0, 80, 80), plain.meanLuminance(0, 0, 80, 80) + 1.0f)
      << "nothing lights up where no collider stands";
  EXPECT_NEAR(lines.brightShare(120, 70, 360, 110), plain.brightShare(120, 70, 360, 110), 0.01f) << "the HUD stays";
}

// While the mouse is captured in a level a small light cross marks the centre of the view,
// but not while the objective panel opening the level covers it (the mouse is captured then
// too: the fire press closes the panel). Two clicks skip the typing and close the panel.
TEST_F(WindowSmoke, ACrosshairMarksTheCentreWhileTheMouseIsCapturedAndNoPanelCoversIt) {
  const std::filesystem::path script =
      writeScript("crosshair-close-panel", "wait 0.2\ndevice click\nwait 0.2\ndevice click\n");
  const struct {
    const char* what;
    const char* frames;
    bool closePanel;
    bool crossShows;
  } cases[] = {{"the objective panel is up", "12", false, false}, {"the panel is closed", "45", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path shot = kShots / (std::string("crosshair-") + (c.closePanel ? "closed" : "panel") + ".png");
    const std::filesystem::path store = kShots / "crosshair-settings.db";
    std::filesystem::remove(store);
    std::vector<std::string> arguments = {"--assets", std::string(DIMLIGHT_SOURCE_DIR) + "/assets", "--scene", "Gameplay",
                                          "--level", "2", "--mode", "2", "--frames", c.frames, "--screenshot",
                                          shot.string(), "--store", store.string()};
    if (c.closePanel) arguments.insert(arguments.end(), {"--script", script.string()});
    const GameRun run = runGame(xvfbRun_, 1280, 720, arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const Picture level = load(shot);
    std::cout << "screenshot: " << shot.string() << "\n";
    ASSERT_FALSE(level.rgb.empty()) << run.errors;
    if (c.crossShows) {
      EXPECT_GT(level.whitePixels(630, 358, 650, 362), 20) << "its bar across";
      EXPECT_GT(level.whitePixels(638, 350, 642, 370), 20) << "its bar up and down";
      EXPECT_EQ(level.whitePixels(644, 344, 656, 356), 0) << "a cross, not a square";
    } else {
      EXPECT_EQ(level.whitePixels(630, 350, 650, 370), 0) << "no cross inside the panel";
    }
  }
  std::filesystem::remove(script);
}

// Level 1 from its first frame to its completion, played as a player holding only one kind of
// device would: the script sends the device's own events (keys, mouse motion and clicks, or a
// gamepad's sticks, trigger and A) through the window, with no pointer on any in-level button.
// The objective panel closes on fire and use; north out of the bus-stop square, use grabs the
// torch in the west yard (one find is enough for the van), then, up the street, presses the
// open button inside the van's volume; the level is won 3 s later.
TEST_F(WindowSmoke, AKeyboardAndMousePlayerAndAGamepadPlayerEachFinishLevelOne) {
  const struct {
    const char* device;
    std::string script;
  } players[] = {
      {"keyboard and mouse",
      "wait 1\n"
      "device click\n"
      "wait 0.2\n"
      "device click\n"
      "wait 0.2\n"
      "device key W down\n"
      "wait 8.25\n"
      "device key W up\n"
      "wait 0.3\n"
      "device key A down\n"
      "wait 4.5\n"
      "device key A up\n"
      "wait 0.3\n"
      "device key W down\n"
      "wait 1.5\n"
      "device key W up\n"
      "wait 0.3\n"
      "device key A down\n"
      "wait 0.75\n"
      "device key A up\n"
      "wait 0.3\n"
      "device key W down\n"
      "wait 0.5\n"
      "device key W up\n"
      "wait 0.3\n"
      "device mouse 0 250\n"
      "wait 0.1\n"
      "device key E\n"
      "wait 0.3\n"
      "device mouse 0 -250\n"
      "wait 0.1\n"
      "device key D down\n"
      "wait 0.75\n"
      "device key D up\n"
      "wait 0.3\n"
      "device key S down\n"
      "wait 2\n"
      "device key S up\n"
      "wait 0.3\n"
      "device key D down\n"
      "wait 3.75\n"
      "device key D up\n"
      "wait 0.3\n"
      "device key W down\n"
      "wait 11.75\n"
      "device key W up\n"
      "wait 0.3\n"
      "device key E\n"
      "wait 4\n"},
      {"gamepad",
      "wait 1\n"
      "device pad axis righttrigger 1\n"
      "wait 0.2\n"
      "device pad axis righttrigger 0\n"
      "wait 0.2\n"
      "device pad button a\n"
      "wait 0.2\n"
      "device pad axis lefty -1\n"
      "wait 8.25\n"
      "device pad axis lefty 0\n"
      "wait 0.3\n"
      "device pad axis leftx -1\n"
      "wait 4.5\n"
      "device pad axis leftx 0\n"
      "wait 0.3\n"
      "device pad axis lefty -1\n"
      "wait 1.5\n"
      "device pad axis lefty 0\n"
      "wait 0.3\n"
      "device pad axis leftx -1\n"
      "wait 0.75\n"
      "device pad axis leftx 0\n"
      "wait 0.3\n"
      "device pad axis lefty -1\n"
      "wait 0.5\n"
      "device pad axis lefty 0\n"
      "wait 0.3\n"
      "device pad axis righty 1\n"
      "wait 0.3750\n"
      "device pad axis righty 0\n"
      "wait 0.1\n"
      "device pad button a\n"
      "wait 0.3\n"
      "device pad axis righty -1\n"
      "wait 0.3750\n"
      "device pad axis righty 0\n"
      "wait 0.1\n"
      "device pad axis leftx 1\n"
      "wait 0.75\n"
      "device pad axis leftx 0\n"
      "wait 0.3\n"
      "device pad axis lefty 1\n"
      "wait 2\n"
      "device pad axis lefty 0\n"
      "wait 0.3\n"
      "device pad axis leftx 1\n"
      "wait 3.75\n"
      "device pad axis leftx 0\n"
      "wait 0.3\n"
      "device pad axis lefty -1\n"
      "wait 11.75\n"
      "device pad axis lefty 0\n"
      "wait 0.3\n"
      "device pad button a\n"
      "wait 4\n"},
  };
  for (const auto& player : players) {
    SCOPED_TRACE(player.device);
    const std::string name = std::string("level1-") + (player.device[0] == 'g' ? "gamepad" : "keyboard");
    const std::filesystem::path script = writeScript(name, player.script);
    const std::filesystem::path store = kShots / (name + "-settings.db");
    const std::filesystem::path shot = kShots / (name + ".png");
    const std::filesystem::path dump = kShots / (name + ".json");
    std::filesystem::remove(store);
    // A small window: the run is 43 s of play at a fixed step, and the picture only has to show
    // the result screen.
    const GameRun run = runGame(xvfbRun_, 320, 180,
                                {"--assets", std::string(DIMLIGHT_SOURCE_DIR) + "/assets", "--scene", "Gameplay",
                                 "--level", "1", "--mode", "2", "--dt", "0.0166667", "--no-vsync", "--frame-cap", "0",
                                 "--frames", "2600", "--script", script.string(), "--store", store.string(),
                                 "--screenshot", shot.string(), "--dump", dump.string()});
    std::filesystem::remove(script);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(activeInDump(dump, kObjectivePanel)) << "fire skipped the typing and the next press closed the panel";
    for (const char* line : {"[game] objects to grab remaining1", "[game] door open", "[game] level 1 paid"}) {
      EXPECT_NE(run.errors.find(line), std::string::npos) << line << " not in:\n" << run.errors;
    }
    engine::Log log;
    log.setEcho(false);
    auto settings = engine::SettingsStore::open(store, log);
    EXPECT_EQ(settings->getInt("UnlockLevel", 0), 2) << "the level was won and level 2 opened";
    std::cout << "screenshot: " << shot.string() << "\n";
  }
}

// The first half of level 1 played on the touch screen alone, through the window's real path:
// SDL finger events into the devices, the touch controls of the window's level and the game.
// In a 320 × 180 window at the 96 dpi Xvfb falls back to (0.6 pixels a dp) FIRE sits at
// (266, 78) and USE at (206, 54); the stick's thumb goes down at (80, 90) and is dragged to the
// screen's edge, full travel; a look drag of 150 pixels turns as far as the keyboard player's
// 250 mouse pixels. FIRE skips and closes the objective, the stick walks the same route, and
// USE grabs the torch in the west yard.
TEST_F(WindowSmoke, ATouchPlayerWalksLooksAndGrabsWithTheOnScreenControls) {
  const auto stick = [](const char* x, const char* y, const char* seconds) {
    return std::string("device finger 0 down 0.25 0.5\ndevice finger 0 move ") + x + " " + y + "\nwait " + seconds +
           "\ndevice finger 0 up " + x + " " + y + "\nwait 0.3\n";
  };
  const std::string fire = "device finger 1 0.83125 0.433333\n";
  const std::string script =
      "wait 1\n" + fire + "wait 0.2\n" + fire + "wait 0.2\n" + stick("0.25", "0", "8.25") + stick("0", "0.5", "4.5") +
      stick("0.25", "0", "1.5") + stick("0", "0.5", "0.75") + stick("0.25", "0", "0.5") +
      "device finger 2 down 0.7 0.05\n"
      "device finger 2 move 0.7 0.105556   # past the threshold: the turn starts here\n"
      "device finger 2 move 0.7 0.938889\n"
      "device finger 2 up 0.7 0.938889\n"
      "wait 0.1\n"
      "device finger 1 0.64375 0.3\n"
      "wait 0.5\n";
  const std::filesystem::path file = writeScript("level1-touch", script);
  const std::filesystem::path store = kShots / "level1-touch-settings.db";
  const std::filesystem::path dump = kShots / "level1-touch.json";
  std::filesystem::remove(store);
  const GameRun run = runGame(xvfbRun_, 320, 180,
                              {"--assets", std::string(DIMLIGHT_SOURCE_DIR) + "/assets", "--scene", "Gameplay",
                               "--level", "1", "--mode", "2", "--dt", "0.0166667", "--no-vsync", "--frame-cap", "0",
                               "--frames", "1200", "--script", file.string(), "--store", store.string(), "--dump",
                               dump.string()});
  std::filesystem::remove(file);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_FALSE(activeInDump(dump, kObjectivePanel)) << "two taps on FIRE skipped the typing and closed the panel";
  EXPECT_NE(run.errors.find("[game] objects to grab remaining1"), std::string::npos) << run.errors;
}

// F12 pressed twice saves two pictures of the window into "screenshots" beside the settings
// file of the user's data folder; the second, pressed one frame before the end, is the run's
// last frame, the same as --screenshot saves.
TEST_F(WindowSmoke, F12SavesTheWindowAsAPngBesideTheSettings) {
  const std::filesystem::path dataHome = kShots / ("f12-data-home-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataHome);
  ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  const std::filesystem::path script =
      writeScript("f12", "key F12\nwait 0.16   # 10 frames on: the next to last\nkey F12\n");
  const std::filesystem::path last = kShots / "f12-last-frame.png";
  std::filesystem::remove(last);
  const GameRun run = runGame(xvfbRun_, 640, 360,
                              {"--assets", kFixtures.string(), "--scene", "Level", "--frames", "12", "--screenshot",
                               last.string(), "--script", script.string()});
  std::filesystem::remove(script);
  EXPECT_EQ(run.exitCode, 0) << run.errors;

  std::vector<std::filesystem::path> saved;
  std::vector<std::filesystem::path> settings;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataHome, error)) {
    if (entry.path().extension() == ".png") saved.push_back(entry.path());
    if (entry.path().filename() == "settings.db") settings.push_back(entry.path());
  }
  ASSERT_EQ(settings.size(), 1u) << "the window keeps its settings in the data folder\n" << run.errors;
  ASSERT_EQ(saved.size(), 2u) << "one picture a press, none overwritten\n" << run.errors;
  // In the order they were saved, from the log.
  std::sort(saved.begin(), saved.end(), [&run](const auto& a, const auto& b) {
    return run.errors.find("screenshot saved: " + a.string()) < run.errors.find("screenshot saved: " + b.string());
  });
  for (const std::filesystem::path& file : saved) {
    EXPECT_NE(run.errors.find("screenshot saved: " + file.string() + "\n"), std::string::npos) << file;
    EXPECT_EQ(file.parent_path(), settings.front().parent_path() / "screenshots");
    EXPECT_TRUE(file.filename().string().starts_with("dimlight-")) << file;
    const Picture picture = load(file);
    EXPECT_EQ(picture.width, 640) << file << " is a PNG of the window's size";
    EXPECT_EQ(picture.height, 360) << file;
  }
  const Picture pressed = load(saved.back());
  const Picture atTheEnd = load(last);
  ASSERT_FALSE(atTheEnd.rgb.empty()) << run.errors;
  EXPECT_TRUE(pressed.rgb == atTheEnd.rgb) << "F12 saves the frame the window shows";
  EXPECT_GT(pressed.brightShare(0, 0, 640, 360), 0.01f) << "not a blank picture";
  std::filesystem::remove_all(dataHome);
}

}  // namespace

// The torch's shadow map: a plate a metre below a downward torch leaves a dark patch on the
// floor under it, while the floor as far from the beam's middle beside it is lit.
TEST_F(WindowSmoke, APlateBetweenTheTorchAndTheFloorLeavesADarkerPatch) {
  const Picture picture = shoot("Shadow", "shadow");
  ASSERT_FALSE(picture.rgb.empty());
  const float shadowed = picture.meanLuminance(610, 340, 670, 390);
  const float beside = picture.meanLuminance(820, 340, 880, 390);
  EXPECT_GT(beside, 100.0f) << "the floor beside the patch is in the beam";
  EXPECT_LT(shadowed, beside * 0.3f) << "the floor under the plate is in its shadow";
}

// Skinning on the GPU: four glowing bars of 1.2 m, 5 m ahead, 0.3 m thick. At x -1.5 a body at its
// bind pose, at +1.5 a plain box of the same size: mirror images. At -0.4 the same body with its
// upper bone turned a quarter turn towards +x; at +0.5 one whose top follows both bones half and
// half, so its top goes only half way.
TEST_F(WindowSmoke, ABonesTurnMovesTheSkinOnTheGpuByItsWeights) {
  const Picture picture = shoot("Skinning", "skinning");
  ASSERT_FALSE(picture.rgb.empty());
  // The game's field of view (70 degrees, the setting) puts 102.8 pixels to a metre at 5 m.
  const auto px = [](float x) { return static_cast<int>(640.0f + x * 102.8f); };
  const auto py = [](float y) { return static_cast<int>(360.0f - (y - 0.6f) * 102.8f); };
  const auto glow = [&](float x, float y) { return picture.meanLuminance(px(x) - 2, py(y) - 2, px(x) + 3, py(y) + 3); };

  int lit = 0;
  int differ = 0;
  for (int y = py(1.4f); y < py(-0.2f); ++y) {
    for (int x = px(-1.9f); x < px(-1.1f); ++x) {
      const bool bind = picture.luminance(x, y) > 40.0f;
      const bool box = picture.luminance(1279 - x, y) > 40.0f;
      lit += bind;
      differ += bind != box;
    }
  }
  EXPECT_GT(lit, 2000) << "the body at its bind pose shows";
  EXPECT_LT(differ, lit / 25) << "and covers what the unskinned box covers";

  EXPECT_GT(glow(-1.5f, 1.05f), 60.0f) << "the straight bar's top half";
  EXPECT_LT(glow(-0.4f, 1.05f), 10.0f) << "the turned bone took the top half away";
  EXPECT_GT(glow(0.0f, 0.6f), 60.0f) << "and laid it towards +x";
  EXPECT_GT(glow(0.65f, 0.75f), 60.0f) << "the half-weighted top leans half way";
  EXPECT_LT(glow(0.5f, 1.1f), 10.0f) << "not straight up";
  EXPECT_LT(glow(1.05f, 0.6f), 10.0f) << "nor as far as the bone turned";
}

// Tone mapping: the game's torch a metre from a white wall lights it brightly, but no pixel of
// the hotspot reaches full white.
TEST_F(WindowSmoke, TheTorchsHotspotOnANearWallStaysBelowWhite) {
  const Picture picture = shoot("Hotspot", "hotspot");
  ASSERT_FALSE(picture.rgb.empty());
  EXPECT_GT(picture.meanLuminance(620, 340, 700, 420), 150.0f) << "the wall is lit";
  EXPECT_EQ(picture.whitePixels(0, 0, picture.width, picture.height, 249), 0) << "nothing blows out";
}
