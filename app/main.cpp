#include <iostream>

#include <CLI/CLI.hpp>

#include "app/AssetRoot.h"
#include "app/HeadlessDriver.h"
#include "app/LaunchOptions.h"

namespace {

constexpr const char* kScriptHelp = R"(
Script files (--script) hold one action per line; blank lines and text after '#' are ignored:
  wait SECONDS        let that much time pass while frames keep running
  press NAME          press a named input for one frame (Fire1, Use, Sprint, Jump, Back)
  hold NAME           press a named input and keep it held
  release NAME        let go of a held input
  axis NAME VALUE     set an axis (Horizontal, Vertical, Look X, Look Y)
  pointer X Y         press the pointer at a screen point (pixels from the top left) for one frame
  click PATH          click the button object at that path, like Canvas/PausePanel/Resume
Actions between two waits happen together, before the next frame.

Exit status: 0 when the run ends; 2 when a scene (or the scene list) fails to load, at start
or during the run; 3 when the script or the dump file cannot be read or written.)";

}  // namespace

int main(int argc, char** argv) {
  app::LaunchOptions options;
  CLI::App cli{"Dimlight: a first-person horror game. Find what you came for before the flashlight dies."};
  cli.footer(kScriptHelp);
  cli.add_flag("--headless", options.headless, "Run without a window or audio device, at a fixed delta");
  cli.add_option("--scene", options.scene, "Scene to load first (default: the first of the scene list)");
  cli.add_option("--frames", options.frames, "Frames to run before quitting")->check(CLI::NonNegativeNumber);
  cli.add_option("--level", options.level, "Level to play (sets the game manager's SelectedLevel)");
  cli.add_option("--mode", options.mode, "Game mode: 1 hit mode, 2 story mode (sets GameMode)");
  cli.add_option("--dt", options.deltaSeconds, "Seconds of one frame (default 1/60)")->check(CLI::Range(0.0001f, 1.0f));
  cli.add_option("--seed", options.seed, "Seed of every random draw, so runs repeat exactly");
  cli.add_option("--dump", options.dumpFile, "Write the state at the end of the run to this JSON file");
  cli.add_option("--script", options.scriptFile, "Replay this timed list of actions (format below)");
  cli.add_option("--assets", options.assetsFolder, "Assets folder (default: found beside the program)");
  cli.add_option("--store", options.storeFile,
                 "Settings file to use (default: settings live in memory for this run, so runs repeat)");
  CLI11_PARSE(cli, argc, argv);

  const auto assetRoot = app::findAssetRoot(options.assetsFolder, argv[0]);
  if (!assetRoot) {
    std::cerr << "dimlight: no assets folder with scenes/scenes.json found"
              << (options.assetsFolder.empty() ? " beside the program; pass --assets" : " at " + options.assetsFolder)
              << '\n';
    return 2;
  }
  if (!options.headless) {
    std::cerr << "dimlight: the game window is not built yet; running the headless driver instead\n";
  }
  return app::runHeadless(options, *assetRoot);
}
