/*
 * Plays finger, key, mouse and window events through an in-memory game world and checks what the
 * on-screen stick, look area and buttons make of them. The fixture turns pixel positions into SDL
 * events, hands them to the devices and steps the world, and a small behaviour copies the input
 * during that step. The tests then compare the copy, the controls' layout and the drawn objects
 * with numbers worked out for one fixed screen. Order matters throughout: an event counts in the
 * step that follows it, and look and press edges last a single frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/input/Input.h"
#include "engine/input/devices/DeviceSettings.h"
#include "engine/input/devices/InputDevices.h"
#include "engine/store/SettingsStore.h"
#include "engine/touch/TouchComponents.h"
#include "engine/touch/TouchControls.h"
#include "engine/touch/TouchControlsZone.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const Vec2 kScreen{2000.0f, 1000.0f};
// 2 pixels per dp: the ring's radius is 128 pixels, the look threshold 16.
constexpr float kDpi = 320.0f;

// What the behaviours saw of the input in their last frame.
class InputReader : public Behaviour {
 public:
  // A full copy and not a reference, so a check made after the frame still reads what behaviours
  // had during the step, whatever has happened to the live input since.
  Input seen;

 protected:
  // Relies on behaviours being updated in each step, also while the time scale is 0. Without an
  // update the tests would read the state of an earlier frame.
  void update() override { seen = world().input(); }
};

// A level's world with its HUD zone, the devices of a phone and the touch controls, which
// take the fingers from the input at the start of every frame. Each finger event is sent
// between two frames, as the window does, and followed by a frame.
struct Phone {
  // The order of these members matters. They are destroyed in reverse, so the devices go before
  // the world, and both go before the store, registry and log whose pointers the constructor hands
  // out.
  Log log;
  ComponentRegistry registry;
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<World> world;
  std::unique_ptr<InputDevices> devices;
  TouchControls* controls = nullptr;
  InputReader* reader = nullptr;
  // Holds the zone that marks a level. Tests switch this object off to turn the phone into a menu,
  // where fingers point instead of steering.
  Object* hud = nullptr;
  // Gives every down() an id of its own, so a lifted finger's id is not used again. A test that
  // sends events itself has to pick an id outside this run.
  std::int64_t nextFinger = 1;

  Phone() {
    log.setEcho(false);
    registerCoreComponents(registry);
    registerUiComponents(registry);
    registerTouchComponents(registry);
    store = SettingsStore::inMemory(log);
    // The store is created first because the world and the devices are both handed its pointer.
    // Tests change a setting through the same store and then run a frame before relying on it.
    world = std::make_unique<World>(WorldConfig{&log, &registry, SceneList::fromEntries({}), store.get(), 1});
    devices = std::make_unique<InputDevices>(world->input(), store.get());
    // The devices, the controls and the interface system must be given the same size. Otherwise
    // the point a finger touches, the control placed there and its drawing would no longer agree
    // in pixels.
    devices->setScreen(kScreen);
    controls = &world->system<TouchControls>();
    controls->setScreen(kScreen, kDpi);
    world->system<UiSystem>().setScreenSize(kScreen);
    reader = &world->createObject("Reader").addComponent<InputReader>();
    // Keeps the reader, and so the pointer to it, alive when a test destroys the scene's objects.
    reader->object().dontDestroyOnLoad();
    hud = &world->createObject("HUD");
    hud->addComponent<TouchControlsZone>();
  }

  // The input as the behaviours read it in the last frame.
  const Input& input() const { return reader->seen; }
  // A finger's event, as SDL sends it, without a frame after it.
  void send(Uint32 type, std::int64_t id, Vec2 pixels) {
    // Zeroed first, so the event's own dx and dy stay 0. Drags in these tests are told by the
    // change of position alone.
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window, so pixels are divided by the screen
    // size: (400, 600) is sent as (0.2, 0.6).
    event.tfinger.x = pixels.x / kScreen.x;
    event.tfinger.y = pixels.y / kScreen.y;
    devices->handleEvent(event);
  }
  // Runs a frame before it returns, so a caller can check the press at once. A further frame()
  // would already be past the moment in which wentDown() holds.
  std::int64_t down(Vec2 pixels) {
    const std::int64_t id = nextFinger++;
    send(SDL_FINGERDOWN, id, pixels);
    frame();
    return id;
  }
  void move(std::int64_t id, Vec2 pixels) {
    send(SDL_FINGERMOTION, id, pixels);
    frame();
  }
  void up(std::int64_t id, Vec2 pixels) {
    send(SDL_FINGERUP, id, pixels);
    frame();
  }
  void frame() {
    // The world steps first so that this step sees the events just sent. Beginning the devices'
    // new frame before it would put a frame boundary between an event and the behaviours meant to
    // read it.
    world->step(kFrame);
    devices->beginFrame(kFrame);
  }
  const TouchLayout::ButtonArea& button(std::string_view name) const {
    // The result refers into the controls' layout, so tests that run more frames copy the center
    // out of it. An unknown name throws, which fails the test at the lookup and not later with a
    // wrong position.
    for (const auto& area : controls->layout().buttons) {
      if (area.button == name) return area;
    }
    throw std::runtime_error("no such button");
  }
};

TEST(TouchControls, AFloatingStickAppearsUnderTheThumbAndHasADeadZone) {
  Phone phone;
  // The point lies in the left half and more than the ring's 128 pixels from the screen's edges,
  // so the stick can sit exactly under it.
  const Vec2 thumb(400, 600);
  const auto id = phone.down(thumb);
  EXPECT_EQ(phone.controls->stickCenter(), thumb);
  EXPECT_FALSE(phone.input().pointerHeld()) << "the stick's finger is not the pointer";

  // About 14 pixels from the center, 0.11 of the radius. Up on the screen is a smaller y but a
  // positive vertical axis, as the next move shows.
  phone.move(id, thumb + Vec2(10, -10));
  EXPECT_EQ(phone.input().axis(axes::kVertical), 0.0f) << "inside the dead zone";
  phone.move(id, thumb + Vec2(0, -128));
  EXPECT_NEAR(phone.input().axis(axes::kVertical), 1.0f, 1e-4f);
  EXPECT_EQ(phone.input().axis(axes::kHorizontal), 0.0f);
  // 400 pixels is more than three times the radius, so this checks that the axis stops at 1. It
  // would also be far enough to sprint if that setting were on.
  phone.move(id, thumb + Vec2(400, 0));
  EXPECT_NEAR(phone.input().axis(axes::kHorizontal), 1.0f, 1e-4f);
  EXPECT_FALSE(phone.input().held(buttons::kSprint)) << "auto-sprint is off by default";

  phone.up(id, thumb);
  EXPECT_EQ(phone.input().axis(axes::kHorizontal), 0.0f);
  EXPECT_EQ(phone.controls->stickCenter(), phone.controls->layout().restCenter);
}

TEST(TouchControls, DraggingTheOtherHalfTurnsOnlyPastTheThreshold) {
  Phone phone;
  const Vec2 start(1200, 400);
  const auto id = phone.down(start);
  // 12 pixels is under the threshold of 16 and 20 is over it. The move that crosses it gives no
  // turn itself; it sets the point from which later moves are measured.
  phone.move(id, start + Vec2(12, 0));
  EXPECT_EQ(phone.input().axis(axes::kLookX), 0.0f) << "a tap that wobbles does not turn";
  phone.move(id, start + Vec2(20, 0));
  EXPECT_EQ(phone.input().axis(axes::kLookX), 0.0f) << "turning starts where the threshold was passed";
  phone.move(id, start + Vec2(60, -20));
  // 40 pixels right and 20 up at 2 pixels a dp.
  EXPECT_NEAR(phone.input().axis(axes::kLookX), 20.0f, 1e-4f);
  EXPECT_NEAR(phone.input().axis(axes::kLookY), 10.0f, 1e-4f);
  phone.frame();
  EXPECT_EQ(phone.input().axis(axes::kLookX), 0.0f) << "look is this frame's drag only";
  // Measured from the last position, not from the start: 60 to 70 is 10 pixels, which at 2 pixels
  // per dp is 5.
  phone.move(id, start + Vec2(70, -20));
  EXPECT_NEAR(phone.input().axis(axes::kLookX), 5.0f, 1e-4f);

  // The player's touch sensitivity and invert apply.
  phone.store->setFloat(settings::kTouchSensitivity, 2.0f);
  phone.store->setInt(settings::kTouchInvertY, 1);
  // Gives the controls a frame to take up the new settings before the move that is measured. That
  // move is 10 pixels right and 10 up, 5 dp each; sensitivity 2 makes it 10, and the invert turns
  // the vertical part to -10.
  phone.frame();
  phone.move(id, start + Vec2(80, -30));
  EXPECT_NEAR(phone.input().axis(axes::kLookX), 10.0f, 1e-4f);
  EXPECT_NEAR(phone.input().axis(axes::kLookY), -10.0f, 1e-4f);
}

TEST(TouchControls, SeveralFingersAtOnce) {
  Phone phone;
  const Vec2 fire = phone.button(buttons::kFire1).center;
  const Vec2 jump = phone.button(buttons::kJump).center;
  const auto stick = phone.down({300, 700});
  const auto firing = phone.down(fire);
  const auto looking = phone.down({1100, 200});
  phone.move(stick, {300, 572});
  // Passes the threshold first, so that the next 40 pixels count in full as 20. The look is moved
  // last because it lasts one frame, while the stick and the fire button keep their state through
  // it.
  phone.move(looking, {1100, 220});
  phone.move(looking, {1140, 220});
  EXPECT_TRUE(phone.input().held(buttons::kFire1));
  EXPECT_NEAR(phone.input().axis(axes::kVertical), 1.0f, 1e-4f);
  EXPECT_NEAR(phone.input().axis(axes::kLookX), 20.0f, 1e-4f);

  const auto jumping = phone.down(jump);
  EXPECT_TRUE(phone.input().wentDown(buttons::kJump));
  phone.up(jumping, jump);
  phone.frame();
  EXPECT_FALSE(phone.input().held(buttons::kJump));
  EXPECT_TRUE(phone.input().held(buttons::kFire1)) << "lifting one finger leaves the others";

  // A thumb sliding on the fire button aims too.
  phone.move(firing, fire + Vec2(30, 0));
  // The first 30 pixels only pass the threshold. What counts is the step from 30 to 50: 20 pixels,
  // or 10 dp.
  phone.move(firing, fire + Vec2(50, 0));
  EXPECT_NEAR(phone.input().axis(axes::kLookX), 10.0f, 1e-4f);

  phone.up(firing, fire);
  EXPECT_FALSE(phone.input().held(buttons::kFire1));
  EXPECT_TRUE(phone.input().wentUp(buttons::kFire1));
  EXPECT_NEAR(phone.input().axis(axes::kVertical), 1.0f, 1e-4f);
}

TEST(TouchControls, SettingsSwapFixAndSprint) {
  Phone phone;
  phone.store->setInt(settings::kTouchSwap, 1);
  phone.store->setInt(settings::kTouchFixedJoystick, 1);
  phone.store->setInt(settings::kTouchAutoSprint, 1);
  phone.store->setFloat(settings::kTouchScale, 1.5f);
  // The settings take effect in this frame. The layout is read after it, with a ring of 64 dp * 2
  // * 1.5 = 192 pixels.
  phone.frame();
  const TouchLayout& layout = phone.controls->layout();
  EXPECT_NEAR(layout.ringRadius, 64.0f * 2.0f * 1.5f, 1e-3f);
  EXPECT_GT(layout.restCenter.x, kScreen.x * 0.5f) << "the stick is on the right";

  const Vec2 rest = layout.restCenter;
  const auto left = phone.down({300, 500});
  // A push of 200 pixels straight up, which would drive the stick fully forward if the halves were
  // not swapped.
  phone.move(left, {300, 300});
  EXPECT_EQ(phone.input().axis(axes::kVertical), 0.0f) << "the left half looks now";
  // About 78 pixels off the center, so inside the ring but clearly not on its middle. A floating
  // stick would have moved here.
  const auto thumb = phone.down(rest + Vec2(-60, 50));
  EXPECT_EQ(phone.controls->stickCenter(), rest) << "a fixed stick does not move to the thumb";
  phone.move(thumb, rest + Vec2(0, -layout.ringRadius));
  EXPECT_NEAR(phone.input().axis(axes::kVertical), 1.0f, 1e-4f);
  EXPECT_FALSE(phone.input().held(buttons::kSprint));
  // The ring's edge gives a full axis but no sprint; 1.3 radii, about 250 pixels, starts it, and
  // coming back to 0.9, about 173 pixels, ends it.
  phone.move(thumb, rest + Vec2(0, -layout.ringRadius * 1.3f));
  EXPECT_TRUE(phone.input().held(buttons::kSprint)) << "pushed past the ring";
  phone.move(thumb, rest + Vec2(0, -layout.ringRadius * 0.9f));
  EXPECT_FALSE(phone.input().held(buttons::kSprint));
}

TEST(TouchControls, InterfaceButtonsPausesAndMenusGetThePointer) {
  Phone phone;
  // A pause button at the top right, inside the look half.
  Object& canvas = phone.world->createObject("Canvas");
  // With a constant pixel size a canvas unit is a screen pixel, so the rectangle below covers x
  // 1800 to 2000 and y 0 to 120, and the tap at (1900, 60) hits its middle.
  canvas.addComponent<Canvas>().setScaleMode(CanvasScaleMode::ConstantPixelSize);
  Object& pause = phone.world->createObject("Pause", &canvas);
  auto& rect = pause.addComponent<UiRect>();
  rect.setAnchors(Vec2(0.0f), Vec2(0.0f));
  rect.setPivot(Vec2(0.0f));
  rect.setPosition({1800, 0});
  rect.setSize({200, 120});
  pause.addComponent<Image>();
  pause.addComponent<Button>();

  const auto tap = phone.down({1900, 60});
  EXPECT_TRUE(phone.input().pointerHeld()) << "the tap goes to the pause button";
  // Drags 200 pixels off the button across the look half, far past the threshold. The finger was
  // given to the interface when it went down, so it must not start to turn the view.
  phone.move(tap, {1700, 60});
  EXPECT_EQ(phone.input().axis(axes::kLookX), 0.0f);
  phone.up(tap, {1900, 60});

  // Paused: the controls let go and every finger points.
  const auto stick = phone.down({300, 600});
  phone.move(stick, {300, 400});
  EXPECT_GT(phone.input().axis(axes::kVertical), 0.5f);
  phone.world->time().setTimeScale(0.0f);
  phone.frame();
  phone.frame();
  // The stick's finger is still down and still pushed up here; the pause alone must clear the
  // axis.
  EXPECT_EQ(phone.input().axis(axes::kVertical), 0.0f) << "nothing stays pushed under a pause";
  phone.down({1200, 500});
  EXPECT_TRUE(phone.input().pointerHeld());

  // No zone (a menu): the same.
  Phone menu;
  // Switches the zone off before the first frame, so the touch at (300, 600), which would take the
  // stick in a level, becomes the pointer.
  menu.hud->setActive(false);
  const auto tapInMenu = menu.down({300, 600});
  EXPECT_TRUE(menu.input().pointerHeld());
  EXPECT_FALSE(menu.controls->inPlay());
  menu.up(tapInMenu, {300, 600});
  // Until the window says a level is being played.
  menu.controls->setGameplay(true);
  menu.down({300, 600});
  EXPECT_FALSE(menu.input().pointerHeld());
  EXPECT_TRUE(menu.controls->inPlay());
}

// On a phone with a notch the controls keep out of the insets, and each is drawn where it is
// pressed: the drawing is not moved again by the canvas's safe area.
TEST(TouchControls, WithANotchTheyKeepClearOfItAndAreDrawnWhereTheyArePressed) {
  Phone phone;
  const ScreenInsets insets{120, 0, 150, 60};
  phone.world->system<UiSystem>().setSafeArea(insets);
  phone.controls->setSafeArea(insets);
  // A ring of 128 pixels around this point would leave the screen at the left and at the bottom,
  // so the center has to move away from the thumb.
  const auto id = phone.down({40, 980});  // in the notch's strip, at the bottom
  phone.frame();
  const Vec2 stickCenter = phone.controls->stickCenter();
  EXPECT_GE(stickCenter.x - phone.controls->layout().ringRadius, insets.left - 1e-3f);
  EXPECT_LE(stickCenter.y + phone.controls->layout().ringRadius, kScreen.y - insets.bottom + 1e-3f);
  const UiScreen screen = phone.world->system<UiSystem>().screen();
  const Object& root = *phone.controls->root();
  for (const char* name : {"Stick", "FIRE", "USE", "JUMP", "RUN"}) {
    SCOPED_TRACE(name);
    const Object* drawn = root.findChild(name);
    ASSERT_NE(drawn, nullptr);
    const auto box = screenRectOf(*drawn, screen);
    ASSERT_TRUE(box.has_value());
    // Compared as a string_view because == on two plain char pointers would compare addresses and
    // not text. The stick is matched with its center, since it moves with the thumb, and the
    // others with their button areas.
    if (std::string_view(name) == "Stick") {
      EXPECT_NEAR(box->center().x, stickCenter.x, 1e-3f);
      EXPECT_NEAR(box->center().y, stickCenter.y, 1e-3f);
      continue;
    }
    const auto& area = phone.button(name == std::string_view("FIRE")  ? buttons::kFire1
                                    : name == std::string_view("USE") ? buttons::kUse
                                    : name == std::string_view("JUMP") ? buttons::kJump
                                                                       : buttons::kSprint);
    EXPECT_NEAR(box->center().x, area.center.x, 1e-3f);
    EXPECT_NEAR(box->center().y, area.center.y, 1e-3f);
    EXPECT_LE(box->max.x, kScreen.x - insets.right + 1e-3f);
    EXPECT_LE(box->max.y, kScreen.y - insets.bottom + 1e-3f);
  }
  phone.up(id, {40, 980});
}

TEST(TouchControls, TheyAreDrawnWhileTouchIsInUse) {
  Phone phone;
  phone.store->setFloat(settings::kTouchOpacity, 0.4f);
  phone.frame();
  // The drawing exists before the first touch and is merely inactive, so the reference taken here
  // stays good for the whole test.
  ASSERT_NE(phone.controls->root(), nullptr);
  Object& root = *phone.controls->root();
  EXPECT_FALSE(root.activeSelf()) << "nothing shows until the screen is touched";

  const auto id = phone.down({300, 600});
  phone.frame();
  EXPECT_TRUE(root.activeSelf());
  EXPECT_EQ(root.getComponent<Canvas>()->sortOrder(), TouchControls::kCanvasSortOrder);
  const Object* stick = root.findChild("Stick");
  ASSERT_NE(stick, nullptr);
  const auto box = screenRectOf(*stick, kScreen);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->center(), Vec2(300, 600));
  // The ring's diameter: 2 * 128 pixels.
  EXPECT_NEAR(box->size().x, 256.0f, 1e-3f);
  const Object* fire = root.findChild("FIRE");
  ASSERT_NE(fire, nullptr);
  EXPECT_NEAR(fire->getComponent<Image>()->color().a, 0.4f, 1e-4f);
  // The drawn buttons must not be targets for the interface's own pointer; fingers reach them
  // through the layout's areas.
  EXPECT_FALSE(fire->getComponent<Image>()->raycastTarget());

  // A key press hides them and lets go of the stick.
  phone.move(id, {300, 400});
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // Just the type and the scancode are filled in, which is enough for W to push the vertical axis
  // and to count as a change away from touch.
  key.key.keysym.scancode = SDL_SCANCODE_W;
  phone.devices->handleEvent(key);
  phone.frame();
  EXPECT_FALSE(root.activeSelf());
  EXPECT_FALSE(phone.controls->visible());
  EXPECT_EQ(phone.input().axis(axes::kVertical), 1.0f) << "the key, not the stick";

  // They survive a change of scene.
  phone.world->destroySceneObjects();
  // Compares addresses: the controls are expected to keep this very object and not to build
  // another after the scene is gone.
  EXPECT_EQ(phone.controls->root(), &root);
}

TEST(TouchControls, AFingerOnAButtonPressesItThatFrameAndLetsGoOnTheLift) {
  for (const std::string_view name : {buttons::kFire1, buttons::kUse, buttons::kSprint, buttons::kJump}) {
    SCOPED_TRACE(name);
    // A new phone for each button, so no finger or held state carries over from the last one.
    Phone phone;
    const Vec2 center = phone.button(name).center;
    const auto id = phone.down(center);
    EXPECT_TRUE(phone.input().wentDown(name));
    EXPECT_TRUE(phone.input().held(name));
    EXPECT_FALSE(phone.input().pointerHeld());
    phone.frame();
    EXPECT_FALSE(phone.input().wentDown(name));
    EXPECT_TRUE(phone.input().held(name));
    phone.up(id, center);
    EXPECT_TRUE(phone.input().wentUp(name));
    EXPECT_FALSE(phone.input().held(name));

    // Down and up between two frames: the frame still sees the press, and its end.
    const std::int64_t tap = 100;
    phone.send(SDL_FINGERDOWN, tap, center);
    phone.send(SDL_FINGERUP, tap, center);
    phone.frame();
    EXPECT_TRUE(phone.input().wentDown(name));
    EXPECT_TRUE(phone.input().wentUp(name));
    EXPECT_FALSE(phone.input().held(name));
  }
}

TEST(TouchControls, AThumbThatSlidesOffAButtonHoldsItUntilLifted) {
  Phone phone;
  const Vec2 jump = phone.button(buttons::kJump).center;
  const auto id = phone.down(jump);
  phone.move(id, {1100, 300});  // far off, in the look half
  // The second move is what makes the check below count. If this finger could aim, the first move
  // would merely pass the threshold and read 0 as well, while this one would turn by 100 pixels.
  phone.move(id, {1000, 300});
  EXPECT_TRUE(phone.input().held(buttons::kJump));
  EXPECT_EQ(phone.input().axis(axes::kLookX), 0.0f) << "only the fire button aims as it slides";
  const auto stick = phone.down({300, 700});
  phone.move(stick, {300, 572});
  EXPECT_NEAR(phone.input().axis(axes::kVertical), 1.0f, 1e-4f) << "nor did it take the stick";
  phone.up(id, {1000, 300});
  EXPECT_TRUE(phone.input().wentUp(buttons::kJump));

  // Sliding from the fire button onto the use button keeps firing and never uses.
  const Vec2 fire = phone.button(buttons::kFire1).center;
  const Vec2 use = phone.button(buttons::kUse).center;
  const auto firing = phone.down(fire);
  // What a finger does is settled where it goes down, so arriving over another button changes
  // nothing.
  phone.move(firing, use);
  EXPECT_TRUE(phone.input().held(buttons::kFire1));
  EXPECT_FALSE(phone.input().held(buttons::kUse));
}

TEST(TouchControls, TheStickAndTheLookMovedInOneFrameBothCount) {
  Phone phone;
  const auto stick = phone.down({300, 700});
  const auto look = phone.down({1200, 400});
  phone.move(look, {1220, 400});  // past the threshold: turning starts here
  phone.send(SDL_FINGERMOTION, stick, {428, 700});
  phone.send(SDL_FINGERMOTION, look, {1260, 400});
  // Changes y alone, so keeping just the last event of the frame would lose the 40 pixels moved in
  // x before it. Each direction is 40 pixels, or 20 dp.
  phone.send(SDL_FINGERMOTION, look, {1260, 360});
  phone.frame();
  EXPECT_NEAR(phone.input().axis(axes::kHorizontal), 1.0f, 1e-4f);
  EXPECT_NEAR(phone.input().axis(axes::kLookX), 20.0f, 1e-4f) << "every move of the frame adds up";
  EXPECT_NEAR(phone.input().axis(axes::kLookY), 20.0f, 1e-4f);
  phone.frame();
  EXPECT_NEAR(phone.input().axis(axes::kHorizontal), 1.0f, 1e-4f) << "the stick holds while the thumb rests";
  EXPECT_EQ(phone.input().axis(axes::kLookX), 0.0f);
}

TEST(TouchControls, TheFirstFingerTheControlsLeaveIsThePointerUntilLifted) {
  Phone menu;
  menu.hud->setActive(false);
  const auto first = menu.down({800, 50});
  const auto second = menu.down({900, 450});
  EXPECT_TRUE(menu.input().pointerHeld());
  EXPECT_EQ(menu.input().pointerPosition(), Vec2(800, 50));
  // The second finger moves before the first one does, so a pointer that followed whichever finger
  // moved would have jumped to (100, 100) in between.
  menu.move(second, {100, 100});
  menu.move(first, {700, 100});
  EXPECT_EQ(menu.input().pointerPosition(), Vec2(700, 100)) << "the second finger does not point";

  // The mouse does not lift the finger's pointer, nor move it.
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONUP;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 5;
  click.button.y = 5;
  // The release of a mouse button that was never pressed, at (5, 5): both its position and its
  // lift must be ignored while a finger holds the pointer.
  menu.devices->handleEvent(click);
  menu.frame();
  EXPECT_TRUE(menu.input().pointerHeld());
  EXPECT_EQ(menu.input().pointerPosition(), Vec2(700, 100));

  menu.up(first, {650, 100});
  EXPECT_TRUE(menu.input().pointerWentUp());
  EXPECT_EQ(menu.input().pointerPosition(), Vec2(650, 100));
  // With the first finger gone the pointer is free, yet the second must not inherit it, or a
  // resting finger would click on whatever lies under it.
  menu.up(second, {100, 100});
  EXPECT_FALSE(menu.input().pointerWentDown()) << "a finger that did not point does not start to";
}

TEST(TouchControls, LosingFocusLetsGoWithoutAClickOrAPress) {
  Phone phone;
  const Vec2 fire = phone.button(buttons::kFire1).center;
  const auto firing = phone.down(fire);
  const auto stick = phone.down({300, 700});
  phone.move(stick, {300, 572});
  // A second phone, because fingers act as controls in a level and as the pointer in a menu, and
  // losing focus has to release both kinds.
  Phone menu;
  menu.hud->setActive(false);
  const auto pointing = menu.down({500, 500});

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  for (Phone* each : {&phone, &menu}) {
    each->devices->handleEvent(focus);
    each->frame();
  }
  EXPECT_FALSE(phone.input().held(buttons::kFire1));
  EXPECT_EQ(phone.input().axis(axes::kVertical), 0.0f);
  EXPECT_FALSE(menu.input().pointerHeld());

  // The fingers still on the glass do nothing more, and their lifts click nothing.
  phone.move(stick, {300, 800});
  phone.up(firing, fire);
  menu.up(pointing, {500, 500});
  EXPECT_EQ(phone.input().axis(axes::kVertical), 0.0f);
  EXPECT_FALSE(phone.input().wentUp(buttons::kFire1));
  EXPECT_FALSE(menu.input().pointerWentUp());
  // A new finger works again.
  const auto again = phone.down(fire);
  EXPECT_TRUE(phone.input().wentDown(buttons::kFire1));
  phone.up(again, fire);
}

}  // namespace
}  // namespace engine
