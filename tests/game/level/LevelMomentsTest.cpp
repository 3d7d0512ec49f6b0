#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"
#include "game/level/CutSceneDolly.h"
#include "game/level/MinimapMarker.h"
#include "game/level/ShowWhileInside.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Object;
using testing::GameWorld;

// The item button by the truck: shown while the player stands inside, hidden when they leave,
// back on the next visit; nobody else shows it.
TEST(ShowWhileInside, ShowsItsObjectWhileThePlayerIsInside) {
  GameWorld game;
  Object& button = game.world->createObject("Button");
  button.setActive(false);
  Object& zone = game.world->createObject("Zone");
  zone.addComponent<ShowWhileInside>().target = &button;
  Object& player = game.world->createObject("FPS Player");
  player.setTag("Player");
  Object& zombie = game.world->createObject("Zombie");
  zombie.setTag("Enemy");
  game.frames(1);

  game.world->dispatchTriggerEnter(zone, zombie);
  EXPECT_FALSE(button.activeSelf());
  game.world->dispatchTriggerEnter(zone, player);
  EXPECT_TRUE(button.activeSelf());
  game.world->dispatchTriggerExit(zone, zombie);
  EXPECT_TRUE(button.activeSelf());
  game.world->dispatchTriggerExit(zone, player);
  EXPECT_FALSE(button.activeSelf());
  game.world->dispatchTriggerEnter(zone, player);
  EXPECT_TRUE(button.activeSelf()) << "a pressed and hidden button comes back";
}

// The minimap's mark: where the player stands, north up, turned the way they face.
TEST(MinimapMarker, PlacesAndTurnsTheMarkWithThePlayer) {
  GameWorld game;
  Object& player = game.world->createObject("FPS Player");
  Object& mark = game.world->createObject("Mark");
  auto& rect = mark.addComponent<engine::UiRect>();
  auto& marker = mark.addComponent<MinimapMarker>();
  marker.player = &player;
  marker.origin = {100.0f, 0.0f, 0.0f};
  marker.scale = 2.0f;
  struct Case {
    engine::Vec3 at;
    float yaw;
    engine::Vec2 expected;
    float turn;  // the mark's turn about the screen, degrees
  };
  const Case cases[] = {
      {{100.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f}, 0.0f},       // at the centre, facing north: up
      {{110.0f, 0.0f, -5.0f}, -90.0f, {20.0f, -10.0f}, -90.0f},  // east and north of it, facing east
      {{95.0f, 0.0f, 3.0f}, 90.0f, {-10.0f, 6.0f}, 90.0f},     // west and south, facing west
  };
  for (const Case& c : cases) {
    player.transform().setPosition(c.at);
    player.transform().setEulerAngles({0.0f, c.yaw, 0.0f});
    game.frames(1);
    EXPECT_TRUE(testing::near({rect.position().x, rect.position().y, 0.0f}, {c.expected.x, c.expected.y, 0.0f}));
    EXPECT_NEAR(mark.transform().eulerAngles().z, c.turn, 0.5f);
  }
}

// Level 1's cut-scene camera: from where it starts to its end marker over its seconds, eased,
// looking at its point the whole way.
TEST(CutSceneDolly, MovesFromItsStartToItsMarkerLookingAtItsPoint) {
  GameWorld game;
  Object& end = game.world->createObject("End");
  end.transform().setPosition({0.0f, 3.0f, -20.0f});
  Object& look = game.world->createObject("Look");
  look.transform().setPosition({0.0f, 1.0f, -40.0f});
  Object& camera = game.world->createObject("Camera");
  camera.transform().setPosition({0.0f, 3.0f, 20.0f});
  auto& dolly = camera.addComponent<CutSceneDolly>();
  dolly.to = &end;
  dolly.lookAt = &look;
  dolly.seconds = 4.0f;
  game.frames(1);
  game.seconds(2.0);
  EXPECT_NEAR(camera.transform().position().z, 0.0f, 0.6f) << "halfway at half time";
  const engine::Vec3 ahead = camera.transform().forward();
  EXPECT_LT(ahead.z, -0.99f) << "looking down the street";
  game.seconds(2.5);
  EXPECT_TRUE(testing::near(camera.transform().position(), end.transform().position()));
  game.seconds(1.0);
  EXPECT_TRUE(testing::near(camera.transform().position(), end.transform().position())) << "and stays";
}

}  // namespace
}  // namespace game
