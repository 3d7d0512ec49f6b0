#include <gtest/gtest.h>

#include <numeric>

#include <nlohmann/json.hpp>

#include "engine/core/ReadContext.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/VideoSettings.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using rendertest::colored;

// A camera at the origin looking down -z, and a scene in front of it.
class DrawListFixture : public ::testing::Test {
 protected:
  rendertest::RenderWorld scene;
  Object& eye = scene.world.createObject("Main Camera");
  Camera& camera = eye.addComponent<Camera>();
  SceneDrawList list;

  std::size_t instancesDrawn() const {
    std::size_t total = 0;
    for (const DrawBatch& batch : list.batches()) total += batch.instanceCount;
    return total;
  }
};

TEST_F(DrawListFixture, ManyObjectsInFewMaterialsBecomeOneBatchPerMeshAndMaterial) {
  const Material stone = colored("stone", {0.5f, 0.5f, 0.5f, 1.0f});
  const Material wood = colored("wood", {0.6f, 0.4f, 0.2f, 1.0f});
  // One shared mesh for the crates, as a scene's merged or repeated props have.
  auto crate = std::make_shared<const Mesh>(makeBox(Vec3(1.0f)));
  for (int i = 0; i < 300; ++i) {
    Object& object = scene.box("Wall " + std::to_string(i), {float(i % 20) - 10.0f, 0.0f, -5.0f - float(i / 20)},
                               i % 2 == 0 ? stone : wood);
    object.getComponent<MeshFilter>()->setMesh(crate);
  }
  list.build(scene.world, 16.0f / 9.0f);
  ASSERT_TRUE(list.hasCamera());
  EXPECT_EQ(list.batches().size(), 2u);
  EXPECT_EQ(list.materials().size(), 2u);
  EXPECT_EQ(instancesDrawn(), 300u - list.culledDraws());
  EXPECT_EQ(list.instances().size(), instancesDrawn());
  for (const DrawBatch& batch : list.batches()) {
    // Each batch's instances are the ones of its material: stone walls sit at even x.
    const bool isStone = list.materials()[batch.material] == stone;
    for (std::uint32_t i = batch.firstInstance; i < batch.firstInstance + batch.instanceCount; ++i) {
      const int x = static_cast<int>(std::lround(list.instances()[i][3].x + 10.0f));
      EXPECT_EQ(x % 2 == 0, isStone);
    }
  }
}

TEST_F(DrawListFixture, MeshesBuiltApartWithTheSameContentsShareABatch) {
  const Material stone = colored("stone", {0.5f, 0.5f, 0.5f, 1.0f});
  for (int i = 0; i < 10; ++i) scene.box("Small " + std::to_string(i), {float(i) - 5.0f, 0.0f, -8.0f}, stone);
  for (int i = 0; i < 5; ++i) scene.box("Tall " + std::to_string(i), {float(i) - 2.0f, 2.0f, -8.0f}, stone, {1, 3, 1});
  list.build(scene.world, 1.0f);
  ASSERT_EQ(list.batches().size(), 2u) << "one batch per distinct shape, not per filter";
  std::vector<std::uint32_t> counts{list.batches()[0].instanceCount, list.batches()[1].instanceCount};
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<std::uint32_t>{5, 10}));

  // The mesh standing for the others goes away: another takes its place.
  scene.world.find("Small 0")->destroy();
  scene.world.step(0.0f);
  list.build(scene.world, 1.0f);
  std::uint32_t total = 0;
  for (const DrawBatch& batch : list.batches()) total += batch.instanceCount;
  EXPECT_EQ(list.batches().size(), 2u);
  EXPECT_EQ(total, 14u);
}

TEST_F(DrawListFixture, OnlyVisibleEnabledMeshesInViewAreDrawn) {
  const Material grey = colored("grey", {0.5f, 0.5f, 0.5f, 1.0f});
  scene.box("In front", {0, 0, -5}, grey);
  scene.box("Behind", {0, 0, 5}, grey);
  scene.box("Far beyond the far plane", {0, 0, -500}, grey);
  scene.box("Off to the side", {60, 0, -5}, grey);
  // Big enough to reach into the view although its centre is outside it.
  scene.box("Wide wall beside", {8, 0, -5}, grey, {10.0f, 2.0f, 1.0f});
  scene.box("Hidden", {0, 1, -5}, grey).setActive(false);
  scene.box("Switched off", {0, -1, -5}, grey).getComponent<MeshRenderer>()->setEnabled(false);
  scene.box("No materials", {1, 0, -5}, grey).getComponent<MeshRenderer>()->setMaterials({});
  Object& parent = scene.world.createObject("Closed room");
  parent.setActive(false);
  scene.box("Inside the closed room", {-1, 0, -5}, grey).setParent(&parent);

  list.build(scene.world, 1.0f);
  EXPECT_EQ(instancesDrawn(), 2u);
  EXPECT_EQ(list.submittedDraws(), 5u);
  EXPECT_EQ(list.culledDraws(), 3u);
}

