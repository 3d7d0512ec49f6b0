#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/frontend/LayoutCheck.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::MenuWorld;
using testing::menuScenes;

// One screen of the menus: how to reach it from its scene just loaded, and the object whose
// pieces show (the open panel, or the whole canvas).
struct MenuScreen {
  const char* name;
  const char* scene;
  std::vector<std::string> clicks;
  const char* root;
};

const std::vector<MenuScreen>& menuScreens() {
  static const std::vector<MenuScreen> screens{
      {"main menu", "MainMenu", {}, "Canvas"},
      {"main menu with the links", "MainMenu", {"Canvas/Setting Button/Follow Us"}, "Canvas"},
      {"mode selection", "MainMenu", {"Canvas/Play Button"}, "Canvas/Mode Selection"},
      {"level selection panel", "MainMenu", {"Canvas/Play Button", "Canvas/Mode Selection/Box/Story Mode"},
       "Canvas/Level Selection"},
      {"sound panel", "MainMenu", {"Canvas/Setting Button/Sound"}, "Canvas/Setting Panel"},
      {"settings screen", "MainMenu", {"Canvas/Setting Button/Sound", "Canvas/Setting Panel/Box/More Settings"},
       "Canvas/Settings Screen"},
      {"settings screen, video", "MainMenu",
       {"Canvas/Setting Button/Sound", "Canvas/Setting Panel/Box/More Settings", "Canvas/Settings Screen/Tabs/Video"},
       "Canvas/Settings Screen"},
      {"settings screen, controls", "MainMenu",
       {"Canvas/Setting Button/Sound", "Canvas/Setting Panel/Box/More Settings",
        "Canvas/Settings Screen/Tabs/Controls"},
       "Canvas/Settings Screen"},
      {"settings screen, keys", "MainMenu",
       {"Canvas/Setting Button/Sound", "Canvas/Setting Panel/Box/More Settings", "Canvas/Settings Screen/Tabs/Keys"},
       "Canvas/Settings Screen"},
      {"about", "MainMenu", {"Canvas/Setting Button/About"}, "Canvas/Info Pannel"},
      {"how to play", "MainMenu", {"Canvas/Setting Button/How To Play"}, "Canvas/Tutorial Pannel"},
      {"how to play, page 3", "MainMenu",
       {"Canvas/Setting Button/How To Play", "Canvas/Tutorial Pannel/Frame/Right", "Canvas/Tutorial Pannel/Frame/Right"},
       "Canvas/Tutorial Pannel"},
      {"how to play, page 5", "MainMenu",
       {"Canvas/Setting Button/How To Play", "Canvas/Tutorial Pannel/Frame/Right", "Canvas/Tutorial Pannel/Frame/Right",
        "Canvas/Tutorial Pannel/Frame/Right", "Canvas/Tutorial Pannel/Frame/Right"},
       "Canvas/Tutorial Pannel"},
      {"change name", "MainMenu", {"Canvas/Right Buttons/Change Name"}, "Canvas/Change Name Pannel"},
      {"exit", "MainMenu", {"Canvas/Right Buttons/Exit"}, "Canvas/Exit Dialog"},
      {"level selection", "LevelSelection", {}, "Canvas"},
      {"armoury", "Shop", {}, "Canvas"},
  };
  return screens;
}

TEST(MenuLayout, NothingOverlapsOrLeavesTheSafeAreaOnAnyScreenShape) {
  testing::LayoutReader reader;
  ASSERT_TRUE(reader.hasFont());
  for (const MenuScreen& menuScreen : menuScreens()) {
    MenuWorld menu{menuScenes()};
    ASSERT_TRUE(menu.loads(menuScreen.scene)) << menuScreen.name;
    menu.seconds(0.6);
    for (const std::string& click : menuScreen.clicks) {
      ASSERT_TRUE(menu.click(click)) << menuScreen.name << ": " << click;
      menu.seconds(2.5);  // the panel and its buttons have grown in
    }
    testing::expectCleanOnEveryShape(reader, menu.at(menuScreen.root), menuScreen.name);
  }
}

}  // namespace
}  // namespace game
