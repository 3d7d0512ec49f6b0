#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/TextSettings.h"
#include "tests/game/frontend/LayoutCheck.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::MenuWorld;
using testing::menuScenes;

// One screen of the menus: how to reach it from its scene just loaded, and the object whose
// pieces show (the open panel, or the whole canvas), with the controls the player last used.
struct MenuScreen {
  std::string name;
  const char* scene;
  std::vector<std::string> clicks;
  const char* root;
  const char* device = "keyboard";
};

// Every page of the tutorial, its texts naming the keys of the device in use.
void addTutorialPages(std::vector<MenuScreen>& screens, const char* device) {
  std::vector<std::string> clicks{"Canvas/Setting Button/How To Play"};
  for (int page = 1; page <= 5; ++page) {
    screens.push_back({"how to play, page " + std::to_string(page) + " on the " + device, "MainMenu", clicks,
                       "Canvas/Tutorial Pannel", device});
    clicks.emplace_back("Canvas/Tutorial Pannel/Frame/Right");
  }
}

const std::vector<MenuScreen>& menuScreens() {
  static const std::vector<MenuScreen> screens = [] {
    std::vector<MenuScreen> all{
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
        {"change name", "MainMenu", {"Canvas/Right Buttons/Change Name"}, "Canvas/Change Name Pannel"},
        {"exit", "MainMenu", {"Canvas/Right Buttons/Exit"}, "Canvas/Exit Dialog"},
        {"level selection", "LevelSelection", {}, "Canvas"},
        {"armoury", "Shop", {}, "Canvas"},
    };
    for (const char* device : {"keyboard", "gamepad", "touch"}) addTutorialPages(all, device);
    return all;
  }();
  return screens;
}

// Every screen in both of the game's languages: a longer Spanish sentence wraps where the
// English one does not.
class MenuLayout : public ::testing::TestWithParam<std::string> {};

TEST_P(MenuLayout, NothingOverlapsOrLeavesTheSafeAreaOnAnyScreenShape) {
  testing::LayoutReader reader;
  ASSERT_TRUE(reader.hasFont());
  for (const MenuScreen& menuScreen : menuScreens()) {
    SCOPED_TRACE(GetParam());
    MenuWorld menu{menuScenes()};
    menu.store->setString(engine::textsettings::kLanguageKey, GetParam());
    menu.world->input().noteDeviceInUse(menuScreen.device);
    ASSERT_TRUE(menu.loads(menuScreen.scene)) << menuScreen.name;
    menu.seconds(0.6);
    for (const std::string& click : menuScreen.clicks) {
      ASSERT_TRUE(menu.click(click)) << menuScreen.name << ": " << click;
      menu.seconds(2.5);  // the panel and its buttons have grown in
    }
    ASSERT_EQ(menu.world->input().deviceInUse(), menuScreen.device) << menuScreen.name;
    testing::expectCleanOnEveryShape(reader, menu.at(menuScreen.root), menuScreen.name);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, MenuLayout, ::testing::Values("en", "es"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace game