TEST_F(DrawListFixture, SubMeshesBeyondTheMaterialListUseTheLastMaterial) {
  Mesh twoParts = makeBox(Vec3(1.0f));
  twoParts.subMeshes.push_back(twoParts.subMeshes.front());
  twoParts.subMeshes.push_back(twoParts.subMeshes.front());
  Object& object = scene.world.createObject("Door");
  object.transform().setPosition({0, 0, -4});
  object.addComponent<MeshFilter>().setMesh(std::make_shared<const Mesh>(std::move(twoParts)));
  object.addComponent<MeshRenderer>().setMaterials({colored("frame", {1, 0, 0, 1}), colored("panel", {0, 1, 0, 1})});
  list.build(scene.world, 1.0f);
  ASSERT_EQ(list.batches().size(), 3u);
  std::vector<std::string> used;
  for (const DrawBatch& batch : list.batches()) used.push_back(list.materials()[batch.material].name + std::to_string(batch.subMesh));
  std::sort(used.begin(), used.end());
  EXPECT_EQ(used, (std::vector<std::string>{"frame0", "panel1", "panel2"}));
}

TEST_F(DrawListFixture, ABrokenMeshIsLeftOutInsteadOfDrawnWrong) {
  Mesh broken = makeBox(Vec3(1.0f));
  broken.subMeshes.front().indices.push_back(100000);
  Object& object = scene.world.createObject("Broken");
  object.transform().setPosition({0, 0, -4});
  object.addComponent<MeshFilter>().setMesh(std::make_shared<const Mesh>(std::move(broken)));
  object.addComponent<MeshRenderer>().setMaterial(colored("grey", {}));
  list.build(scene.world, 1.0f);
  EXPECT_TRUE(list.batches().empty());
}

