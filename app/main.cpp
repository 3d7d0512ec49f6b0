/*
 * Turns the command line into one LaunchOptions and passes it, with the assets folder that was
 * found, to the headless or the window driver, whose result becomes the exit status. Options are
 * bound to fields of the struct, so the parse fills them in directly; what a bound field cannot
 * tell, such as whether a number was typed or left at its default, is added after the parse. A
 * missing assets folder or a screenshot request that cannot be met ends the program before either
 * driver starts.
 */
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>
#include <SDL_main.h>  // on Android, main becomes the SDL_main that SDL's activity calls

#include "app/HeadlessDriver.h"
#include "app/LaunchOptions.h"
#include "app/WindowDriver.h"
#include "engine/core/AssetRoot.h"

namespace {

// Printed by --help below the options. The raw string keeps its line breaks and columns as typed
// and ends at the first closing parenthesis followed by a double quote, so that pair must not
// appear inside the text.
constexpr const char* kScriptHelp = R"(
Script files (--script) hold one action per line; blank lines and text after '#' are ignored:
  wait SECONDS        let that much time pass while frames keep running
  press NAME          press a named input for one frame (Fire1, Use, Sprint, Jump, Back)
  hold NAME           press a named input and keep it held
  release NAME        let go of a held input
  axis NAME VALUE     set an axis (Horizontal, Vertical, Look X, Look Y)
  pointer X Y         press the pointer at a screen point (pixels from the top left) for one frame
  click PATH          click the button object at that path, like Canvas/PausePanel/Resume
  key NAME            press one of the window's keys (F3, F4, F11, F12); ignored headless
  type TEXT           type text into the open text box (the change-name panel)
  device EVENT        in a window, a device's own event through SDL; ignored headless:
                      key NAME [down|up], mouse DX DY, click, pad button NAME [down|up],
                      pad axis NAME VALUE (VALUE from -1 to 1)
Actions between two waits happen together, before the next frame.

Keys in the window: F11 fullscreen on and off, F12 a screenshot into the user's data folder,
F3 the frame overlay (frames a second, frame time, draw calls, live objects), F4 debug lines.

Exit status: 0 when the run ends; 2 when a scene (or the scene list) fails to load, at start
or during the run; 3 when the script, the dump file or the screenshot cannot be read or
written; 4 when no window can be opened (no display: use --headless or xvfb-run).)";

}  // namespace

