/*
 * Checks the screen that greets a new player over the main menu: when it appears, what dismisses
 * it for good, and that its choices and control hints follow the settings. The tests start from a
 * loaded menu with the stored done mark removed, then click, press back or change the device in
 * use. Loading the menu again within the same world stands for the next start, since the store
 * keeps its values across the load.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/core/ComfortSettings.h"
#include "game/frontend/FirstRunHandler.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::MenuWorld;
using testing::menuScenes;

const std::string kScreen = "Canvas/First Run";

// A player starting the game for the first time: nothing stored yet.
struct FirstRun {
  MenuWorld menu{menuScenes()};
  FirstRun() {
    // Removed before the load, because the menu decides from this key whether to show the screen.
    menu.store->deleteKey(kFirstRunDoneKey);
    EXPECT_TRUE(menu.loads("MainMenu"));
    menu.seconds(0.6);
  }
};

TEST(FirstRun, ShowsOnceOverTheMenuUntilStartIsPressed) {
  FirstRun f;
  EXPECT_TRUE(f.menu.shown(kScreen));
  EXPECT_EQ(f.menu.textAt(kScreen + "/Title"), "BEFORE THE DARK");
  // Loaded again with nothing pressed, so the mark is still missing and the screen must return.
  ASSERT_TRUE(f.menu.loads("MainMenu"));
  EXPECT_TRUE(f.menu.shown(kScreen)) << "shown again until the player has left it";

  ASSERT_TRUE(f.menu.click(kScreen + "/Start"));
  EXPECT_FALSE(f.menu.shown(kScreen));
  EXPECT_EQ(f.menu.store->getInt(kFirstRunDoneKey), 1);
  EXPECT_TRUE(f.menu.shown("Canvas/Play Button"));
  ASSERT_TRUE(f.menu.loads("MainMenu"));
  f.menu.frames(1);
  EXPECT_FALSE(f.menu.shown(kScreen)) << "never again once left";
}

// Back leaves the screen for this run without the exit dialog hiding behind it; with nothing
// confirmed, the screen greets the player again at the next start.
TEST(FirstRun, BackClosesItForThisRunInsteadOfOpeningTheExitDialog) {
  FirstRun f;
  f.menu.world->input().press(engine::buttons::kBack);
  f.menu.frames(1);
  f.menu.world->input().release(engine::buttons::kBack);
  // One more frame before the checks, so an exit dialog opened late by the same press would be
  // caught too.
  f.menu.frames(1);
  EXPECT_FALSE(f.menu.shown(kScreen));
  EXPECT_FALSE(f.menu.shown("Canvas/Exit Dialog"));
  EXPECT_TRUE(f.menu.shown("Canvas/Play Button"));
  // The fallback of 0 lets a missing key and a stored 0 both count as not done.
  EXPECT_EQ(f.menu.store->getInt(kFirstRunDoneKey, 0), 0);
  ASSERT_TRUE(f.menu.loads("MainMenu"));
  f.menu.frames(1);
  EXPECT_TRUE(f.menu.shown(kScreen));
}

// The language is changed first, so the later text size must read Grande and not its English word.
// Each click is checked twice, in the store and on the screen, to show that a choice is both kept
// and applied at once.
TEST(FirstRun, ItsChoicesAreTheSettingsScreensAndShowAtOnce) {
  FirstRun f;
  ASSERT_TRUE(f.menu.click(kScreen + "/Language/More"));
  EXPECT_EQ(f.menu.store->getString("ui.language"), "es");
  EXPECT_EQ(f.menu.textAt(kScreen + "/Language/Value Box/Value"), "Español");
  EXPECT_EQ(f.menu.textAt(kScreen + "/Title"), "ANTES DE LA OSCURIDAD");
  EXPECT_EQ(f.menu.textAt(kScreen + "/Start/Label"), "EMPEZAR");
  ASSERT_TRUE(f.menu.click(kScreen + "/Text size/More"));
  EXPECT_EQ(f.menu.store->getInt("ui.textSize"), 1);
  EXPECT_EQ(f.menu.textAt(kScreen + "/Text size/Value Box/Value"), "Grande");
  ASSERT_TRUE(f.menu.click(kScreen + "/Reduced flashes/Toggle"));
  EXPECT_EQ(f.menu.store->getInt(kReducedFlashesKey), 1);
  const engine::Object* toggle = f.menu.world->findByPath(kScreen + "/Reduced flashes/Toggle");
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->getComponent<engine::Image>()->sprite(), "switch_on") << "its pill shows it on";
}

TEST(FirstRun, TheControlsShownAreTheDeviceInUse) {
  FirstRun f;
  const std::string controls = kScreen + "/Controls";
  // Searching backwards from position 0 can match just at the start, so a result of 0 means that
  // the text begins with these words.
  EXPECT_EQ(f.menu.textAt(controls).rfind("Keyboard and mouse:", 0), 0u) << f.menu.textAt(controls);
  // The keyboard comes last, so the check after the loop reads the keyboard's words.
  for (const auto& [device, opening] : {std::pair{"gamepad", "Gamepad:"}, std::pair{"touch", "Touch:"},
                                        std::pair{"keyboard", "Keyboard and mouse:"}}) {
    SCOPED_TRACE(device);
    f.menu.world->input().noteDeviceInUse(device);
    f.menu.frames(1);
    EXPECT_EQ(f.menu.textAt(controls).rfind(opening, 0), 0u) << f.menu.textAt(controls);
  }
  EXPECT_NE(f.menu.textAt(controls).find("E to use or grab"), std::string::npos) << f.menu.textAt(controls);
  // Each device gets a different rebinding. On the pad, sprint must now read RB while use still
  // reads A; an F there would mean that the keyboard's binding had leaked in.
  f.menu.store->setString("controls.keyboard.Use", "F");
  f.menu.world->input().noteDeviceInUse("gamepad");
  f.menu.store->setString("controls.gamepad.Sprint", "rightshoulder");
  f.menu.frames(1);
  EXPECT_NE(f.menu.textAt(controls).find("RB runs, A uses or grabs"), std::string::npos)
      << "the pad's own rebinding, not the keyboard's: " << f.menu.textAt(controls);
}

}  // namespace
}  // namespace game
