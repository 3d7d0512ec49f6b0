#include <gtest/gtest.h>

#include <string>

#include "engine/mesh/BodyLibrary.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawList.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using rendertest::colored;

// A camera at the origin looking down -z; the game's zombie body a few metres ahead.
class SkinnedDrawList : public ::testing::Test {
 protected:
  void SetUp() override { BodyLibrary::setFolder(std::string(DIMLIGHT_SOURCE_DIR) + "/assets/bodies"); }
  void TearDown() override { BodyLibrary::setFolder({}); }

  rendertest::RenderWorld scene;
  Object& eye = scene.world.createObject("Main Camera");
  Camera& camera = eye.addComponent<Camera>();
  SceneDrawList list;

  SkinnedMeshRenderer& zombie(Vec3 at) {
    Object& made = scene.world.createObject("Zombie");
    made.transform().setPosition(at);
    auto& renderer = made.addComponent<SkinnedMeshRenderer>();
    renderer.setMaterials({colored("skin", Color{0.4f, 0.5f, 0.4f, 1.0f}), colored("clothes", Color{0.3f, 0.3f, 0.3f, 1.0f}),
                           colored("trousers", Color{0.2f, 0.2f, 0.2f, 1.0f})});
    renderer.setBody("zombie");
    return renderer;
  }
  std::vector<const DrawBatch*> skinnedBatches() const {
    std::vector<const DrawBatch*> out;
    for (const DrawBatch& batch : list.batches()) {
      if (batch.skinned) out.push_back(&batch);
    }
    return out;
  }
};

// Two bodies of one mesh in one material are never one instanced batch: each part of each body
// is its own draw with its own bones, after the plain meshes.
TEST_F(SkinnedDrawList, EachBodysPartIsADrawWithItsOwnBonesAfterThePlainMeshes) {
  scene.box("Crate", {0.0f, 0.0f, -6.0f}, colored("crate", Color{}));
  SkinnedMeshRenderer& first = zombie({-1.0f, -1.0f, -5.0f});
  zombie({1.0f, -1.0f, -5.0f});
  first.bones()[0]->transform().setLocalEulerAngles({30.0f, 0.0f, 0.0f});
  list.build(scene.world, 1.0f);

  ASSERT_EQ(list.batches().size(), 1u + 2u * 3u);
  EXPECT_FALSE(list.batches().front().skinned) << "the crate first";
  const auto skinned = skinnedBatches();
  ASSERT_EQ(skinned.size(), 6u);
  const std::size_t bones = first.skinnedBody()->bones().size();
  for (const DrawBatch* batch : skinned) {
    EXPECT_EQ(batch->instanceCount, 1u);
    EXPECT_EQ(batch->boneCount, bones);
    EXPECT_LE(batch->firstBone + batch->boneCount, list.palettes().size());
  }
  EXPECT_EQ(list.palettes().size(), 2 * bones) << "one palette a body, shared by its parts";
  // The turned hips show in one palette and not the other.
  std::vector<Mat4> expected;
  first.appendPalette(expected);
  int matching = 0;
  for (std::size_t body = 0; body < 2; ++body) {
    if (list.palettes()[body * bones] == expected[0]) ++matching;
  }
  EXPECT_EQ(matching, 1);
}

// The bounds follow the bones: a body standing outside the view whose hips were carried into
// it is drawn, and it is left out once nothing of it shows.
TEST_F(SkinnedDrawList, ABodyIsCulledByWhereItsBonesAreNotWhereItsObjectIs) {
  SkinnedMeshRenderer& body = zombie({30.0f, -1.0f, -5.0f});
  list.build(scene.world, 1.0f);
  EXPECT_TRUE(skinnedBatches().empty());
  EXPECT_EQ(list.culledDraws(), 3u);
  body.bones()[0]->transform().setLocalPosition({-30.0f, 0.95f, 0.0f});
  list.build(scene.world, 1.0f);
  EXPECT_EQ(skinnedBatches().size(), 3u) << "the hips, and the whole skin with them, are in view";
}

}  // namespace
}  // namespace engine
