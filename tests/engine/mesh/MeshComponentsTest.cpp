/*
 * Builds objects from scene text or directly in a World, and checks what MeshFilter and
 * MeshRenderer make of their fields. MeshWorld registers the components before the world is
 * created, and its build parses the text and then creates the objects. The remaining tests cover
 * errors in the text and how a filter shares its mesh and counts versions.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"

namespace engine {
namespace {

struct MeshWorld {
  // log and registry are declared before world because it is given pointers to both; members are
  // destroyed in reverse order, so the world goes first.
  Log log;
  ComponentRegistry registry;
  std::unique_ptr<World> world;

  MeshWorld() {
    log.setEcho(false);
    registerCoreComponents(registry);
    registerMeshComponents(registry);
    world = std::make_unique<World>(WorldConfig{&log, &registry});
  }

  std::vector<Object*> build(const std::string& text, std::string& error) {
    auto file = SceneFile::parse(text, "scenery.json", registry, error);
    // Text that cannot be parsed gives no file, so the result is empty and the reason is in error.
    return file ? file->build(*world) : std::vector<Object*>{};
  }
};

// Wraps a comma-separated list of components in a scene with one object. The text goes in as it
// is, so a test can pass bad values too.
std::string sceneWith(const std::string& components) {
  return R"({"objects": [{"id": "wall", "name": "Wall", "components": [)" + components + "]}]}";
}

TEST(MeshComponents, SceneFilesGiveShapesAndMaterials) {
  MeshWorld scene;
  std::string error;
  const auto roots = scene.build(sceneWith(R"(
      {"type": "MeshFilter", "fields": {"shape": "sphere", "size": [3, 1, 1]}},
      {"type": "MeshRenderer", "fields": {"materials": [
         {"name": "brick", "baseColor": [0.5, 0.2, 0.1], "texture": "bricks", "textureScale": 2},
         {"name": "glow", "emissive": [1, 1, 0], "vertexColors": true}]}})"),
                                 error);
  ASSERT_EQ(roots.size(), 1u) << error;
  const auto* filter = roots[0]->getComponent<MeshFilter>();
  const auto* renderer = roots[0]->getComponent<MeshRenderer>();
  ASSERT_NE(filter->mesh(), nullptr);
  float radius = 0.0f;
  // The largest distance of a vertex from the origin is the sphere's radius, half of the 3 given
  // as size x.
  for (const Vec3& p : filter->mesh()->positions) radius = std::max(radius, glm::length(p));
  EXPECT_NEAR(radius, 1.5f, 1e-4f) << "size x is the sphere's diameter";

  ASSERT_EQ(renderer->materials().size(), 2u);
  const Material& brick = renderer->materials()[0];
  EXPECT_EQ(brick.texture, ProceduralTexture::Brick) << "the older name \"bricks\" still reads";
  EXPECT_EQ(brick.baseColor, (Color{0.5f, 0.2f, 0.1f, 1.0f}));
  EXPECT_EQ(brick.textureScale, 2.0f);
  const Material& glow = renderer->materials()[1];
  EXPECT_EQ(glow.emissive, (Color{1, 1, 0, 1}));
  EXPECT_TRUE(glow.vertexColors);
  EXPECT_EQ(glow.baseColor, Color{}) << "fields left out keep their defaults";
  // Compares addresses: materialFor returns a pointer into the renderer's own list, not to a copy.
  EXPECT_EQ(renderer->materialFor(0), &brick);
  EXPECT_EQ(renderer->materialFor(7), &glow) << "sub-meshes past the list take the last material";
}

TEST(MeshComponents, BadValuesAreErrorsThatNameTheField) {
  // Each row breaks one rule: an unknown shape, a shape that is no string, an unknown texture, an
  // unknown field, and an object where a list belongs. The fragment is the field name the message
  // must contain.
  const struct {
    std::string components;
    std::string fragment;
  } cases[] = {
      {R"({"type": "MeshFilter", "fields": {"shape": "cube"}})", "shape"},
      {R"({"type": "MeshFilter", "fields": {"shape": 1}})", "shape"},
      {R"({"type": "MeshRenderer", "fields": {"materials": [{"texture": "marble"}]}})", "texture"},
      {R"({"type": "MeshRenderer", "fields": {"materials": [{"shininess": 1}]}})", "shininess"},
      {R"({"type": "MeshRenderer", "fields": {"materials": {"name": "one"}}})", "materials"},
  };
  for (const auto& test : cases) {
    MeshWorld scene;
    std::string error;
    // One bad field stops the whole scene, so no objects come back.
    EXPECT_TRUE(scene.build(sceneWith(test.components), error).empty()) << test.components;
    EXPECT_NE(error.find(test.fragment), std::string::npos) << error;
    EXPECT_NE(error.find("scenery.json"), std::string::npos) << error;
  }
}

TEST(MeshComponents, TheMeshIsSharedAndItsVersionFollowsChanges) {
  MeshWorld scene;
  Object& object = scene.world->createObject("Prop");
  auto& filter = object.addComponent<MeshFilter>();
  EXPECT_EQ(filter.mesh(), nullptr) << "no shape, no mesh";

  filter.setShape(MeshShape::Box, Vec3(1, 2, 3));
  // Holding this pointer keeps the first mesh alive, so the later comparison cannot be fooled by a
  // new mesh at the same address.
  const MeshPtr box = filter.mesh();
  ASSERT_NE(box, nullptr);
  // Six faces with four corners each: corners are not shared between faces, since each face needs
  // its own normals.
  EXPECT_EQ(box->vertexCount(), 24u);
  const auto boxVersion = filter.version();
  EXPECT_EQ(filter.mesh(), box) << "asking again builds nothing new";
  EXPECT_EQ(filter.version(), boxVersion);

  filter.setShape(MeshShape::Box, Vec3(2, 2, 3));
  EXPECT_NE(filter.mesh(), box);
  EXPECT_NE(filter.version(), boxVersion);

  const auto before = filter.version();
  // A mesh set by hand takes the place of the shape, which goes back to None, and it counts as a
  // change even though this mesh was in use before.
  filter.setMesh(box);
  EXPECT_EQ(filter.mesh(), box);
  EXPECT_NE(filter.version(), before);
  EXPECT_EQ(filter.shape(), MeshShape::None);

  auto& other = scene.world->createObject("Copy").addComponent<MeshFilter>();
  other.setMesh(box);
  EXPECT_EQ(other.mesh().get(), filter.mesh().get()) << "shared, not copied";
  // A version belongs to its filter and not to the mesh, so equal meshes cannot be recognised by
  // comparing versions.
  EXPECT_NE(other.version(), filter.version());

  filter.setMesh(nullptr);
  EXPECT_EQ(filter.mesh(), nullptr);
}

}  // namespace
}  // namespace engine
