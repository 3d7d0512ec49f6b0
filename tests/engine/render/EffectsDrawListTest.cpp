#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Decals.h"
#include "engine/render/DustMotes.h"
#include "engine/render/EffectsDrawList.h"
#include "engine/render/Glow.h"
#include "engine/render/Light.h"
#include "engine/render/Rain.h"
#include "engine/render/SceneDrawList.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

// An eye at 1.6 m looking along -z, with whatever effects a test adds.
struct EffectsScene : rendertest::RenderWorld {
  Object& eye = world.createObject("Eye");
  SceneDrawList scene;
  EffectsDrawList effects;

  EffectsScene() {
    eye.transform().setPosition({0.0f, 1.6f, 0.0f});
    eye.addComponent<Camera>().setClipPlanes(0.05f, 80.0f);
  }

  const EffectsDrawList& build(float density = 1.0f) {
    scene.build(world, 16.0f / 9.0f);
    effects.build(world, scene, density);
    return effects;
  }

  void step(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world.step(1.0f / 60.0f);
  }
};

float brightness(const EffectVertex& vertex) { return vertex.color.r + vertex.color.g + vertex.color.b; }

TEST(Rain, EachDropFallsThroughTheBoxAroundTheEyeAndStaysPutInTheWorldAsTheEyeWalks) {
  Rain rain;
  const Vec3 eye{3.0f, 1.6f, -7.0f};
  for (int drop = 0; drop < 200; ++drop) {
    const Rain::Streak now = rain.streak(drop, 10.0, eye);
    EXPECT_LE(std::abs(now.bottom.x - eye.x), rain.area() + 1e-3f);
    EXPECT_LE(std::abs(now.bottom.z - eye.z), rain.area() + 1e-3f);
    EXPECT_LT(now.fall.y, -0.9f) << "rain falls";
    const Rain::Streak later = rain.streak(drop, 10.05, eye);
    const bool wrapped = later.bottom.y > now.bottom.y;
    if (!wrapped) EXPECT_NEAR(now.bottom.y - later.bottom.y, 0.05f * rain.speed(), rain.speed() * 0.05f * 0.2f);
    // A step aside moves the eye, not the drop (unless it wraps round to the box's far side).
    const Rain::Streak aside = rain.streak(drop, 10.0, eye + Vec3(0.5f, 0.0f, 0.0f));
    if (std::abs(aside.bottom.x - now.bottom.x) < rain.area()) EXPECT_FLOAT_EQ(aside.bottom.x, now.bottom.x);
  }
  EXPECT_EQ(rain.streak(7, 123.4, eye).bottom, rain.streak(7, 123.4, eye).bottom) << "a run repeats";
}

TEST(Rain, ThePresetsDensityThinsItOutAndALightningFlashShowsIt) {
  EffectsScene scene;
  scene.world.createObject("Weather").addComponent<Rain>().setDrops(1000);
  const std::size_t full = scene.build(1.0f).rainStreaks();
  EXPECT_GT(full, 100u) << "the streaks in front of the eye";
  for (const float density : {0.7f, 0.35f, 0.0f}) {
    const auto thinned = static_cast<float>(scene.build(density).rainStreaks());
    EXPECT_NEAR(thinned, static_cast<float>(full) * density, static_cast<float>(full) * 0.1f) << density;
  }
  EXPECT_EQ(scene.build(1.0f).vertices().size(), full * 6) << "two triangles a streak, in the one list";

  float dark = 0.0f;
  for (const EffectVertex& v : scene.build().vertices()) dark += brightness(v);
  Object& flash = scene.world.createObject("Flash");
  Light& sky = flash.addComponent<Light>();
  sky.setType(LightType::Directional);
  sky.setIntensity(3.0f);
  flash.transform().lookAt({0.0f, -10.0f, -1.0f}, kWorldUp);
  float lit = 0.0f;
  for (const EffectVertex& v : scene.build().vertices()) lit += brightness(v);
  EXPECT_GT(lit, dark * 2.0f);
}

TEST(DustMotes, OnlyTheMotesInsideTheTorchsBeamShowAndNoneWhileItIsOff) {
  EffectsScene scene;
  Object& torch = scene.world.createObject("Torch", &scene.eye);
  Light& light = torch.addComponent<Light>();
  light.setType(LightType::Spot);
  light.setSpotAngle(40.0f);
  light.setRange(12.0f);
  light.setIntensity(3.0f);
  torch.addComponent<DustMotes>();
  const EffectsDrawList& shown = scene.build();
  ASSERT_GT(shown.dustMotes(), 5u);
  const Vec3 from = torch.transform().position();
  const Vec3 ahead = torch.transform().forward();
  const float edge = light.spotOuterCos();
  for (std::size_t i = 0; i < shown.vertices().size(); i += 6) {
    // The quad's middle: halfway along its first triangle's long side.
    const Vec3 middle = (shown.vertices()[i].position + shown.vertices()[i + 2].position) * 0.5f;
    EXPECT_GT(glm::dot(glm::normalize(middle - from), ahead), edge - 0.01f) << "mote " << i / 6 << " outside the beam";
  }
  EXPECT_LT(scene.build(0.35f).dustMotes(), shown.dustMotes());
  light.setEnabled(false);
  EXPECT_EQ(scene.build().dustMotes(), 0u);
  light.setEnabled(true);
  light.setIntensity(0.0f);
  EXPECT_EQ(scene.build().dustMotes(), 0u) << "a dead torch lights no dust";
}