int main(int argc, char** argv) {
  app::LaunchOptions options;
  CLI::App cli{"Dimlight: a first-person horror game. Find what you came for before the flashlight dies."};
  cli.footer(kScriptHelp);
  cli.add_flag("--headless", options.headless, "Run without a window or audio device, at a fixed delta");
  cli.add_option("--screenshot", options.screenshotFile, "Save the last frame as a PNG (the window; with --frames)");
  cli.add_flag("--fullscreen", options.fullscreen, "Open the window fullscreen (F11 switches)");
  cli.add_option("--width", options.windowWidth, "Window width in pixels (default 1280)")->check(CLI::Range(64, 16384));
  cli.add_option("--height", options.windowHeight, "Window height in pixels (default 720)")->check(CLI::Range(64, 16384));
  // The leading ! makes this a negative flag in CLI11: passing --no-vsync stores false in vsync,
  // and leaving it out keeps the struct's default.
  cli.add_flag("!--no-vsync", options.vsync, "Do not wait for the display's refresh");
  // IsMember accepts just these three values, so --frame-cap 45 is a parse error and is not
  // rounded to a neighbour.
  cli.add_option("--frame-cap", options.frameCap,
                 "Frames a second at most: 30, 60 or 0 for none (default: the video.frameCap setting, 60)")
      ->check(CLI::IsMember({0, 30, 60}));
  cli.add_flag("--overlay", options.overlay, "Start with the frame overlay shown (F3)");
  cli.add_option("--lose-context-at", options.loseContextAt,
                 "Replace the GL context at this frame, as a phone may, to check that the view rebuilds")
      ->check(CLI::PositiveNumber);
  cli.add_option("--draw-from", options.drawFrom,
                 "The window: step the frames before this one without drawing them (a screenshot far into a run)")
      ->check(CLI::PositiveNumber);
  cli.add_flag("--local-ads", options.localAds,
               "Fill every advertisement with the desktop's stand-in cards (without it none fills)");
  cli.add_flag("--frame-stats", options.frameStats,
               "Headless: pace the frames to --dt in real time and at the end log the frame times per scene "
               "(mean, p99, worst) and each scene switch's switch frame and load time");
  cli.add_option("--scene", options.scene, "Scene to load first (default: the first of the scene list)");
  auto* frames = cli.add_option("--frames", options.frames, "Frames to run before quitting (headless default 600; a window runs until closed)")
                     ->check(CLI::NonNegativeNumber);
  cli.add_option("--level", options.level, "Level to play (sets the game manager's SelectedLevel)");
  cli.add_option("--mode", options.mode, "Game mode: 1 hit mode, 2 story mode (sets GameMode)");
  auto* delta = cli.add_option("--dt", options.deltaSeconds, "Seconds of one frame (default 1/60; a window measures it)")
                    ->check(CLI::Range(0.0001f, 1.0f));
  cli.add_option("--seed", options.seed, "Seed of every random draw, so runs repeat exactly");
  cli.add_option("--dump", options.dumpFile, "Write the state at the end of the run to this JSON file");
  cli.add_option("--script", options.scriptFile, "Replay this timed list of actions (format below)");
  cli.add_option("--assets", options.assetsFolder,
                 "Assets folder (default: $DIMLIGHT_ASSETS, else assets beside the program, else the installed "
                 "share/dimlight, else the source tree's)");
  cli.add_option("--store", options.storeFile,
                 "Settings file to use (default: headless runs keep settings in memory, so runs repeat; the "
                 "window keeps them in the user's data folder)");
  std::vector<float> safeArea;
  // The delimiter lets one argument carry all four numbers, as in --safe-area 0,88,0,40, and
  // expected(4) refuses a shorter list. The range applies to each inset.
  auto* safeAreaOption =
      cli.add_option("--safe-area", safeArea,
                     "Lay the menus and the HUD out as on a phone with a notch: the safe area's insets in pixels, "
                     "LEFT,TOP,RIGHT,BOTTOM (the window)")
          ->expected(4)
          ->delimiter(',')
          ->check(CLI::Range(0.0f, 4096.0f));
  // The bound fields get their values here, so code that reads options belongs below this line.
  // The macro returns from main by itself on a parse error, and also after --help, which counts as
  // success.
  CLI11_PARSE(cli, argc, argv);
  // The vector is empty unless the option was given; once it was, the parse has made sure of four
  // values, so the indexing stays in range.
  if (safeAreaOption->count() > 0) {
    options.safeArea = engine::ScreenInsets{safeArea[0], safeArea[1], safeArea[2], safeArea[3]};
  }
  // The counts tell a typed value from a default even when the two are equal: --frames 600 and no
  // --frames at all may run alike headless, but only the first sets framesGiven.
  options.framesGiven = frames->count() > 0;
  options.fixedDelta = delta->count() > 0;

  const auto assets = engine::findAssetRoot(options.assetsFolder);
  if (!assets) {
    // Read again just to word the message. The folder from --assets is named first, then a
    // variable that is set and not empty, else the places searched by default: with --assets /x
    // the text ends in "at /x" even if DIMLIGHT_ASSETS is also set. The null test must come before
    // named[0] is read.
    const char* named = std::getenv("DIMLIGHT_ASSETS");
    std::cerr << "dimlight: no assets folder with scenes/scenes.json found"
              << (!options.assetsFolder.empty()       ? " at " + options.assetsFolder
                  : named != nullptr && named[0] != 0 ? std::string(" at DIMLIGHT_ASSETS=") + named
                                                      : std::string(" beside the program, installed or in the source "
                                                                    "tree; pass --assets"))
              << '\n';
    return 2;
  }
  options.assetsHow = assets->how;
  // A headless run draws no picture, and a window without --frames runs until closed, so neither
  // has a last frame to save that is known beforehand. This comes after the assets check, so a
  // command line wrong in both ways exits with 2, not 3.
  if (!options.screenshotFile.empty() && (options.headless || !options.framesGiven)) {
    std::cerr << "dimlight: --screenshot needs the window and --frames\n";
    return 3;
  }
  return options.headless ? app::runHeadless(options, assets->root) : app::runWindow(options, assets->root);
}
