/*
 * Plays the menus and a level with gamepad buttons and checks that the focus lands where a player
 * needs it. A helper struct owns a menu world, sets menu mode before each frame it runs, and turns
 * button presses into frames. The first test follows one path from the splash scene into story
 * level 1, through pause and back to play. The second opens each listed screen with pointer
 * clicks, then searches the focus graph by pad steps and compares what it found with the buttons
 * that could be clicked there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/kit/MouseLook.h"
#include "game/level/UiManager.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::menuScenes;
using testing::MenuWorld;

// A player with a gamepad only, through the real scenes: menu mode is on whenever the window
// would free the mouse (game time stopped, or no look control live).
struct PadPlayer {
  MenuWorld menu{menuScenes()};
  // Bound from the world of the member above, so menu has to stay declared first: members are
  // initialised in declaration order.
  engine::UiSystem& ui = menu.world->system<engine::UiSystem>();

  [[nodiscard]] std::string scene() const { return menu.world->scenes().activeScene(); }
  // Both conditions are needed: game time must run and at least one MouseLook must be enabled. A
  // running menu scene without a live look control therefore counts as not playing.
  [[nodiscard]] bool playing() const {
    if (menu.world->time().timeScale() <= 0.0f) return false;
    for (const MouseLook* look : menu.world->findComponents<MouseLook>()) {
      if (look->enabled()) return true;
    }
    return false;
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      // Worked out again before each frame, since a frame may pause the game or change the scene.
      ui.setMenuMode(!playing());
      menu.frames(1);
    }
  }
  // The scene is checked a second time after the 30 settling frames, so a scene that was only
  // passed through gives false. Those frames go through frames(), which brings menu mode in line
  // with the new scene.
  bool waitFor(const std::string& name) {
    const bool reached = menu.framesUntil([&] { return scene() == name; });
    frames(30);
    return reached && scene() == name;
  }
  // A press of one frame, then time for the menu's tweens to settle.
  void tap(std::string_view button) {
    menu.world->input().press(button);
    frames(1);
    menu.world->input().release(button);
    frames(40);
  }
  // A quick press, for walking a settled screen.
  void step(std::string_view button) {
    menu.world->input().press(button);
    frames(1);
    menu.world->input().release(button);
    // The frame after the release lets the next step count as a new press, even of the same
    // button.
    frames(1);
  }
  // The focus shown afresh on its start: the pointer moves (it goes), then "Use" (it comes).
  void restart() {
    // Alternates between two positions, because sending the same one twice would be no movement
    // and would leave the focus where it was.
    pointerSide_ = !pointerSide_;
    menu.world->input().pointerMove(pointerSide_ ? engine::Vec2(1.0f) : engine::Vec2(2.0f));
    frames(1);
    step(engine::buttons::kUse);
  }
  // Every button the pad reaches on the screen as it stands, stepping in the four directions
  // from the start and from everything reached.
  std::set<std::string> reachedByPad() {
    const std::string_view directions[] = {engine::buttons::kNavigateUp, engine::buttons::kNavigateDown,
                                           engine::buttons::kNavigateLeft, engine::buttons::kNavigateRight};
    // Flipping the lowest bit pairs 0 with 1 (up, down) and 2 with 3 (left, right), so the order
    // of the array above matters.
    const auto opposite = [&](std::size_t i) { return directions[i ^ 1u]; };
    // Maps each button found to the steps that lead to it from the start. Its keys also serve as
    // the visited set.
    std::map<std::string, std::vector<std::string_view>> paths;
    restart();
    if (focus() == "none") return {};
    std::vector<std::string> todo{focus()};
    paths[focus()] = {};
    // Replays the recorded steps from a fresh start, which relies on restart() landing on the same
    // button every time.
    const auto goTo = [&](const std::string& target) {
      if (focus() == target) return;
      restart();
      for (std::string_view direction : paths[target]) step(direction);
    };
    while (!todo.empty()) {
      const std::string at = todo.back();
      todo.pop_back();
      for (std::size_t i = 0; i < 4; ++i) {
        // Needed before each direction: the opposite step below need not lead back, for instance
        // when two buttons share one neighbour.
        goTo(at);
        step(directions[i]);
        const std::string reached = focus();
        if (paths.count(reached) == 0) {
          // The new path is the current one plus one step: if down reached this button and right
          // reaches the next, the next is stored as down, right.
          paths[reached] = paths[at];
          paths[reached].push_back(directions[i]);
          todo.push_back(reached);
        }
        // A shortcut that often spares a full replay. It is skipped when the focus did not move,
        // as stepping back would then leave the button.
        if (reached != at) step(opposite(i));
      }
    }
    std::set<std::string> reached;
    for (const auto& [path, how] : paths) reached.insert(path);
    return reached;
  }
  // The buttons under this path that show (an image to see) and a press could click now.
  [[nodiscard]] std::vector<std::string> clickableUnder(const std::string& root) const {
    std::vector<std::string> found;
    for (const engine::Button* button : menu.world->findComponents<engine::Button>()) {
      const std::string path = button->object().path();
      // A slider's track is the pointer's; the pad steps it with the buttons beside it.
      const bool track = button->object().getComponent<engine::Slider>() != nullptr;
      // The added slash keeps out the root itself and siblings whose names merely begin with the
      // root's name; rfind from position 0 tests the prefix only.
      if (button->clickable() && !track && button->targetImage() != nullptr && path.rfind(root + "/", 0) == 0) {
        found.push_back(path);
      }
    }
    return found;
  }

  [[nodiscard]] std::string focus() const {
    const engine::Button* focused = ui.focusedButton();
    return focused == nullptr ? "none" : focused->object().path();
  }

 private:
  bool pointerSide_ = false;
};

constexpr std::string_view kUse = engine::buttons::kUse;
constexpr std::string_view kBack = engine::buttons::kBack;
constexpr std::string_view kDown = engine::buttons::kNavigateDown;

TEST(MenuGamepad, APadAloneStartsStoryLevelOnePausesAndResumes) {
  PadPlayer p;
  ASSERT_TRUE(p.menu.loads("Splash"));
  ASSERT_TRUE(p.waitFor("MainMenu"));
  p.menu.seconds(0.6);
  p.frames(1);
  EXPECT_EQ(p.focus(), "none") << "no focus before the pad is touched";

  // The first press only brings up the focus; the second one clicks.
  p.tap(kUse);
  EXPECT_EQ(p.focus(), "Canvas/Play Button");
  p.tap(kUse);
  ASSERT_TRUE(p.menu.shown("Canvas/Mode Selection"));
  EXPECT_EQ(p.focus(), "Canvas/Mode Selection/Box/Hit Mode") << "the panel that opened takes the focus";
  p.tap(kDown);
  EXPECT_EQ(p.focus(), "Canvas/Mode Selection/Box/Story Mode");
  p.tap(kUse);
  ASSERT_TRUE(p.menu.shown("Canvas/Level Selection"));
  EXPECT_EQ(p.focus(), "Canvas/Level Selection/Box/Levels/Level 1");
  p.tap(kUse);
  ASSERT_TRUE(p.waitFor("Gameplay"));
  EXPECT_EQ(GameManager::Instance->GameMode, kStoryMode);
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 1);
  EXPECT_EQ(p.focus(), "none") << "a level being played has no focus";

  // Pausing stops game time, so playing() turns false and the next frame switches menu mode on.
  p.tap(kBack);
  ASSERT_TRUE(p.menu.shown("Canvas/Pause Screen"));
  EXPECT_NE(p.focus(), "none") << "the pad was in use: the pause menu is focused at once";
  EXPECT_EQ(p.focus(), "Canvas/Pause Screen/Resume");
  p.tap(kUse);
  EXPECT_FALSE(p.menu.shown("Canvas/Pause Screen"));
  EXPECT_EQ(p.menu.world->time().timeScale(), 1.0f);
}

TEST(MenuGamepad, EveryButtonOfEveryScreenIsReachedByThePad) {
  struct Case {
    const char* screen;
    std::function<void(PadPlayer&)> open;
    std::string root;
  };
  // The ASSERT macros return from the function they stand in, so these helpers must return void.
  const auto toMainMenu = [](PadPlayer& p) {
    ASSERT_TRUE(p.menu.loads("MainMenu"));
    p.menu.seconds(0.6);
  };
  const auto click = [](PadPlayer& p, const std::string& path) {
    ASSERT_TRUE(p.menu.click(path)) << path;
    p.menu.seconds(1.0);
  };
  const auto toPause = [&](PadPlayer& p) {
    toMainMenu(p);
    click(p, "Canvas/Play Button");
    click(p, "Canvas/Mode Selection/Box/Story Mode");
    ASSERT_TRUE(p.menu.click("Canvas/Level Selection/Box/Levels/Level 1"));
    ASSERT_TRUE(p.waitFor("Gameplay"));
    p.menu.back();
    p.menu.seconds(1.0);
  };
  const Case cases[] = {
      {"main menu", toMainMenu, "Canvas"},
      {"mode selection",
       [&](PadPlayer& p) {
         toMainMenu(p);
         click(p, "Canvas/Play Button");
       },
       "Canvas/Mode Selection"},
      {"level selection",
       [&](PadPlayer& p) {
         toMainMenu(p);
         click(p, "Canvas/Play Button");
         click(p, "Canvas/Mode Selection/Box/Story Mode");
       },
       "Canvas/Level Selection"},
      {"settings panel",
       [&](PadPlayer& p) {
         toMainMenu(p);
         click(p, "Canvas/Setting Button/Sound");
       },
       "Canvas/Setting Panel"},
      {"settings screen",
       [&](PadPlayer& p) {
         toMainMenu(p);
         click(p, "Canvas/Setting Button/Sound");
         click(p, "Canvas/Setting Panel/Box/More Settings");
       },
       "Canvas/Settings Screen"},
      {"change name",
       [&](PadPlayer& p) {
         toMainMenu(p);
         click(p, "Canvas/Right Buttons/Change Name");
       },
       "Canvas/Change Name Pannel"},
      {"shop",
       [](PadPlayer& p) {
         ASSERT_TRUE(p.menu.loads("Shop"));
         p.menu.seconds(1.0);
       },
       "Canvas"},
      {"pause", toPause, "Canvas/Pause Screen"},
      {"level complete",
       [&](PadPlayer& p) {
         toPause(p);
         // Leaves the pause first, so the level completes while it is running.
         p.menu.back();
         UiManager::Instance->OnLevelCompleted.invoke();
         p.menu.seconds(6.0);
       },
       "Canvas/Level Complete Screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    PadPlayer p;
    c.open(p);
    // Set by hand because the openers run frames through menu directly, past the helper that keeps
    // the mode up to date.
    p.ui.setMenuMode(true);
    const std::vector<std::string> expected = p.clickableUnder(c.root);
    // An empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(expected.empty());
    const std::set<std::string> reached = p.reachedByPad();
    // Checked one way only: the pad may also reach buttons outside the root.
    for (const std::string& path : expected) EXPECT_EQ(reached.count(path), 1u) << path << " is out of the pad's reach";
  }
}

}  // namespace
}  // namespace game
