/*
 * Checks that a key binding written to the settings store takes effect on a running player, from
 * SDL key events through to metres walked. KeyboardPlayer passes the events to the input devices
 * and steps the world, and the tests compare the distance covered with the walker's own speeds.
 * Bindings and the sprint setting change in mid-run, with no reload in between.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/devices/InputDevices.h"
#include "tests/game/kit/KitTestSupport.h"

namespace game {
namespace {

using testing::KitWorld;

SDL_Event key(SDL_Scancode code, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = code;
  return event;
}

// The player's keys reach the walker the way the window sends them: SDL's key events
// through the devices, one frame at a time.
struct KeyboardPlayer {
  KitWorld w;
  engine::InputDevices devices{w.world->input(), w.store.get()};

  // The events go in on the first frame and are then cleared, so a key pressed there stays down
  // over later frames until a release is sent. The world steps after the events, so it moves on
  // this frame's input.
  void frames(int count, std::vector<SDL_Event> events = {}) {
    for (int i = 0; i < count; ++i) {
      devices.beginFrame(testing::kFrame);
      for (const SDL_Event& event : events) devices.handleEvent(event);
      events.clear();
      w.world->step(testing::kFrame);
    }
  }
  // Metres walked along the body's forward (−z) over the given seconds.
  float walkedIn(double seconds, std::vector<SDL_Event> start) {
    const float before = w.player->transform().position().z;
    frames(static_cast<int>(seconds * 60.0), std::move(start));
    return before - w.player->transform().position().z;
  }
};

TEST(Rebinding, TheNewKeyWalksTheWalkerAndTheOldOneNoLonger) {
  KeyboardPlayer p;
  p.frames(30);
  p.w.store->setString("controls.keyboard.Move Forward", "I");
  EXPECT_NEAR(p.walkedIn(1.0, {key(SDL_SCANCODE_W, true)}), 0.0f, 1e-3f) << "W was given away";
  p.frames(1, {key(SDL_SCANCODE_W, false)});
  const float walked = p.walkedIn(1.0, {key(SDL_SCANCODE_I, true)});
  EXPECT_NEAR(walked, p.w.walker->walkSpeed, 0.2f) << "I walks forward at walking speed";
  p.frames(1, {key(SDL_SCANCODE_I, false)});
  EXPECT_NEAR(p.walkedIn(0.5, {}), 0.0f, 0.05f) << "and stops when let go";
}

TEST(Rebinding, SprintHeldOrToggledAsTheSettingSays) {
  KeyboardPlayer p;
  p.frames(30);
  p.w.store->setString("controls.keyboard.Sprint", "Left Ctrl");
  p.frames(1, {key(SDL_SCANCODE_W, true)});
  const float walk = p.w.walker->walkSpeed;
  const float sprint = p.w.walker->sprintSpeed;
  EXPECT_NEAR(p.walkedIn(1.0, {key(SDL_SCANCODE_LCTRL, true)}), sprint, 0.3f) << "held: sprints while held";
  EXPECT_NEAR(p.walkedIn(1.0, {key(SDL_SCANCODE_LCTRL, false)}), walk, 0.3f) << "and walks once let go";

  p.w.store->setInt("controls.sprintToggle", 1);
  // Press and release arrive in the same frame, so the key is up for the rest of the walk and the
  // sprint has to last without it.
  EXPECT_NEAR(p.walkedIn(1.0, {key(SDL_SCANCODE_LCTRL, true), key(SDL_SCANCODE_LCTRL, false)}), sprint, 0.3f)
      << "toggle: one press sprints on";
  EXPECT_NEAR(p.walkedIn(1.0, {key(SDL_SCANCODE_LCTRL, true), key(SDL_SCANCODE_LCTRL, false)}), walk, 0.3f)
      << "the next press walks again";
  // The sprint is off at this point, so this tap turns it on; without it the last check would pass
  // even if standing still ended nothing.
  p.frames(1, {key(SDL_SCANCODE_LCTRL, true), key(SDL_SCANCODE_LCTRL, false)});
  p.frames(10, {key(SDL_SCANCODE_W, false)});
  EXPECT_NEAR(p.walkedIn(1.0, {key(SDL_SCANCODE_W, true)}), walk, 0.3f) << "standing still ended the sprint";
}

}  // namespace
}  // namespace game
