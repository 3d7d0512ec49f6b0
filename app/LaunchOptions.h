#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ScreenInsets.h"

namespace app {

// What the command line asks for.
struct LaunchOptions {
  bool headless = false;
  std::string scene;  // empty: the first scene of the list
  int frames = 600;
  bool framesGiven = false;  // a window runs until closed unless --frames was given
  std::optional<int> level;
  std::optional<int> mode;
  float deltaSeconds = 1.0f / 60.0f;
  bool fixedDelta = false;  // a window steps the measured time unless --dt was given
  std::uint64_t seed = 0;
  std::string dumpFile;
  std::string scriptFile;
  std::string assetsFolder;  // empty: found (engine::findAssetRoot)
  std::string assetsHow;     // how the asset root was found, for the log
  std::string storeFile;     // empty: headless in memory, a window in the user's data folder
  // The desktop's stand-in advertisements fill (cards of our own); without it none ever
  // does, and the game goes on as it does when no advertisement comes.
  bool localAds = false;
  // Headless: tell the wall-clock frame times per scene and of each scene switch at the end.
  bool frameStats = false;
  // Headless: background loads read and prepare on a loader thread as in a window, not one
  // stage a frame (runs no longer repeat frame for frame; for the benchmarks, which measure
  // what the main thread pays). Not a command-line option.
  bool loaderThread = false;

  // The window.
  std::string screenshotFile;  // saved after the last frame (with --frames)
  bool fullscreen = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool vsync = true;
  std::optional<int> frameCap;  // overrides the "video.frameCap" setting for this run
  bool overlay = false;         // start with the frame overlay shown
  std::optional<int> loseContextAt;  // replace the GL context at this frame (checks the rebuild)
  std::optional<int> drawFrom;       // frames before this one are stepped but not drawn
  // A phone's notch, simulated on the desktop: the safe area's insets in pixels, in place of
  // what the platform reports.
  std::optional<engine::ScreenInsets> safeArea;
};

}  // namespace app
