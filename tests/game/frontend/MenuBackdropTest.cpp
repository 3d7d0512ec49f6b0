#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/frontend/MenuBackdrop.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::MenuWorld;

// The torch sweeps to either side of where it was put and back, never further than it is told,
// and sputters below its own brightness now and then, never above it; with game time stopped it
// goes on.
TEST(MenuBackdrop, TheTorchSweepsWithinItsArcAndSputtersButNeverBrightens) {
  MenuWorld menu;
  engine::Object& torch = menu.world->createObject("Torch");
  torch.transform().setLocalEulerAngles({-5.0f, 10.0f, 0.0f});
  auto& light = torch.addComponent<engine::Light>();
  light.setIntensity(4.0f);
  auto& backdrop = torch.addComponent<MenuBackdrop>();
  backdrop.swayDegrees = 20.0f;
  backdrop.swaySeconds = 8.0f;
  backdrop.battery = 0.1f;
  menu.world->time().setTimeScale(0.0f);
  float leftmost = 1e9f;
  float rightmost = -1e9f;
  float dimmest = 1e9f;
  float brightest = -1e9f;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    menu.frames(1);
    const engine::Vec3 angles = torch.transform().localEulerAngles();
    EXPECT_NEAR(angles.x, -5.0f, 0.05f);
    leftmost = std::min(leftmost, angles.y);
    rightmost = std::max(rightmost, angles.y);
    dimmest = std::min(dimmest, light.intensity());
    brightest = std::max(brightest, light.intensity());
  }
  EXPECT_NEAR(leftmost, -10.0f, 0.2f);
  EXPECT_NEAR(rightmost, 30.0f, 0.2f);
  EXPECT_LE(brightest, 4.0f + 1e-4f);
  EXPECT_LT(dimmest, 3.0f) << "a tired torch sputters";
}

}  // namespace
}  // namespace game