TEST_F(DrawListFixture, WithoutACameraThereIsNoViewButTheDarknessStillHasItsDefaults) {
  eye.setActive(false);
  scene.box("Box", {0, 0, -5}, colored("grey", {}));
  list.build(scene.world, 1.0f);
  EXPECT_FALSE(list.hasCamera());
  EXPECT_TRUE(list.batches().empty());
  EXPECT_EQ(list.ambient(), RenderSettings::kDefaultAmbient);
  EXPECT_EQ(list.fogEnd(), RenderSettings::kDefaultFogEnd);

  RenderSettings& settings = scene.world.createObject("Darkness").addComponent<RenderSettings>();
  settings.setAmbient({0.1f, 0.0f, 0.0f, 1.0f});
  settings.setFog(12.0f, 3.0f);  // an end before the start is pushed beyond it
  list.build(scene.world, 1.0f);
  EXPECT_EQ(list.ambient(), (Color{0.1f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(list.fogStart(), 12.0f);
  EXPECT_GT(list.fogEnd(), 12.0f);
}

TEST_F(DrawListFixture, TheFlashlightFollowsTheCameraAndTheLightningShinesOnlyWhileActive) {
  Object& flashlightObject = scene.world.createObject("Flashlight", &eye);
  Light& flashlight = flashlightObject.addComponent<Light>();
  flashlight.setType(LightType::Spot);
  flashlight.setSpotAngle(40.0f);
  flashlight.setSoftness(0.5f);
  Object& lightning = scene.world.createObject("Lightning");
  lightning.addComponent<Light>().setType(LightType::Directional);
  lightning.setActive(false);
  eye.transform().setPosition({2, 1.6f, 3});
  eye.transform().setEulerAngles({0, 90, 0});

  list.build(scene.world, 1.0f);
  ASSERT_EQ(list.lights().size(), 1u);
  const LightData& spot = list.lights().front();
  EXPECT_EQ(spot.type, LightType::Spot);
  EXPECT_NEAR(glm::length(spot.position - Vec3(2, 1.6f, 3)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(spot.direction - eye.transform().forward()), 0.0f, 1e-4f);
  // The soft edge: full light inside 10 degrees of the axis, none past 20.
  EXPECT_NEAR(spot.outerCos, std::cos(glm::radians(20.0f)), 1e-4f);
  EXPECT_NEAR(spot.innerCos, std::cos(glm::radians(10.0f)), 1e-4f);

  lightning.setActive(true);
  list.build(scene.world, 1.0f);
  ASSERT_EQ(list.lights().size(), 2u);
  EXPECT_EQ(list.lights().front().type, LightType::Directional) << "a directional light reaches everything first";
}

TEST_F(DrawListFixture, OnlyTheNearestLightsThatReachTheViewAreKept) {
  for (int i = 0; i < 12; ++i) {
    Object& lamp = scene.world.createObject("Lamp " + std::to_string(i));
    lamp.transform().setPosition({0, 2, -2.0f - float(i) * 3.0f});
    lamp.addComponent<Light>().setRange(2.0f);
  }
  Object& behind = scene.world.createObject("Lamp behind");
  behind.transform().setPosition({0, 0, 10});
  behind.addComponent<Light>().setRange(2.0f);
  Object& dark = scene.world.createObject("Lamp at zero");
  dark.transform().setPosition({0, 0, -1});
  dark.addComponent<Light>().setIntensity(0.0f);

  list.build(scene.world, 1.0f);
  ASSERT_EQ(list.lights().size(), SceneDrawList::kMaxLights);
  for (std::size_t i = 0; i < list.lights().size(); ++i) {
    EXPECT_NEAR(list.lights()[i].position.z, -2.0f - float(i) * 3.0f, 1e-4f) << "nearest first, none behind";
  }
}

TEST_F(DrawListFixture, EachDrawIsLitOnlyByTheNearestFewLightsThatReachIt) {
  // Two rows of lamps over two boxes far apart: each box gets the lamps over it, nearest
  // the eye first, no more than the limit.
  const Material stone = colored("stone", {0.5f, 0.5f, 0.5f, 1.0f});
  const Material wood = colored("wood", {0.6f, 0.4f, 0.2f, 1.0f});
  scene.box("Near box", {-3, 0, -6}, stone);
  scene.box("Far box", {6, 0, -20}, wood);
  for (int i = 0; i < 3; ++i) {
    Object& near = scene.world.createObject("Near lamp " + std::to_string(i));
    near.transform().setPosition({-3, 1.5f, -5.0f - float(i)});
    near.addComponent<Light>().setRange(3.0f);
    Object& far = scene.world.createObject("Far lamp " + std::to_string(i));
    far.transform().setPosition({6, 1.5f, -19.0f - float(i)});
    far.addComponent<Light>().setRange(3.0f);
  }
  struct Case {
    std::size_t limit;
    std::uint8_t each;
  };
  for (const Case c : {Case{2, 2}, Case{4, 3}, Case{8, 3}}) {
    list.build(scene.world, 1.0f, c.limit);
    ASSERT_EQ(list.lights().size(), 6u);
    ASSERT_EQ(list.batches().size(), 2u);
    for (const DrawBatch& batch : list.batches()) {
      const bool nearBox = list.materials()[batch.material] == stone;
      ASSERT_EQ(batch.lightCount, c.each) << c.limit;
      float last = -1.0f;
      for (std::uint8_t i = 0; i < batch.lightCount; ++i) {
        const LightData& light = list.lights()[batch.lights[i]];
        EXPECT_EQ(light.position.x < 0.0f, nearBox) << "a box is lit by the lamps over it only";
        const float distance = glm::length(light.position - list.eye());
        EXPECT_GT(distance, last) << "nearest the eye first";
        last = distance;
      }
    }
  }
}

TEST_F(DrawListFixture, TransparentSurfacesAreDrawnAfterTheOpaqueOnesFarthestFirst) {
  Material glass = colored("glass", {0.6f, 0.7f, 0.8f, 1.0f});
  glass.opacity = 0.4f;
  const Material stone = colored("stone", {0.5f, 0.5f, 0.5f, 1.0f});
  scene.box("Near window", {0, 0, -3}, glass, {1, 1, 0.05f});
  scene.box("Wall", {0, 0, -8}, stone);
  scene.box("Far window", {0.5f, 0, -6}, glass, {1, 1, 0.05f});
  scene.box("Crate", {1, 0, -4}, stone, {0.5f, 0.5f, 0.5f});
  list.build(scene.world, 1.0f);
  ASSERT_EQ(list.batches().size(), 4u);
  std::vector<bool> blended;
  std::vector<float> depth;
  for (const DrawBatch& batch : list.batches()) {
    blended.push_back(batch.transparent);
    depth.push_back(-list.instances()[batch.firstInstance][3].z);
    EXPECT_EQ(batch.transparent, list.materials()[batch.material].transparent());
    EXPECT_FALSE(batch.transparent && batch.castsShadow) << "a blended surface casts no shadow";
  }
  EXPECT_EQ(blended, (std::vector<bool>{false, false, true, true}));
  EXPECT_GT(depth[2], depth[3]) << "the far window first, so the near one blends over it";
}

TEST_F(DrawListFixture, TheNearestSpotThatAsksCastsShadowsOnWhatItsConeSees) {
  const Material stone = colored("stone", {0.5f, 0.5f, 0.5f, 1.0f});
  Object& torchObject = scene.world.createObject("Torch", &eye);
  Light& torch = torchObject.addComponent<Light>();
  torch.setType(LightType::Spot);
  torch.setSpotAngle(30.0f);
  torch.setRange(20.0f);
  Object& lamp = scene.world.createObject("Lamp");
  lamp.transform().setPosition({0, 1, -4});
  lamp.addComponent<Light>().setRange(5.0f);
  scene.box("Ahead", {0, 0, -6}, stone);
  scene.box("Aside", {-6, 0, -6}, stone, {1.0f, 1.01f, 1.0f});
  Object& held = scene.box("Held", {0.1f, -0.1f, -0.5f}, stone, {0.1f, 0.1f, 0.3f});
  held.getComponent<MeshRenderer>()->setCastsShadows(false);

  list.build(scene.world, 1.0f);
  EXPECT_FALSE(list.shadowCaster().has_value()) << "no light asks for shadows";

  torch.setCastsShadows(true);
  list.build(scene.world, 2.0f);  // wide enough to see the box aside, out of the torch's cone
  ASSERT_EQ(list.batches().size(), 3u);
  ASSERT_TRUE(list.shadowCaster().has_value());
  EXPECT_EQ(list.lights()[list.shadowCaster()->light].type, LightType::Spot);
  // A point ahead on the torch's axis lands in the middle of its map.
  const Vec4 ahead = list.shadowCaster()->viewProjection * Vec4(0, 0, -6, 1);
  EXPECT_NEAR(ahead.x / ahead.w, 0.0f, 1e-3f);
  EXPECT_NEAR(ahead.y / ahead.w, 0.0f, 1e-3f);
  for (const DrawBatch& batch : list.batches()) {
    const float x = list.instances()[batch.firstInstance][3].x;
    const bool isHeld = batch.instanceCount == 1 && std::abs(x - 0.1f) < 1e-3f;
    const bool isAside = x < -5.0f;
    EXPECT_EQ(batch.castsShadow, !isHeld && !isAside) << "x " << x;
  }
}

TEST(RenderQuality, EachPresetSetsWhatItNamesAndTheSettingPicksOne) {
  const RenderQuality low = renderQuality(QualityPreset::Low);
  const RenderQuality medium = renderQuality(QualityPreset::Medium);
  const RenderQuality high = renderQuality(QualityPreset::High);
  EXPECT_LT(low.renderScale, medium.renderScale);
  EXPECT_LE(medium.renderScale, high.renderScale);
  EXPECT_EQ(high.renderScale, 1.0f);
  EXPECT_GT(low.shadowSize, 0) << "the torch carves shapes out of the dark on every preset";
  EXPECT_LT(low.shadowSize, medium.shadowSize);
  EXPECT_LT(medium.shadowSize, high.shadowSize);
  EXPECT_LT(low.shadowTaps, medium.shadowTaps) << "old phones get the sharp, cheap edge";
  EXPECT_LE(medium.shadowTaps, high.shadowTaps);
  EXPECT_LT(low.lightLimit, medium.lightLimit);
  EXPECT_LT(medium.lightLimit, high.lightLimit);
  EXPECT_LE(high.lightLimit, static_cast<int>(SceneDrawList::kMaxLights));
  EXPECT_FALSE(low.postEffects);
  EXPECT_TRUE(medium.postEffects);

  rendertest::QuietLog log;
  auto store = SettingsStore::inMemory(log);
  EXPECT_EQ(videoQuality(*store), QualityPreset::Medium) << "medium when nothing is stored";
  struct Case {
    float stored;
    QualityPreset preset;
  };
  for (const Case c : {Case{0, QualityPreset::Low}, Case{1, QualityPreset::Medium}, Case{2, QualityPreset::High},
                       Case{-3, QualityPreset::Low}, Case{7, QualityPreset::High}, Case{1.4f, QualityPreset::Medium}}) {
    store->setFloat("video.quality", c.stored);
    EXPECT_EQ(videoQuality(*store), c.preset) << c.stored;
  }
}

TEST(RenderComponents, SceneFilesSetCamerasLightsAndDarkness) {
  rendertest::RenderWorld scene;
  const ComponentType* light = scene.registry.find("Light");
  ASSERT_NE(light, nullptr);
  auto made = light->create();
  const SceneIds ids;
  ReadContext context(ReadContext::Mode::Apply, ids);
  // As the scene loader reads a field: from a value of the parsed file.
  const auto set = [&](const char* field, const nlohmann::json& value) {
    light->field(field)->read(*made, SceneValue(&value), context);
  };
  set("type", "spot");
  set("spotAngle", 500);
  EXPECT_EQ(static_cast<Light&>(*made).type(), LightType::Spot);
  EXPECT_EQ(static_cast<Light&>(*made).spotAngle(), 179.0f);
  EXPECT_THROW(set("type", "torch"), FieldError);
  EXPECT_THROW(set("type", 0), FieldError);
  for (const char* name : {"Camera", "RenderSettings"}) EXPECT_NE(scene.registry.find(name), nullptr) << name;
}

TEST(RenderComponents, TheFieldOfViewSettingReplacesTheCamerasOwnWhenItFollowsIt) {
  rendertest::RenderWorld scene;
  Camera& camera = scene.world.createObject("Camera").addComponent<Camera>();
  camera.setFieldOfView(45.0f);
  EXPECT_EQ(camera.effectiveFieldOfView(), 70.0f) << "the setting's default";
  struct Case {
    float stored;
    float used;
  };
  for (const Case c : {Case{85.0f, 85.0f}, Case{10.0f, 50.0f}, Case{500.0f, 100.0f}}) {
    scene.store->setFloat("video.fieldOfView", c.stored);
    EXPECT_EQ(camera.effectiveFieldOfView(), c.used) << c.stored;
  }
  scene.store->setInt("video.fieldOfView", 90);
  EXPECT_EQ(camera.effectiveFieldOfView(), 90.0f) << "a whole number stored as an int counts";
  camera.setUseFieldOfViewSetting(false);
  EXPECT_EQ(camera.effectiveFieldOfView(), 45.0f);
  // A narrower angle magnifies: the same point lands farther from the centre.
  const Vec4 point = camera.viewMatrix() * Vec4(1.0f, 0.0f, -10.0f, 1.0f);
  const Vec4 wide = Camera().projectionMatrix(1.0f) * point;
  const Vec4 narrow = camera.projectionMatrix(1.0f) * point;
  EXPECT_GT(narrow.x / narrow.w, wide.x / wide.w);
}

TEST(VideoSettings, StoredValuesAreClampedOrTakenAsTheNearestChoice) {
  rendertest::QuietLog log;
  auto store = SettingsStore::inMemory(log);
  EXPECT_EQ(videoFrameCap(*store), 60);
  EXPECT_EQ(videoBrightness(*store), 1.0f);
  struct Case {
    float stored;
    int cap;
  };
  for (const Case c : {Case{0, 0}, Case{-5, 0}, Case{30, 30}, Case{44, 30}, Case{45, 60}, Case{144, 60}}) {
    store->setFloat("video.frameCap", c.stored);
    EXPECT_EQ(videoFrameCap(*store), c.cap) << c.stored;
  }
  store->setInt("video.frameCap", 30);
  EXPECT_EQ(videoFrameCap(*store), 30);
  store->setString("video.frameCap", "fast");
  EXPECT_EQ(videoFrameCap(*store), 60) << "a string counts as missing";
  store->setFloat("video.brightness", 9.0f);
  EXPECT_EQ(videoBrightness(*store), 2.0f);
  store->setFloat("video.brightness", 0.1f);
  EXPECT_EQ(videoBrightness(*store), 0.5f);
}

}  // namespace
}  // namespace engine
