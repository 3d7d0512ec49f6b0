/*
 * Drives the main menu's settings screen through clicks, pointer drags and key presses, then
 * checks three things against each other: what a row shows, what the settings store holds, and
 * what the device, video, sound and haptics readers make of it. A test builds its own world,
 * writes any stored values it needs, opens the screen, and from there names rows by caption.
 * Looking a row up may press a tab, so even reading a value can change the page showing. The key
 * binding rows are reached by full path instead.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/input/devices/DeviceSettings.h"
#include "engine/platform/HapticSettings.h"
#include "engine/render/VideoSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/SettingsScreenHandler.h"
#include "game/services/SoundManager.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::MenuWorld;
using testing::menuScenes;

// The trailing slash lets page and row names be appended directly; checks on the screen object
// itself spell its path without it.
const std::string kScreen = "Canvas/Settings Screen/";
// The pages row() searches, by object name, which is also the name of the tab that shows each one.
// Keys is left out because its rows have a different shape, with a keyboard and a gamepad cell in
// each.
const std::vector<std::string> kPages{"Sound", "Video", "Controls"};

// A fresh world and store for one test. Values a test wants the screen to find must be put in
// menu.store before open().
struct SettingsFixture {
  MenuWorld menu{menuScenes()};

  SettingsFixture() = default;
  // Walks the player's route from the main menu to the settings screen, checking each step. A
  // failed ASSERT leaves open() but not the test that called it, so the checks after it still run
  // and fail too; look at the first failure.
  void open() {
    ASSERT_TRUE(menu.loads("MainMenu"));
    menu.seconds(0.6);
    ASSERT_TRUE(menu.click("Canvas/Setting Button/Sound"));
    ASSERT_TRUE(menu.click("Canvas/Setting Panel/Box/More Settings"));
    ASSERT_TRUE(menu.shown("Canvas/Settings Screen"));
  }
  // The row's path, with its page's tab pressed when the page is not showing.
  std::string row(const std::string& caption) {
    for (const std::string& page : kPages) {
      const std::string path = kScreen + page + "/" + caption;
      // A caption is tried on each page in turn, so one that appeared on two pages would resolve
      // to the earlier page in kPages.
      if (menu.world->findByPath(path) == nullptr) continue;
      // A tab is pressed just when its page is hidden. Repeated lookups on one page therefore
      // click nothing, which the drag test needs while it holds the pointer down.
      if (!menu.shown(kScreen + page)) {
        EXPECT_TRUE(menu.click(kScreen + "Tabs/" + page));
      }
      return path;
    }
    // A wrong caption marks the test failed but lets it go on, with a path that has no page in it.
    ADD_FAILURE() << "no row " << caption;
    return kScreen + caption;
  }
  // What the row shows: its value's text, or for a switch "On" or "Off" as its picture says.
  [[nodiscard]] std::string value(const std::string& caption) {
    const std::string path = row(caption);
    // Sliders keep their text inside the value box and other rows directly under the row, so both
    // places are tried. A row with neither is read as a switch; Sprint has a text as well as a
    // switch, and here its text wins.
    for (const char* holder : {"/Value Box/Value", "/Value"}) {
      if (menu.world->findByPath(path + holder) != nullptr) return menu.textAt(path + holder);
    }
    return switchPicture(caption);
  }
  [[nodiscard]] std::string switchPicture(const std::string& caption) {
    // Goes by the sprite's name alone. A missing switch or an unexpected sprite comes back as a
    // bracketed text, so a failed comparison prints what was found instead of crashing on a null.
    const engine::Object* toggle = menu.world->findByPath(row(caption) + "/Toggle");
    const auto* picture = toggle == nullptr ? nullptr : toggle->getComponent<engine::Image>();
    if (picture == nullptr) return "<no switch in " + caption + ">";
    if (picture->sprite() == "switch_on") return "On";
    if (picture->sprite() == "switch_off") return "Off";
    return "<switch picture " + picture->sprite() + ">";
  }
  // Looks the row up once, so its page is showing before the first click, then clicks the named
  // child of the row as often as asked. Each click must land, even one that leaves the value at
  // its limit.
  void press(const std::string& caption, const std::string& button, int times = 1) {
    const std::string path = row(caption);
    for (int i = 0; i < times; ++i) EXPECT_TRUE(menu.click(path + "/" + button)) << caption << "/" << button;
  }
};

TEST(SettingsScreen, NumbersStepWithinTheirRangesAndAreStored) {
  SettingsFixture f;
  f.open();
  // The shown texts double as the expected stored numbers through std::stof, so they have to stay
  // plain numbers without a unit.
  struct Case {
    const char* row;
    const char* key;
    const char* initial;
    int ups;
    const char* top;
    int downs;
    const char* bottom;
  };
  // The press counts are meant to reach the limits with room to spare, so the range's end has to
  // stop the value, not the count. Brightness needs 10 steps of 0.1 from 1.0 to 2.0 and gets 20,
  // then needs 15 down to 0.5 and gets 30.
  const Case cases[] = {
      {"Field of view", "video.fieldOfView", "70", 20, "100", 30, "50"},
      {"Brightness", "video.brightness", "1.0", 20, "2.0", 30, "0.5"},
      {"Mouse look speed", "look.mouse.sensitivity", "1.0", 60, "5.0", 60, "0.1"},
      {"Touch controls size", "touch.scale", "1.0", 15, "2.0", 20, "0.5"},
      {"Touch controls opacity", "touch.opacity", "0.6", 10, "1.0", 15, "0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(f.value(c.row), c.initial);
    f.press(c.row, "More", c.ups);
    EXPECT_EQ(f.value(c.row), c.top);
    EXPECT_FLOAT_EQ(f.menu.store->getFloat(c.key), std::stof(c.top));
    f.press(c.row, "Less", c.downs);
    EXPECT_EQ(f.value(c.row), c.bottom);
    // Repeated steps of a tenth add up rounding error in a float, hence a tolerance here.
    EXPECT_NEAR(f.menu.store->getFloat(c.key), std::stof(c.bottom), 1e-5f);
  }
  // Mouse look speed was left at its bottom by the loop, so the device settings must read 0.1 from
  // the same store.
  EXPECT_NEAR(engine::DeviceSettings::read(f.menu.store.get()).mouse.sensitivity, 0.1f, 1e-5f)
      << "the device layer reads what the screen wrote";
}

TEST(SettingsScreen, SwitchesFlipAndTheFrameCapCycles) {
  SettingsFixture f;
  f.open();
  EXPECT_EQ(f.value("Mouse invert Y"), "Off");
  f.press("Mouse invert Y", "Toggle");
  EXPECT_EQ(f.value("Mouse invert Y"), "On");
  EXPECT_TRUE(engine::DeviceSettings::read(f.menu.store.get()).mouse.invertY);
  EXPECT_FALSE(engine::DeviceSettings::read(f.menu.store.get()).touch.invertY) << "each device its own";
  f.press("Swap touch sides", "Toggle");
  EXPECT_TRUE(engine::DeviceSettings::read(f.menu.store.get()).touchControls.swap);
  f.press("Captions", "Toggle");
  EXPECT_EQ(f.menu.store->getInt(kCaptionsKey), 1);

  EXPECT_EQ(f.value("Frame rate cap"), "60 fps");
  // The caps form a ring of 30, 60 and uncapped: three presses of More from 60 come back to 60,
  // and one Less then gives 30.
  for (const char* expected : {"Uncapped", "30 fps", "60 fps"}) {
    f.press("Frame rate cap", "More");
    EXPECT_EQ(f.value("Frame rate cap"), expected);
  }
  f.press("Frame rate cap", "Less");
  EXPECT_EQ(engine::videoFrameCap(*f.menu.store), 30);

  EXPECT_EQ(f.value("Picture quality"), "Medium");
  // Unlike the frame cap, quality has ends. The second High shows that More at the top changes
  // nothing, and three presses of Less from High need just two to reach Low.
  for (const char* expected : {"High", "High"}) {
    f.press("Picture quality", "More");
    EXPECT_EQ(f.value("Picture quality"), expected) << "it stops at the top";
  }
  f.press("Picture quality", "Less", 3);
  EXPECT_EQ(f.value("Picture quality"), "Low");
  EXPECT_EQ(engine::videoQuality(*f.menu.store), engine::QualityPreset::Low);
}

// Checks the service's own flags after each press, so a switch that merely changed its picture
// would fail. Turning music off must leave effects on.
TEST(SettingsScreen, MusicAndEffectsAreTheSoundServicesSwitches) {
  SettingsFixture f;
  f.open();
  SoundManager* sound = Singleton<SoundManager>::Instance(*f.menu.world);
  EXPECT_EQ(f.value("Music"), "On");
  f.press("Music", "Toggle");
  EXPECT_FALSE(sound->MusicEnabled());
  EXPECT_TRUE(sound->EffectsEnabled());
  EXPECT_EQ(f.value("Music"), "Off");
  f.press("Sound effects", "Toggle");
  EXPECT_FALSE(sound->EffectsEnabled());
}

// Three kinds of bad stored value: a number past the range goes to the nearest end (400 to 100), a
// text where a number belongs gives the default 1.0, and a cap that is not on offer (144) gives
// 60.
TEST(SettingsScreen, StoredValuesOutOfRangeAreShownClamped) {
  SettingsFixture f;
  f.menu.store->setFloat("video.fieldOfView", 400.0f);
  f.menu.store->setString("video.brightness", "bright");
  f.menu.store->setInt("video.frameCap", 144);
  f.open();
  EXPECT_EQ(f.value("Field of view"), "100");
  EXPECT_EQ(f.value("Brightness"), "1.0");
  EXPECT_EQ(f.value("Frame rate cap"), "60 fps");
  // Pressing More at the top leaves the store holding 100 in place of the 400 put there.
  f.press("Field of view", "More");
  EXPECT_FLOAT_EQ(f.menu.store->getFloat("video.fieldOfView"), 100.0f);
}

// The symbol's red channel follows brightness in proportion, measured against its own value at the
// default 1.0, so the test does not depend on the picture's colour. Ten steps up give 2.0 and
// double it; fifteen down give 0.5 and halve it.
TEST(SettingsScreen, TheCalibrationSymbolBrightensWithTheSetting) {
  SettingsFixture f;
  f.open();
  auto* symbol = f.menu.at(kScreen + "Video/Calibration/Picture/Symbol").getComponent<engine::Image>();
  const float atOne = symbol->color().r;
  f.press("Brightness", "More", 10);
  EXPECT_NEAR(symbol->color().r, atOne * 2.0f, 1e-4f);
  f.press("Brightness", "Less", 15);
  EXPECT_NEAR(symbol->color().r, atOne * 0.5f, 1e-4f);
}

TEST(SettingsScreen, DoneReturnsToTheSettingPanel) {
  SettingsFixture f;
  f.open();
  ASSERT_TRUE(f.menu.click(kScreen + "Close"));
  EXPECT_FALSE(f.menu.shown("Canvas/Settings Screen"));
  EXPECT_TRUE(f.menu.shown("Canvas/Setting Panel"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Volumes are stored as per cent from 0 to 100, while the mixer takes a share from 0 to 1. Three
// steps of 5 down from 100 give 85 in the store and 0.85 as the music group's gain.
TEST(SettingsScreen, VolumeSlidersStepByFivePerCentAndReachTheMixerAtOnce) {
  SettingsFixture f;
  f.menu.store->setFloat("sound.ambienceVolume", 180.0f);
  f.menu.store->setFloat("sound.effectsVolume", 12.0f);
  f.open();
  EXPECT_EQ(f.value("Ambience volume"), "100 %") << "a stored value out of range is shown clamped";
  f.press("Music volume", "Less", 3);
  EXPECT_EQ(f.value("Music volume"), "85 %");
  EXPECT_FLOAT_EQ(f.menu.store->getFloat("sound.musicVolume"), 85.0f);
  EXPECT_FLOAT_EQ(f.menu.world->system<engine::Audio>().mixer().groupGain(engine::MixGroup::Music), 0.85f);
  auto* bar = f.menu.at(f.row("Music volume") + "/Value Box/Bar").getComponent<engine::Image>();
  EXPECT_NEAR(bar->fillAmount(), 0.85f, 1e-5f);
  // From 12, More goes to the next multiple of five, 15, and not to 17.
  f.press("Effects volume", "More");
  EXPECT_EQ(f.value("Effects volume"), "15 %") << "a value off the grid steps onto it";
  // Three presses reach 0 and two more stay there. The following More gives 5, so presses at the
  // end are not saved up.
  f.press("Effects volume", "Less", 5);
  EXPECT_EQ(f.value("Effects volume"), "0 %");
  f.press("Effects volume", "More");
  EXPECT_EQ(f.value("Effects volume"), "5 %");
  EXPECT_EQ(f.value("Sound effects"), "On") << "the switch beside it keeps its own state";
}

// Dragging a slider's track as a mouse or a finger does: a press on it, moves, a release.
TEST(SettingsScreen, SlidersFollowADragAlongTheirTrackOnTheGridOfTheirSteps) {
  struct Case {
    const char* row;
    const char* key;
    float downAt, moveTo, upAt;  // shares of the track's width
    const char* whileMoved;      // shown after the move, before the release
    float stored;                // after the release
  };
  // Worked values: 0.22 of the 0 to 100 volume track is 22, which snaps to 20. 0.52 of the 0.1 to
  // 5.0 look speed track is 0.1 + 0.52 * 4.9 = 2.648, which snaps to 2.6. The shares 1.4 and -0.3
  // lie outside the track and give its ends, 100 and 50.
  const Case cases[] = {
      {"Music volume", "sound.musicVolume", 0.5f, 0.22f, 0.9f, "20 %", 90.0f},
      {"Mouse look speed", "look.mouse.sensitivity", 0.0f, 1.0f, 0.52f, "5.0", 2.6f},
      {"Field of view", "video.fieldOfView", 0.5f, 1.4f, -0.3f, "100", 50.0f},
  };
  SettingsFixture f;
  f.open();
  engine::Input& input = f.menu.world->input();
  const engine::UiScreen& screen = f.menu.world->system<engine::UiSystem>().screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // The lookup comes before the rectangle is measured because it brings the row's page into
    // view.
    const std::string track = f.row(c.row) + "/Value Box";
    const auto box = engine::screenRectOf(f.menu.at(track), screen);
    ASSERT_TRUE(box.has_value());
    const auto at = [&](float share) {
      return engine::Vec2{box->min.x + share * box->size().x, box->center().y};
    };
    // A frame runs after the press and after the first move, so the interface handles each before
    // the next pointer event arrives.
    input.pointerPress(at(c.downAt));
    f.menu.frames(1);
    input.pointerMove(at(c.moveTo));
    f.menu.frames(1);
    EXPECT_EQ(f.value(c.row), c.whileMoved) << "the value follows the pointer while it is held";
    // The last move and the release fall in the same frame, so the value stored must come from
    // where the pointer was let go.
    input.pointerMove(at(c.upAt));
    input.pointerRelease();
    f.menu.frames(1);
    EXPECT_NEAR(f.menu.store->getFloat(c.key), c.stored, 1e-4f);
    auto* bar = f.menu.at(track + "/Bar").getComponent<engine::Image>();
    // The bar may differ a little from the pointer's share because values sit on a grid: 2.6 fills
    // (2.6 - 0.1) / 4.9 = 0.510 of the track, against the pointer's 0.52.
    EXPECT_NEAR(bar->fillAmount(), std::clamp(c.upAt, 0.0f, 1.0f), 0.03f);
  }
  EXPECT_FLOAT_EQ(f.menu.world->system<engine::Audio>().mixer().groupGain(engine::MixGroup::Music), 0.9f)
      << "a dragged volume reaches the mixer";
  // The steps beside a dragged slider still go from where the drag left it.
  f.press("Music volume", "Less");
  EXPECT_EQ(f.value("Music volume"), "85 %");
}

// Rows are still found by their English captions after the switch, since those are object names in
// a path; just the drawn texts are translated.
TEST(SettingsScreen, TheLanguageChangesEveryLabelAtOnceAndIsStored) {
  SettingsFixture f;
  f.open();
  EXPECT_EQ(f.menu.textAt(kScreen + "Label"), "SETTINGS");
  EXPECT_EQ(f.value("Language"), "English");
  f.press("Language", "More");
  EXPECT_EQ(f.menu.store->getString("ui.language"), "es");
  EXPECT_EQ(f.value("Language"), "Español");
  EXPECT_EQ(f.menu.textAt(kScreen + "Label"), "AJUSTES");
  EXPECT_EQ(f.menu.textAt(f.row("Language") + "/Label"), "Idioma");
  EXPECT_EQ(f.value("Picture quality"), "Media") << "the values the screen writes follow too";
  EXPECT_EQ(f.value("Sprint"), "Mantener");
  EXPECT_EQ(f.value("Frame rate cap"), "60 fps");
  f.press("Language", "More");
  EXPECT_EQ(f.value("Language"), "English") << "the last language wraps round to the first";
  f.press("Language", "Less");
  EXPECT_EQ(f.value("Language"), "Español");
  EXPECT_EQ(f.menu.textAt("Canvas/Setting Panel/Box/More Settings/Label"), "MÁS AJUSTES")
      << "labels off the screen change as well";
}

// The size is stored as an index from 0 to 2. The 7 is shown as the last step, and More at that
// end leaves a valid 2 in the store. Three presses of Less from Large stop at 0.
TEST(SettingsScreen, TheTextSizeHasThreeStepsAndIsStored) {
  SettingsFixture f;
  f.menu.store->setInt("ui.textSize", 7);
  f.open();
  EXPECT_EQ(f.value("Text size"), "Largest") << "a stored value out of range is shown clamped";
  f.press("Text size", "More");
  EXPECT_EQ(f.menu.store->getInt("ui.textSize"), 2);
  f.press("Text size", "Less");
  EXPECT_EQ(f.value("Text size"), "Large");
  f.press("Text size", "Less", 3);
  EXPECT_EQ(f.value("Text size"), "Normal");
  EXPECT_EQ(f.menu.store->getInt("ui.textSize"), 0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Follows one row through rebinding on the keyboard and pad, a cancelled attempt and a reset. The
// steps build on each other: the Escape check expects the E bound earlier, and the reset has to
// undo both devices.
TEST(SettingsScreen, AKeyIsRebountByPressingItAndAConflictShowsOnBothRows) {
  SettingsFixture f;
  f.open();
  ASSERT_TRUE(f.menu.click(kScreen + "Tabs/Keys"));
  const std::string jump = kScreen + "Keys/Jump/";
  const std::string use = kScreen + "Keys/Use or grab/";
  EXPECT_EQ(f.menu.textAt(jump + "Keyboard/Value"), "Space");
  EXPECT_EQ(f.menu.textAt(kScreen + "Keys/Sprint/Keyboard/Value"), "Left Shift / Right Shift");
  // Pad buttons as the pad prints them, not as the bindings name them.
  const std::pair<const char*, const char*> printed[] = {
      {"Jump", "X"}, {"Fire", "RT"}, {"Sprint", "LB / L3"}, {"Back or pause", "B / Start"}};
  for (const auto& [row, label] : printed) {
    EXPECT_EQ(f.menu.textAt(kScreen + "Keys/" + row + "/Gamepad/Value"), label) << row;
  }

  // Clicking a cell makes it wait for input, and the prompt replaces its text. The key noted next
  // is taken when a frame runs, so the frame must come before the checks.
  ASSERT_TRUE(f.menu.click(jump + "Keyboard"));
  EXPECT_EQ(f.menu.textAt(jump + "Keyboard/Value"), "Press a key");
  f.menu.world->input().notePressedKey("E");
  f.menu.frames(1);
  EXPECT_EQ(f.menu.store->getString("controls.keyboard.Jump"), "E");
  EXPECT_EQ(f.menu.textAt(jump + "Keyboard/Value"), "E");
  EXPECT_EQ(f.menu.textAt(jump + "Conflict/Keyboard"), "Also Use or grab") << "the other row named as its label reads";
  EXPECT_EQ(f.menu.textAt(use + "Conflict/Keyboard"), "Also Jump");

  ASSERT_TRUE(f.menu.click(jump + "Gamepad"));
  // The keyboard's Q arrives first and must not end the wait or be stored for the pad.
  f.menu.world->input().notePressedKey("Q");
  f.menu.world->input().notePressedPadButton("y");
  f.menu.frames(1);
  EXPECT_EQ(f.menu.store->getString("controls.gamepad.Jump"), "y") << "the pad waits for a pad button";
  EXPECT_EQ(f.menu.textAt(jump + "Gamepad/Value"), "Y");

  ASSERT_TRUE(f.menu.click(jump + "Keyboard"));
  f.menu.world->input().notePressedKey("Escape");
  f.menu.frames(1);
  EXPECT_EQ(f.menu.textAt(jump + "Keyboard/Value"), "E") << "Escape gives up and keeps the binding";

  ASSERT_TRUE(f.menu.click(kScreen + "Keys/Reset"));
  EXPECT_EQ(f.menu.textAt(jump + "Keyboard/Value"), "Space");
  EXPECT_EQ(f.menu.textAt(jump + "Gamepad/Value"), "X");
  EXPECT_EQ(f.menu.textAt(use + "Conflict/Keyboard"), "");
  // Reset removes the stored key instead of writing the default into it, so Space comes from the
  // built-in bindings.
  EXPECT_FALSE(f.menu.store->hasKey("controls.keyboard.Jump"));
}

TEST(SettingsScreen, TheControlsPageHasTheTouchSwitchesAndTheSprintMode) {
  SettingsFixture f;
  f.open();
  f.press("Fixed touch stick", "Toggle");
  f.press("Sprint past the stick's ring", "Toggle");
  const auto touch = engine::DeviceSettings::read(f.menu.store.get()).touchControls;
  EXPECT_TRUE(touch.fixedJoystick);
  EXPECT_TRUE(touch.autoSprint);
  // Sprint is the one row here read both ways: value() gives the mode's name and switchPicture()
  // the state of the pill.
  EXPECT_EQ(f.value("Sprint"), "Hold");
  EXPECT_EQ(f.switchPicture("Sprint"), "Off");
  f.press("Sprint", "Toggle");
  EXPECT_EQ(f.value("Sprint"), "Toggle") << "the way in force is named beside the pill";
  EXPECT_EQ(f.switchPicture("Sprint"), "On");
  EXPECT_EQ(f.menu.store->getInt("controls.sprintToggle"), 1);
}

// Every on/off row is a pill switch showing its state, with no ON or OFF written on it; a
// value stored behind the screen's back shows once the screen is drawn again.
TEST(SettingsScreen, EverySwitchRowShowsItsStateAsAPicture) {
  SettingsFixture f;
  f.open();
  const std::vector<std::pair<std::string, std::string>> rows{
      {"Music", "On"},           {"Sound effects", "On"},    {"Captions", "Off"},
      {"Reduced flashes", "Off"}, {"Mouse invert Y", "Off"},  {"Gamepad invert Y", "Off"},
      {"Rumble", "On"},          {"Touch invert Y", "Off"},  {"Swap touch sides", "Off"},
      {"Fixed touch stick", "Off"}, {"Sprint past the stick's ring", "Off"}};
  for (const auto& [caption, state] : rows) {
    const std::string path = f.row(caption);
    // No text object may exist in either place; without one, value() on these rows falls through
    // to the picture.
    EXPECT_EQ(f.menu.world->findByPath(path + "/Toggle/Value"), nullptr) << caption;
    EXPECT_EQ(f.menu.world->findByPath(path + "/Value"), nullptr) << caption;
    EXPECT_EQ(f.switchPicture(caption), state) << caption;
  }
  f.menu.store->setInt("touch.swap", 1);
  // Going to the Sound tab first puts a tab press between the write to the store and the check,
  // and it is on such a press that the screen redraws its rows.
  ASSERT_TRUE(f.menu.click(kScreen + "Tabs/Sound"));
  EXPECT_EQ(f.switchPicture("Swap touch sides"), "On");
}

// Rumble is on until the player turns it off: the row says so before anything is stored.
TEST(SettingsScreen, RumbleStartsOnAndItsSwitchTurnsItOff) {
  SettingsFixture f;
  f.open();
  EXPECT_EQ(f.value("Rumble"), "On");
  f.press("Rumble", "Toggle");
  EXPECT_EQ(f.value("Rumble"), "Off");
  // Read through the engine's own query, so the switch and the code that asks about haptics must
  // agree on the stored setting.
  EXPECT_FALSE(engine::hapticsEnabled(*f.menu.store));
  f.press("Rumble", "Toggle");
  EXPECT_TRUE(engine::hapticsEnabled(*f.menu.store));
}

}  // namespace
}  // namespace game
