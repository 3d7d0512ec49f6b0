/*
 * Checks that the input names in braces in a help text are replaced by the controls bound to them.
 * The first test calls ControlWords::fill directly with a text, a device and bindings read from an
 * in-memory store. The second goes through the real main menu: it reads the tutorial, rebinds two
 * keys on the settings screen, then changes device and language and reads the words again.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "game/frontend/ControlWords.h"
#include "game/frontend/MainMenuHandler.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using engine::BindingDevice;
using testing::MenuWorld;
using testing::menuScenes;

TEST(ControlWords, NameEachControlAsItIsBoundNow) {
  struct Case {
    const char* what;
    const char* key;  // a binding stored first, or null
    // Read when a key is given; the rows without one leave it null.
    const char* bound;
    BindingDevice device;
    const char* text;
    const char* shown;
  };
  // Move stands for four inputs, so rebinding forward alone changes the first of its four words: W
  // A S D becomes Up A S D. A stored pad name is turned into its printed form, y into Y. Braces
  // around an unknown name, or without a closing brace, are left in the text unchanged.
  const Case cases[] = {
      {"the keyboard's defaults", nullptr, nullptr, BindingDevice::Keyboard,
       "{Move} to walk, {Sprint} to run, {Use} to grab, {Fire1} to fire, {Back} to pause.",
       "W A S D to walk, Shift to run, E to grab, Left Click to fire, Escape to pause."},
      {"the pad's defaults, as the pad prints them", nullptr, nullptr, BindingDevice::Gamepad,
       "{Sprint} runs, {Use} grabs, {Fire1} fires, {Jump} jumps, {Back} pauses.",
       "LB / L3 runs, A grabs, RT fires, X jumps, B / Start pauses."},
      {"sprint rebound to one side's key", "controls.keyboard.Sprint", "Left Ctrl", BindingDevice::Keyboard,
       "{Sprint} to run", "Left Ctrl to run"},
      {"one move rebound", "controls.keyboard.Move Forward", "Up", BindingDevice::Keyboard, "{Move} to walk",
       "Up A S D to walk"},
      {"the pad's use rebound", "controls.gamepad.Use", "y", BindingDevice::Gamepad, "press {Use}", "press Y"},
      {"a keyboard rebinding leaves the pad's words", "controls.keyboard.Use", "F", BindingDevice::Gamepad,
       "press {Use}", "press A"},
      {"braces that name no input, and one left open", nullptr, nullptr, BindingDevice::Keyboard,
       "{Nothing} and {Use", "{Nothing} and {Use"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log log;
    log.setEcho(false);
    // A new store for each row keeps one row's rebinding out of the next.
    const std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::inMemory(log);
    if (c.key != nullptr) store->setString(c.key, c.bound);
    EXPECT_EQ(ControlWords::fill(c.text, engine::InputBindings::read(store.get()), c.device), c.shown);
  }
}

// The tutorial opened from the main menu, on the page that names a control.
struct Tutorial {
  MenuWorld menu{menuScenes()};
  const std::string pages = "Canvas/Tutorial Pannel/Frame/Screens/";

  Tutorial() {
    EXPECT_TRUE(menu.loads("MainMenu"));
    menu.seconds(0.6);
  }
  // Pages count from 1 and the tutorial opens on the first, so page 3 takes two clicks on Right.
  // The result is a copy of the text at that moment; after a change it has to be read again.
  std::string open(int page) {
    menu.act([] { MainMenuHandler::Instance->TutorialButtonClick(); });
    for (int i = 1; i < page; ++i) EXPECT_TRUE(menu.click("Canvas/Tutorial Pannel/Frame/Right"));
    return menu.textAt(pages + "Page " + std::to_string(page) + "/Body");
  }
  void close() { EXPECT_TRUE(menu.click("Canvas/Tutorial Pannel/Frame/Close")); }
};

TEST(ControlWords, TheTutorialNamesTheKeysAsRebountAndTheWordsOfTheDeviceInUse) {
  Tutorial t;
  std::string move = t.open(1);
  EXPECT_NE(move.find("W A S D to walk"), std::string::npos) << move;
  EXPECT_NE(move.find("Shift to run"), std::string::npos) << move;
  t.close();

  // The player puts sprint and use on other keys on the settings screen's Keys page.
  const std::string keys = "Canvas/Settings Screen/Keys/";
  ASSERT_TRUE(t.menu.click("Canvas/Setting Button/Sound"));
  ASSERT_TRUE(t.menu.click("Canvas/Setting Panel/Box/More Settings"));
  ASSERT_TRUE(t.menu.click("Canvas/Settings Screen/Tabs/Keys"));
  for (const auto& [row, key] : {std::pair{"Sprint", "Left Ctrl"}, std::pair{"Use or grab", "F"}}) {
    ASSERT_TRUE(t.menu.click(keys + row + "/Keyboard"));
    // The click makes the row wait for a key, and this supplies it. The frame that follows lets
    // the row take it before the next row is clicked.
    t.menu.world->input().notePressedKey(key);
    t.menu.frames(1);
  }
  ASSERT_TRUE(t.menu.click("Canvas/Settings Screen/Close"));

  move = t.open(1);
  EXPECT_NE(move.find("Left Ctrl to run"), std::string::npos) << move;
  t.close();
  // The tutorial is left open on page 3, which the checks below depend on.
  EXPECT_NE(t.open(3).find("press F to grab"), std::string::npos) << t.open(3);

  // The words follow the device the player picks up, on the page already showing.
  const std::string grab = t.pages + "Page 3/Body";
  // The page is not reopened: one frame must be enough to rewrite the text in view.
  t.menu.world->input().noteDeviceInUse("gamepad");
  t.menu.frames(1);
  EXPECT_NE(t.menu.textAt(grab).find("press A to grab"), std::string::npos) << t.menu.textAt(grab);
  t.menu.world->input().noteDeviceInUse("touch");
  t.menu.frames(1);
  EXPECT_NE(t.menu.textAt(grab).find("tap USE or GRAB"), std::string::npos) << t.menu.textAt(grab);
  // Back to the keyboard before the language changes, so the Spanish sentence must still name the
  // rebound F.
  t.menu.world->input().noteDeviceInUse("keyboard");
  t.menu.store->setString("ui.language", "es");
  t.menu.frames(1);
  EXPECT_NE(t.menu.textAt(grab).find("pulsa F para cogerlo"), std::string::npos) << t.menu.textAt(grab);
}

}  // namespace
}  // namespace game
