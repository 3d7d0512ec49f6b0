/*
 * Checks how stored settings turn into key and pad bindings, and how live devices take up a
 * change. Settings are named "controls.", then the device, then the input's name, and hold SDL's
 * names for keys and buttons. A usable name replaces the whole default list for that input on that
 * device; anything else leaves the default in place. The last test feeds hand-made SDL events to
 * InputDevices and reads the outcome from the Input that it fills.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/devices/InputBindings.h"
#include "engine/input/devices/InputDevices.h"
#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

// Fills in just the event type and the scancode, so it can only drive code that identifies keys by
// scancode.
SDL_Event key(SDL_Scancode code, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = code;
  return event;
}

SDL_Event padButton(SDL_GameControllerButton button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.button = static_cast<Uint8>(button);
  return event;
}

// An in-memory settings store together with the log it is created with. The log is declared first,
// so it is built before the store and destroyed after it.
struct Stored {
  Log log;
  std::unique_ptr<SettingsStore> store;
  Stored() {
    log.setEcho(false);
    store = SettingsStore::inMemory(log);
  }
};

TEST(InputBindings, StoredNamesReplaceTheDefaultsAndBadOnesAreIgnored) {
  Stored s;
  s.store->setString("controls.keyboard.Sprint", "Left Ctrl");
  s.store->setString("controls.keyboard.Jump", "No Such Key");
  // Stored as a number on purpose: a value of the wrong type must be passed over, just like an
  // unknown name.
  s.store->setInt("controls.keyboard.Use", 7);
  s.store->setString("controls.gamepad.Jump", "y");
  s.store->setString("controls.gamepad.Fire1", "thumbwheel");
  s.store->setString("controls.gamepad.Move Forward", "a");
  const InputBindings bindings = InputBindings::read(s.store.get());
  EXPECT_EQ(bindings.boundTo("Sprint", BindingDevice::Keyboard), Names{"Left Ctrl"}) << "one name replaces both shifts";
  EXPECT_EQ(bindings.boundTo("Jump", BindingDevice::Keyboard), Names{"Space"}) << "an unknown key name";
  EXPECT_EQ(bindings.boundTo("Use", BindingDevice::Keyboard), Names{"E"}) << "a number is no name";
  EXPECT_EQ(bindings.boundTo("Jump", BindingDevice::Gamepad), Names{"y"});
  EXPECT_EQ(bindings.boundTo("Fire1", BindingDevice::Gamepad), Names{"righttrigger"});
  EXPECT_TRUE(bindings.boundTo("Move Forward", BindingDevice::Gamepad).empty()) << "the pad moves with its stick";
  // Only Sprint's keyboard setting was stored, so its pad defaults stay, and they show that one
  // input can have two bindings.
  EXPECT_EQ(bindings.boundTo("Sprint", BindingDevice::Gamepad), (Names{"leftshoulder", "leftstick"}));
}

TEST(InputBindings, TwoInputsOnOneKeyAreAConflictOnBothSides) {
  Stored s;
  EXPECT_FALSE(InputBindings::read(s.store.get()).conflictOf("Jump", BindingDevice::Keyboard));
  // E is the default key of Use, so giving it to Jump creates the clash without touching Use. Each
  // side then reports the other's name.
  s.store->setString("controls.keyboard.Jump", "E");
  const InputBindings bindings = InputBindings::read(s.store.get());
  EXPECT_EQ(bindings.conflictOf("Jump", BindingDevice::Keyboard), std::optional<std::string_view>("Use"));
  EXPECT_EQ(bindings.conflictOf("Use", BindingDevice::Keyboard), std::optional<std::string_view>("Jump"));
  EXPECT_FALSE(bindings.conflictOf("Use", BindingDevice::Gamepad)) << "each device its own";
}

TEST(InputBindings, TheDevicesFollowARebindingAtTheNextFrame) {
  Stored s;
  Input input;
  InputDevices devices(input, s.store.get());
  // Delivers events within the current frame without ending it, so later calls add to what is
  // already held.
  const auto frame = [&](std::vector<SDL_Event> events) {
    for (const SDL_Event& event : events) devices.handleEvent(event);
  };
  // Moves on one frame: the input closes the old one first, then the devices begin the next, which
  // is when changed settings are taken up.
  const auto next = [&] {
    input.endFrame();
    devices.beginFrame(1.0f / 60.0f);
  };
  frame({key(SDL_SCANCODE_W, true)});
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f);
  EXPECT_EQ(input.pressedKeyName(), "W");
  // Rebinds while W is still down. No release for W is sent before the next frame, so the axis can
  // return to zero only if the devices let go of the old binding themselves.
  s.store->setString("controls.keyboard.Move Forward", "I");
  s.store->setString("controls.gamepad.Jump", "y");
  next();
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.0f) << "what the old binding held is let go";
  EXPECT_TRUE(input.pressedKeyName().empty()) << "a noted key lasts one frame";
  // Releases W before pressing it again, so this is a new press under the new binding and not a
  // leftover of the old one.
  frame({key(SDL_SCANCODE_W, false), key(SDL_SCANCODE_W, true)});
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.0f) << "W moves no more";
  frame({key(SDL_SCANCODE_I, true)});
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f);
  frame({key(SDL_SCANCODE_UP, true), key(SDL_SCANCODE_UP, false), key(SDL_SCANCODE_I, false)});
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.0f);
  frame({padButton(SDL_CONTROLLER_BUTTON_Y, true)});
  EXPECT_TRUE(input.held("Jump"));
  EXPECT_EQ(input.pressedPadButtonName(), "y");
  // Jump follows Y alone now: letting Y go ends it, and X pressed right after must not bring it
  // back.
  frame({padButton(SDL_CONTROLLER_BUTTON_Y, false), padButton(SDL_CONTROLLER_BUTTON_X, true)});
  EXPECT_FALSE(input.held("Jump")) << "x jumped by default only";
}

}  // namespace
}  // namespace engine