// A burst of light faces the eye and only adds light; it shows while its object is active and
// it is enabled, and its rays stand at another angle a moment later.
TEST(Glow, ABurstFacesTheEyeAddsItsLightAndShowsOnlyWhileItIsLit) {
  EffectsScene scene;
  Object& muzzle = scene.world.createObject("Muzzle", &scene.eye);
  muzzle.transform().setLocalPosition({0.1f, -0.1f, -0.5f});
  Glow& glow = muzzle.addComponent<Glow>();
  glow.setRays(3);
  const EffectsDrawList& shown = scene.build();
  ASSERT_EQ(shown.glows(), 1u);
  ASSERT_EQ(shown.vertices().size(), 6u * 4u) << "a core and three rays";
  const Vec3 centre = muzzle.transform().position();
  float reach = 0.0f;
  for (const EffectVertex& v : shown.vertices()) {
    EXPECT_FLOAT_EQ(v.cover, 0.0f) << "it hides nothing behind it";
    EXPECT_NEAR(v.position.z, centre.z, 1e-4f) << "flat across the view, facing the eye";
    reach = std::max(reach, glm::length(v.position - centre));
  }
  EXPECT_GT(reach, glow.size() * 0.45f) << "the rays reach out to its size";
  EXPECT_LT(reach, glow.size() * 0.55f);

  const Vec3 rayTip = shown.vertices()[6 + 2].position;
  scene.step(0.05f);
  EXPECT_NE(scene.build().vertices()[6 + 2].position, rayTip) << "the next burst turns its rays";

  glow.setEnabled(false);
  EXPECT_EQ(scene.build().glows(), 0u) << "turned off (reduced flashes)";
  glow.setEnabled(true);
  muzzle.setActive(false);
  EXPECT_EQ(scene.build().glows(), 0u) << "the flash is over";
  muzzle.setActive(true);
  muzzle.transform().setLocalPosition({0.0f, 0.0f, 2.0f});
  EXPECT_EQ(scene.build().glows(), 0u) << "behind the eye";
}

TEST(Decals, ThePoolHoldsItsCapacityAndANewMarkTakesTheOldestsPlace) {
  EffectsScene scene;
  Object& floor = scene.world.createObject("Floor");
  Decals& decals = scene.world.system<Decals>();
  for (std::size_t i = 0; i < Decals::kCapacity + 5; ++i) {
    decals.add({static_cast<float>(i) * 0.01f, 0.0f, -3.0f}, kWorldUp, 0.3f, Color{0.4f, 0.0f, 0.0f, 0.9f}, &floor);
  }
  const auto marks = decals.inOrder();
  ASSERT_EQ(marks.size(), Decals::kCapacity);
  EXPECT_FLOAT_EQ(marks.front()->position.x, 0.05f) << "the five oldest went";
  EXPECT_FLOAT_EQ(marks.back()->position.x, static_cast<float>(Decals::kCapacity + 4) * 0.01f);

  struct Refused {
    Vec3 normal;
    float radius;
    Object* on;
  };
  for (const Refused r : {Refused{Vec3(0.0f), 0.3f, &floor}, Refused{kWorldUp, 0.0f, &floor}, Refused{kWorldUp, 0.3f, nullptr}}) {
    decals.add({0.0f, 0.0f, -3.0f}, r.normal, r.radius, Color{}, r.on);
    EXPECT_FLOAT_EQ(decals.inOrder().back()->position.x, static_cast<float>(Decals::kCapacity + 4) * 0.01f);
  }
}

TEST(Decals, AMarkShowsLitOnItsSurfaceAndGoesWithItsObject) {
  EffectsScene scene;
  Object& wall = scene.world.createObject("Wall");
  scene.world.system<Decals>().add({0.0f, 1.5f, -3.0f}, {0.0f, 0.0f, 1.0f}, 0.3f, Color{0.5f, 0.0f, 0.0f, 0.9f}, &wall);
  const EffectsDrawList& shown = scene.build();
  ASSERT_GT(shown.decalVertices(), 0u);
  EXPECT_EQ(shown.decalVertices(), shown.vertices().size());
  for (std::size_t i = 0; i < shown.decalVertices(); ++i) {
    EXPECT_NEAR(shown.vertices()[i].position.z, -2.99f, 1e-4f) << "flat on the wall, a hair in front";
    EXPECT_LT(glm::length(Vec2(shown.vertices()[i].position.x, shown.vertices()[i].position.y - 1.5f)), 0.3f * 2.0f);
  }
  const float unlit = brightness(shown.vertices()[0]);
  Object& lamp = scene.world.createObject("Lamp");
  lamp.transform().setPosition({0.0f, 1.5f, -1.0f});
  lamp.addComponent<Light>().setIntensity(2.0f);
  EXPECT_GT(brightness(scene.build().vertices()[0]), unlit * 2.0f) << "a lamp shows the blood, the dark hides it";

  wall.setActive(false);
  EXPECT_EQ(scene.build().decalVertices(), 0u);
  wall.setActive(true);
  wall.destroy();
  scene.step(0.05f);
  EXPECT_EQ(scene.build().decalVertices(), 0u) << "a new scene takes its marks with it";
}

}  // namespace
}  // namespace engine
