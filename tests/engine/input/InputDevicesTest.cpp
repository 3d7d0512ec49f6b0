/*
 * Feeds hand-built SDL events to InputDevices and checks what comes out in Input: named buttons,
 * axes, the pointer, typed text and fingers. The builder functions fill in one event each, and
 * Devices joins an Input to an InputDevices and passes events to handleEvent in order. Input's
 * endFrame ends whatever lasts one frame, and beginFrame then gives the devices the new frame's
 * delta, so a test that crosses a frame needs both. The settings tests add an in-memory store,
 * whose values pass through range limits before they affect the look axes.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/devices/DeviceSettings.h"
#include "engine/input/devices/InputDevices.h"
#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

// Events as SDL would deliver them, built by hand.
SDL_Event key(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  // Only the scancode is set, not the keycode, so the bindings are checked by the key's place on
  // the keyboard and not by the letter a layout gives it.
  event.key.keysym.scancode = code;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

SDL_Event mouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  // 0 stands for an ordinary mouse here. SDL_TOUCH_MOUSEID marks motion that SDL made up from a
  // touch, which the devices must tell apart.
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  // Position and movement are set independently because they serve different modes: a free mouse
  // points by x and y, a captured one looks by xrel and yrel.
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  return event;
}

SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// SDL gives finger positions as fractions of the window, so x and y run from 0 to 1. On the 1000
// by 500 screen used here, (0.2, 0.5) becomes pixel (200, 250).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = touch;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event padButton(SDL_GameControllerButton button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.button = static_cast<Uint8>(button);
  return event;
}

SDL_Event padAxis(SDL_GameControllerAxis axis, float fraction) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.axis = static_cast<Uint8>(axis);
  // SDL axes are signed 16-bit, so a fraction of 1 becomes 32767 and 0.6 becomes 19660. Scaling by
  // 32767 both ways keeps -1 within range, one short of the type's minimum of -32768.
  event.caxis.value = static_cast<Sint16>(std::lround(fraction * 32767.0f));
  return event;
}

struct Devices {
  // Must stay declared before devices: members are initialised in declaration order, and devices
  // is constructed from this Input.
  Input input;
  InputDevices devices{input};

  // Unequal sides make a mix-up of width and height show in the finger tests.
  Devices() { devices.setScreen({1000, 500}); }
  void send(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& event : events) devices.handleEvent(event);
  }
  // The frame boundary as the window loop and the world make it.
  void nextFrame() {
    // endFrame drops the one-frame state such as wentDown, typed text and finger events.
    // beginFrame then starts the devices' look movement afresh for a frame of a sixtieth of a
    // second.
    input.endFrame();
    devices.beginFrame(1.0f / 60.0f);
  }
};

// One row of the button table: all events arrive within one frame, then the named button is
// queried. held false with wentDown true describes a tap that began and ended inside that frame.
struct ButtonCase {
  std::string name;
  std::vector<SDL_Event> events;
  std::string button;
  bool held;
  bool wentDown;
  // Whether the mouse is captured before the events arrive. Only the mouse rows depend on it, so
  // the others leave it out.
  bool captured = false;
};

SDL_Event typed(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The event holds its text in a fixed array; SDL_strlcpy cuts text that is too long and still
  // ends it with a zero.
  SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
  return event;
}

// Events of one frame → the named button afterwards.
TEST(InputDevices, EventsPressTheNamedButtons) {
  // Button names are written out as strings here, while later tests use the buttons:: constants.
  // The trigger rows start from rest, where 0.8 presses and 0.4 does not. In the last row E goes
  // up while A is still down, so Use has to remain held: a button counts as released only when its
  // last holder lets go.
  const std::vector<ButtonCase> cases{
      {"E uses", {key(SDL_SCANCODE_E, true)}, "Use", true, true},
      {"shift sprints", {key(SDL_SCANCODE_LSHIFT, true)}, "Sprint", true, true},
      {"right shift too", {key(SDL_SCANCODE_RSHIFT, true)}, "Sprint", true, true},
      {"space jumps", {key(SDL_SCANCODE_SPACE, true)}, "Jump", true, true},
      {"escape is back", {key(SDL_SCANCODE_ESCAPE, true)}, "Back", true, true},
      {"backspace erases", {key(SDL_SCANCODE_BACKSPACE, true)}, "Erase", true, true},
      {"return submits", {key(SDL_SCANCODE_RETURN, true)}, "Submit", true, true},
      {"the keypad's enter submits", {key(SDL_SCANCODE_KP_ENTER, true)}, "Submit", true, true},
      {"the phone's back button is back",
       {key(SDL_SCANCODE_AC_BACK, true), key(SDL_SCANCODE_AC_BACK, false)},
       "Back",
       false,
       true},
      {"a captured left click fires", {mouseButton(true, 5, 5)}, "Fire1", true, true, true},
      {"a free left click does not fire", {mouseButton(true, 5, 5)}, "Fire1", false, false},
      {"a right click does nothing", {mouseButton(true, 5, 5, 0, SDL_BUTTON_RIGHT)}, "Fire1", false, false, true},
      {"a click made from a touch is ignored",
       {mouseButton(true, 5, 5, SDL_TOUCH_MOUSEID)},
       "Fire1",
       false,
       false,
       true},
      {"the trigger fires", {padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f)}, "Fire1", true, true},
      {"a trigger barely touched does not", {padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f)}, "Fire1", false, false},
      {"A uses", {padButton(SDL_CONTROLLER_BUTTON_A, true)}, "Use", true, true},
      {"B is back", {padButton(SDL_CONTROLLER_BUTTON_B, true)}, "Back", true, true},
      {"X jumps", {padButton(SDL_CONTROLLER_BUTTON_X, true)}, "Jump", true, true},
      {"the left shoulder sprints", {padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true)}, "Sprint", true, true},
      {"the d-pad's up navigates up", {padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true)}, "Navigate Up", true, true},
      {"down", {padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)}, "Navigate Down", true, true},
      {"left", {padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)}, "Navigate Left", true, true},
      {"right", {padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)}, "Navigate Right", true, true},
      {"a d-pad tap between two frames still steps",
       {padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false)},
       "Navigate Right",
       false,
       true},
      {"the arrow keys are no d-pad", {key(SDL_SCANCODE_UP, true)}, "Navigate Up", false, false},
      {"keyboard and pad hold one button together",
       {key(SDL_SCANCODE_E, true), padButton(SDL_CONTROLLER_BUTTON_A, true), key(SDL_SCANCODE_E, false)},
       "Use",
       true,
       true},
  };
  for (const ButtonCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Fresh devices for each row, so a button left held by one case cannot satisfy or spoil the
    // next.
    Devices devices;
    // Comes before the events, because a left click is Fire1 only while the mouse is captured.
    devices.devices.setMouseCaptured(test.captured);
    devices.send(test.events);
    EXPECT_EQ(devices.input.held(test.button), test.held);
    EXPECT_EQ(devices.input.wentDown(test.button), test.wentDown);
  }
}

// Whether text is wanted is decided when the event arrives. The first "w" is dropped for good and
// does not turn up once a text box asks for text.
TEST(InputDevices, TypedTextReachesOnlyATextBoxThatWantsItForOneFrame) {
  Devices devices;
  devices.send({typed("w")});
  EXPECT_EQ(devices.input.typedText(), "");  // walking forward in a level types nothing

  devices.input.setTextEntryWanted(true);
  // The middle event is a single character of two UTF-8 bytes. The three pieces are joined in
  // order of arrival with their bytes unchanged.
  devices.send({typed("Zo"), typed("\xc3\xab"), typed("!")});
  EXPECT_EQ(devices.input.typedText(), "Zo\xc3\xab!");
  devices.nextFrame();
  EXPECT_EQ(devices.input.typedText(), "");
  EXPECT_TRUE(devices.input.textEntryWanted());  // until the text box closes
}

// Each direction key contributes 1 or -1 to its axis, and the left stick adds its own share. The
// sum is then limited to -1..1.
TEST(InputDevices, KeysAndTheLeftStickMoveTogether) {
  Devices d;
  d.send({key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_D, true)});
  EXPECT_EQ(d.input.axis(axes::kVertical), 1.0f);
  EXPECT_EQ(d.input.axis(axes::kHorizontal), 1.0f);
  // D still gives 1 and the left arrow gives -1, so the sum is 0; neither key wins by being
  // pressed last.
  d.send({key(SDL_SCANCODE_LEFT, true)});
  EXPECT_EQ(d.input.axis(axes::kHorizontal), 0.0f) << "left and right cancel";
  d.send({key(SDL_SCANCODE_D, false), key(SDL_SCANCODE_LEFT, false), key(SDL_SCANCODE_W, false),
          key(SDL_SCANCODE_DOWN, true)});
  EXPECT_EQ(d.input.axis(axes::kVertical), -1.0f);
  EXPECT_EQ(d.input.axis(axes::kHorizontal), 0.0f);

  // Stick down is positive in SDL; with the back key held they add up and stay within -1..1.
  d.send({padAxis(SDL_CONTROLLER_AXIS_LEFTY, 1.0f)});
  // The stick's full down becomes -1 after the sign is turned, and the back key gives another -1.
  // The sum of -2 is cut to -1.
  EXPECT_EQ(d.input.axis(axes::kVertical), -1.0f);
  d.send({key(SDL_SCANCODE_DOWN, false), padAxis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f)});
  EXPECT_NEAR(d.input.axis(axes::kVertical), 1.0f, 1e-4f);
  // 0.1 lies below the dead zone of 0.2, so a stick that rests slightly off centre does not make
  // the player drift.
  d.send({padAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.1f)});
  EXPECT_EQ(d.input.axis(axes::kVertical), 0.0f) << "inside the dead zone";
  d.send({padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f), padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f)});
  // (0.6 - 0.2) / 0.8 gives 0.5. Measuring from the dead zone's edge avoids a jump from 0 to 0.2
  // on leaving it, and full deflection still reaches (1 - 0.2) / 0.8 = 1.
  EXPECT_NEAR(d.input.axis(axes::kHorizontal), (0.6f - 0.2f) / 0.8f, 1e-3f) << "ramps up from the dead zone's edge";
}

// A script in the window sets axes while the devices rewrite theirs every frame: the two add
// up, and the script's value holds until the script sets it again.
TEST(InputDevices, AScriptsAxesHoldAndAddToTheDevices) {
  Devices d;
  // setAxis without a feed argument sets the script's own share, which is kept apart from what the
  // devices write.
  d.input.setAxis(axes::kVertical, 1.0f);
  d.input.setAxis(axes::kLookX, 5.0f);
  // Several frames are run because either mistake would need time to show: a share overwritten by
  // the devices' rewrite, or one added again each frame.
  for (int frame = 0; frame < 3; ++frame) {
    d.nextFrame();
    EXPECT_EQ(d.input.axis(axes::kVertical), 1.0f) << "frame " << frame;
    EXPECT_EQ(d.input.axis(axes::kLookX), 5.0f) << "frame " << frame;
  }
  d.send({key(SDL_SCANCODE_D, true), key(SDL_SCANCODE_S, true)});
  d.nextFrame();
  EXPECT_EQ(d.input.axis(axes::kHorizontal), 1.0f);
  // The script's 1 and the S key's -1 add up to 0.
  EXPECT_EQ(d.input.axis(axes::kVertical), 0.0f) << "the back key cancels the script's forward";
  d.send({key(SDL_SCANCODE_S, false), key(SDL_SCANCODE_W, true)});
  // W and the script give 1 + 1 = 2, which is cut to 1.
  EXPECT_EQ(d.input.axis(axes::kVertical), 1.0f) << "the move axes stay within -1..1";
  d.send({key(SDL_SCANCODE_W, false), mouseMotion(0, 0, 3, 0)});
  EXPECT_EQ(d.input.axis(axes::kLookX), 5.0f) << "the mouse looks only while captured";
  d.devices.setMouseCaptured(true);
  d.send({mouseMotion(0, 0, 3, 0)});
  // 5 from the script plus 3 from the mouse. Look axes carry an amount of movement, so they have
  // no upper limit of 1.
  EXPECT_EQ(d.input.axis(axes::kLookX), 8.0f) << "look movement adds up";
  d.nextFrame();
  // The mouse's 3 belonged to the frame that ended; the script's 5 stays.
  EXPECT_EQ(d.input.axis(axes::kLookX), 5.0f);
  // Writing 0 is how a script takes its share back. No key or stick is active by now, so both axes
  // fall to 0.
  d.input.setAxis(axes::kVertical, 0.0f);
  d.input.setAxis(axes::kLookX, 0.0f);
  d.nextFrame();
  EXPECT_EQ(d.input.axis(axes::kVertical), 0.0f);
  EXPECT_EQ(d.input.axis(axes::kLookX), 0.0f);
}

// The d-pad presses the navigation buttons and leaves the move axes at 0, so stepping through a
// menu does not also walk. The device in use is visible both from the devices, as an enum, and
// from Input, as a string.
TEST(InputDevices, TheDpadStepsMenusWithoutMovingThePlayer) {
  Devices d;
  d.send({padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true), padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)});
  EXPECT_TRUE(d.input.held(buttons::kNavigateUp));
  EXPECT_TRUE(d.input.held(buttons::kNavigateLeft));
  EXPECT_EQ(d.input.axis(axes::kVertical), 0.0f);
  EXPECT_EQ(d.input.axis(axes::kHorizontal), 0.0f);
  EXPECT_EQ(d.devices.lastDevice(), InputDevice::Gamepad);
  EXPECT_EQ(d.input.deviceInUse(), "gamepad") << "the game sees it too";
}

TEST(InputDevices, TheMouseLooksWhileCapturedAndPointsOtherwise) {
  Devices d;
  d.send({mouseMotion(100, 50, 7, -3)});
  EXPECT_EQ(d.input.pointerPosition(), glm::vec2(100, 50));
  EXPECT_EQ(d.input.axis(axes::kLookX), 0.0f);
  d.send({mouseButton(true, 100, 50)});
  EXPECT_TRUE(d.input.pointerHeld());
  // The release carries its own position, and the pointer goes there even without a motion event
  // in between.
  d.send({mouseButton(false, 120, 60)});
  EXPECT_TRUE(d.input.pointerWentUp());
  EXPECT_EQ(d.input.pointerPosition(), glm::vec2(120, 60));

  d.nextFrame();
  d.devices.setMouseCaptured(true);
  // The x movements give 7 + 3 = 10. The y movements give -3 - 1 = -4, and since SDL's y grows
  // downwards the sign is turned to make 4. The (0, 0) positions would show if a captured mouse
  // still moved the pointer.
  d.send({mouseMotion(0, 0, 7, -3), mouseMotion(0, 0, 3, -1)});
  EXPECT_EQ(d.input.axis(axes::kLookX), 10.0f) << "the movements of a frame add up";
  EXPECT_EQ(d.input.axis(axes::kLookY), 4.0f) << "moving up looks up";
  EXPECT_EQ(d.input.pointerPosition(), glm::vec2(120, 60)) << "a captured mouse does not point";
  d.send({mouseMotion(0, 0, 50, 50, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(d.input.axis(axes::kLookX), 10.0f) << "motion made from a touch is ignored";

  d.nextFrame();
  EXPECT_EQ(d.input.axis(axes::kLookX), 0.0f) << "look is per frame";

  // Releasing the capture lets go of the fire the mouse held.
  d.send({mouseButton(true, 0, 0)});
  EXPECT_TRUE(d.input.held(buttons::kFire1));
  d.devices.setMouseCaptured(false);
  EXPECT_FALSE(d.input.held(buttons::kFire1));
}

// The devices turn the right stick by the delta the frame is stepped with, so a run at a fixed
// --dt looks around by the same angle for the same game time at any frame rate.
TEST(InputDevices, TheRightStickTurnsByTheSameAngleAtAnyFrameRate) {
  const float seconds = 1.5f;
  // 1.5 seconds make 36, 90 and 216 frames. Even the longest delta, 1/24 s, is below the 0.1 s a
  // frame may count for, so the limit does not distort the comparison.
  for (const int framesPerSecond : {24, 60, 144}) {
    Devices d;
    // Sent once only: the devices remember the stick's position and turn by it in each beginFrame
    // until another axis event changes it.
    d.send({padAxis(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f)});
    const float delta = 1.0f / static_cast<float>(framesPerSecond);
    Vec2 turned{0.0f};
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds * framesPerSecond)); ++frame) {
      // The stick's turn is written here, so the axes are read after beginFrame and before the
      // frame ends.
      d.devices.beginFrame(delta);
      turned += Vec2(d.input.axis(axes::kLookX), d.input.axis(axes::kLookY));
      d.input.endFrame();
    }
    // Full deflection turns at kGamepadLookRate units a second at the default sensitivity, so 1.5
    // seconds give 1.5 times that. The tolerance leaves room for rounding in the sums.
    const float rate = InputDevices::kGamepadLookRate * seconds;
    EXPECT_EQ(turned.x, 0.0f) << framesPerSecond << " frames a second";
    EXPECT_NEAR(turned.y, rate, 0.5f) << framesPerSecond << " frames a second: full stick up looks up at the full rate";
  }
}

TEST(InputDevices, LookSensitivityAndInvertComeFromTheStoreClamped) {
  Log log;
  log.setEcho(false);
  auto store = SettingsStore::inMemory(log);
  store->setFloat(settings::kMouseSensitivity, 50.0f);  // above the 5 allowed
  // A switch may be stored as an int or a float; a number other than 0 means on.
  store->setInt(settings::kMouseInvertY, 1);
  store->setInt(settings::kGamepadSensitivity, 2);  // an int is read as the number it is
  Input input;
  // The devices keep reading this store at later frames, so it has to outlive them. Declaring it
  // first ensures that.
  InputDevices devices(input, store.get());
  devices.beginFrame(1.0f / 60.0f);
  devices.setMouseCaptured(true);
  devices.handleEvent(mouseMotion(0, 0, 2, -1));
  // The sensitivity of 50 is cut to 5, so 2 pixels become 10. Upwards, -1 pixel would be 5, and
  // the inversion makes it -5.
  EXPECT_EQ(input.axis(axes::kLookX), 10.0f);
  EXPECT_EQ(input.axis(axes::kLookY), -5.0f) << "inverted";

  // The right stick turns at a rate: full right for half a second at sensitivity 2.
  devices.handleEvent(padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f));
  // Half a second is cut to 0.1 s, so one long stall cannot swing the view far. The mouse's 10
  // from before is gone too, since beginFrame starts the devices' look afresh.
  devices.beginFrame(0.5f);
  EXPECT_NEAR(input.axis(axes::kLookX), InputDevices::kGamepadLookRate * 2.0f * 0.1f, 1e-2f)
      << "a frame counts for at most 0.1 s";
  devices.beginFrame(0.05f);
  EXPECT_NEAR(input.axis(axes::kLookX), InputDevices::kGamepadLookRate * 2.0f * 0.05f, 1e-2f);

  // A change in the store shows at the next frame; a string there is no number.
  store->setString(settings::kMouseSensitivity, "fast");
  store->setFloat(settings::kMouseInvertY, 0.0f);
  // The stick is still held fully right, but a delta of 0 turns it by nothing, which leaves only
  // the mouse's movement in the axes.
  devices.beginFrame(0.0f);
  devices.handleEvent(mouseMotion(0, 0, 2, -1));
  EXPECT_EQ(input.axis(axes::kLookX), 2.0f);
  EXPECT_EQ(input.axis(axes::kLookY), 1.0f);
}

// Reading never fails: a null store, a missing entry or a string where a number belongs gives the
// default, and a number out of range is moved to the nearest limit.
TEST(DeviceSettings, StoredValuesAreClampedAndWrongTypesIgnored) {
  Log log;
  log.setEcho(false);
  auto store = SettingsStore::inMemory(log);
  EXPECT_EQ(DeviceSettings::read(store.get()).touch.sensitivity, 1.0f);
  EXPECT_EQ(DeviceSettings::read(nullptr).touchControls.opacity, 0.6f);
  // Ends up as 0.1, the lower limit, so a stored 0 cannot switch looking by touch off altogether.
  store->setFloat(settings::kTouchSensitivity, 0.0f);
  store->setFloat(settings::kTouchScale, 9.0f);
  // The opacity's lower limit is 0.1 as well, so the controls never become fully invisible.
  store->setFloat(settings::kTouchOpacity, -1.0f);
  store->setInt(settings::kTouchSwap, 1);
  store->setFloat(settings::kTouchFixedJoystick, 1.0f);
  // Not a number, so it does not count as on; autoSprint keeps its default of false.
  store->setString(settings::kTouchAutoSprint, "yes");
  store->setInt(settings::kGamepadInvertY, 7);
  const DeviceSettings read = DeviceSettings::read(store.get());
  EXPECT_EQ(read.touch.sensitivity, 0.1f);
  EXPECT_EQ(read.touchControls.scale, 2.0f);
  EXPECT_EQ(read.touchControls.opacity, 0.1f);
  EXPECT_TRUE(read.touchControls.swap);
  EXPECT_TRUE(read.touchControls.fixedJoystick);
  EXPECT_FALSE(read.touchControls.autoSprint);
  EXPECT_TRUE(read.gamepad.invertY);
  // Each device has its own inversion: the gamepad's 7 turned on only the gamepad's.
  EXPECT_FALSE(read.mouse.invertY);
}

// The devices only hand the fingers on: what they do is the touch controls' (TouchControlsTest).
TEST(InputDevices, FingersGoIntoTheFingerListInScreenPixelsAndNowhereElse) {
  Devices d;
  d.send({finger(SDL_FINGERDOWN, 1, 0.2f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.8f, 0.1f),
          finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f), finger(SDL_FINGERUP, 2, 0.7f, 0.2f)});
  EXPECT_EQ(d.devices.lastDevice(), InputDevice::Touch);
  EXPECT_EQ(d.input.deviceInUse(), "touch") << "the game sees it too";
  using Kind = FingerEvent::Kind;
  // Input's finger ids need not equal SDL's 1 and 2, so the test reads them back. Finger 2 has
  // been lifted by now, which leaves finger 1 at index 0.
  const std::int64_t one = d.input.fingers().at(0).id;
  ASSERT_EQ(d.input.fingerEvents().size(), 4u);
  const std::int64_t two = d.input.fingerEvents()[1].finger;
  EXPECT_NE(one, two);
  // Events keep their order of arrival, and each carries its own position: 0.25 of 1000 and 0.5 of
  // 500 give (250, 250) for the move. The lift reports (700, 100), although no motion event led
  // there.
  EXPECT_EQ(d.input.fingerEvents(), (std::vector<FingerEvent>{{one, Kind::Down, {200, 250}},
                                                              {two, Kind::Down, {800, 50}},
                                                              {one, Kind::Move, {250, 250}},
                                                              {two, Kind::Up, {700, 100}}}));
  EXPECT_EQ(d.input.fingers(), (std::vector<Finger>{{one, {250, 250}}}));
  EXPECT_FALSE(d.input.pointerHeld()) << "which finger points is the touch controls' to say";
  EXPECT_FALSE(d.input.held(buttons::kFire1));
  EXPECT_EQ(d.input.axis(axes::kLookX), 0.0f);

  // The mouse leaves the pointer alone while a finger is on the screen.
  d.send({mouseButton(true, 10, 10), mouseMotion(20, 20, 10, 10)});
  EXPECT_FALSE(d.input.pointerHeld());
  d.nextFrame();
  EXPECT_TRUE(d.input.fingerEvents().empty()) << "events last one frame";
  EXPECT_EQ(d.input.fingers().size(), 1u) << "a finger stays until lifted";

  // A key used after touching: the game sees the keyboard in use (the controls let go).
  d.send({key(SDL_SCANCODE_W, true)});
  EXPECT_EQ(d.input.deviceInUse(), "keyboard");
  // Losing focus forgets the fingers; their later lifts are dropped.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Both events arrive in one call, so the lift meets a finger that is already forgotten. It must
  // not produce an Up without a matching Down.
  d.send({focus, finger(SDL_FINGERUP, 1, 0.3f, 0.5f)});
  EXPECT_TRUE(d.input.fingers().empty());
  EXPECT_TRUE(d.input.fingerEvents().empty());
}

TEST(InputDevices, TouchesMadeUpFromTheMouseAndFingersAtNoPlaceAreIgnored) {
  Devices d;
  // SDL can report a mouse click as a touch as well, under the id SDL_MOUSE_TOUCHID. Accepting it
  // would handle one click twice.
  d.send({finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
  EXPECT_TRUE(d.input.fingerEvents().empty()) << "a touch made from the mouse";
  // The keyboard is what is reported before any device has been used, so this shows that the
  // ignored touch did not count as use.
  EXPECT_EQ(d.input.deviceInUse(), "keyboard");
  // A finger that lands at no real place is not taken up at all, so nothing has to be lifted
  // later.
  d.send({finger(SDL_FINGERDOWN, 9, std::nanf(""), 0.5f)});
  EXPECT_TRUE(d.input.fingers().empty());
  // The infinite move is dropped, but the lift has to go through, or the finger would stay down
  // for good. It takes the last valid position, (0.5, 0.5), which is pixel (500, 250).
  d.send({finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 9, INFINITY, 0.5f),
          finger(SDL_FINGERUP, 9, std::nanf(""), 0.5f)});
  ASSERT_EQ(d.input.fingerEvents().size(), 2u);
  EXPECT_EQ(d.input.fingerEvents()[1].kind, FingerEvent::Kind::Up) << "a lift is never lost";
  EXPECT_EQ(d.input.fingerEvents()[1].position, glm::vec2(500, 250)) << "where the finger was last";
  EXPECT_TRUE(d.input.fingers().empty());
}

TEST(InputDevices, LosingFocusLetsGoOfEverything) {
  Devices d;
  d.devices.setMouseCaptured(true);
  d.send({key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_E, true), mouseButton(true, 0, 0),
          padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f)});
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  d.send({focus});
  EXPECT_FALSE(d.input.held(buttons::kUse));
  EXPECT_FALSE(d.input.held(buttons::kFire1));
  EXPECT_EQ(d.input.axis(axes::kVertical), 0.0f);
  // The stick's turn is only written by beginFrame, so a deflection that was still remembered
  // would not show before this call.
  d.nextFrame();
  EXPECT_EQ(d.input.axis(axes::kLookX), 0.0f) << "the stick's turn stopped with it";
  // The key that was down comes up later: nothing is released twice.
  d.send({key(SDL_SCANCODE_E, false)});
  // nextFrame has already ended the one-frame flags of the focus loss, so a wentUp seen here could
  // only come from the late key event.
  EXPECT_FALSE(d.input.wentUp(buttons::kUse));
}

TEST(InputDevices, KeyRepeatsAndTriggerChatterPressNothingNew) {
  Devices d;
  d.send({key(SDL_SCANCODE_SPACE, true)});
  d.nextFrame();
  // The third argument marks this as the system's repeat of a held key. The frame before it ended
  // the first wentDown, so a true value could only come from the repeat.
  d.send({key(SDL_SCANCODE_SPACE, true, true)});
  EXPECT_FALSE(d.input.wentDown(buttons::kJump));
  EXPECT_TRUE(d.input.held(buttons::kJump));

  d.send({padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.6f)});
  d.nextFrame();
  // The press and release thresholds differ. From rest 0.4 does not press, but once pressed at 0.6
  // the trigger stays held at 0.4, and only 0.2 lets go. With one threshold, a finger trembling
  // around it would fire again and again.
  d.send({padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f), padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.55f)});
  EXPECT_TRUE(d.input.held(buttons::kFire1));
  EXPECT_FALSE(d.input.wentDown(buttons::kFire1)) << "between the two thresholds it stays held";
  d.send({padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.2f)});
  EXPECT_TRUE(d.input.wentUp(buttons::kFire1));
}

}  // namespace
}  // namespace engine
