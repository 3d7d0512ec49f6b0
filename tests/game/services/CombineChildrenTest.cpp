/*
 * Checks that static box meshes below a parent are merged into one mesh per material, and that
 * nothing moves in the world while that happens. Most tests set up a turned and scaled parent with
 * children, attach the combiner, and run a frame, since the merge waits for the first frame. The
 * result is then looked for in one of two places: on the parent itself when there is a single
 * material, or on new children named "Combined mesh" when there are several. World positions,
 * material order, triangle counts and the sources' switched-off renderers are compared afterwards.
 * The last test takes its objects from a scene file instead.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/SceneFile.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/mesh/Primitives.h"
#include "game/services/CombineChildren.h"
#include "tests/game/services/SceneryTestSupport.h"

namespace game {
namespace {

using engine::Material;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::Object;
using engine::Vec3;
using testing::near;
using testing::SceneryWorld;

// All fields but the name keep their defaults, so two calls with the same text give materials that
// compare equal and land in the same merged mesh.
Material named(const std::string& name) {
  Material material;
  material.name = name;
  return material;
}

// The parent is moved, turned by 90 degrees and doubled in size on purpose. With an identity
// parent, a merge that mixed up world space and the parent's space would still pass.
struct Scenery {
  SceneryWorld game;
  // Belongs to the world inside game, so it is valid only while this fixture lives.
  Object* parent = nullptr;

  Scenery() {
    parent = &game.world->createObject("Scenery");
    parent->transform().setPosition({5, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale(Vec3(2.0f));
  }
  // Without the last argument the object goes directly below the scenery parent; passing another
  // child nests it one level deeper, which is how a test reaches grandchildren.
  Object& child(const std::string& name, Vec3 position, std::vector<Material> materials, Object* under = nullptr) {
    Object& object = game.world->createObject(name, under != nullptr ? under : parent);
    object.transform().setPosition(position);
    object.addComponent<MeshFilter>().setShape(engine::MeshShape::Box, Vec3(1.0f));
    object.addComponent<MeshRenderer>().setMaterials(std::move(materials));
    return object;
  }
  // Only attaches the component. The returned reference lets a test change options such as
  // generateTriangleStrips before the first frame runs the merge.
  CombineChildren& combine() { return parent->addComponent<CombineChildren>(); }
  // Looks at direct children only and keeps their order, so index i can be matched with the i-th
  // expected material. An empty result means either that no merge has run or that the mesh went to
  // the parent.
  std::vector<Object*> combined() const {
    std::vector<Object*> found;
    for (Object* child : parent->children()) {
      if (child->name() == "Combined mesh") found.push_back(child);
    }
    return found;
  }
};

// A missing renderer gives false just as a disabled one does, so a test that cares about the
// difference has to fetch the renderer itself.
bool drawing(const Object& object) {
  const auto* renderer = object.getComponent<MeshRenderer>();
  return renderer != nullptr && renderer->enabled();
}

// Every vertex of the merged mesh, placed by its holder, is where a vertex of the children
// was in the world.
void expectSameWorldVertices(const Object& holder, const std::vector<Object*>& sources) {
  const engine::MeshPtr merged = holder.getComponent<MeshFilter>()->mesh();
  // A fatal assertion in a helper leaves only the helper; the calling test carries on with its
  // next statement.
  ASSERT_NE(merged, nullptr);
  // Vertices are compared index by index, so the sources must be passed in the order in which the
  // merge visits them, not just as the right set.
  std::vector<Vec3> expected;
  for (const Object* source : sources) {
    const engine::MeshPtr mesh = source->getComponent<MeshFilter>()->mesh();
    for (const Vec3& p : mesh->positions)
      expected.emplace_back(source->transform().localToWorld() * engine::Vec4(p, 1));
  }
  // The counts must agree before the loop, which uses an index into expected to read the merged
  // positions as well.
  ASSERT_EQ(merged->vertexCount(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The merged vertex went into the holder's space and is brought back out here, so rounding
    // makes an exact comparison unsuitable.
    const Vec3 world(holder.transform().localToWorld() * engine::Vec4(merged->positions[i], 1));
    EXPECT_TRUE(near(world, expected[i])) << "vertex " << i;
  }
}

TEST(CombineChildren, OneMaterialEndsAsOneMeshOnTheParentItself) {
  Scenery scenery;
  Object& a = scenery.child("A", {0, 0, 0}, {named("stone")});
  Object& b = scenery.child("B", {3, 1, 0}, {named("stone")});
  // C hangs below A and gets a rotation of its own, so its vertices are right only if the whole
  // chain of transforms is applied.
  Object& c = scenery.child("C", {0, 0, 7}, {named("stone")}, &a);
  c.transform().setEulerAngles({30, 0, 10});
  scenery.combine();
  EXPECT_EQ(scenery.parent->getComponent<MeshFilter>(), nullptr) << "nothing happens before the first frame";

  scenery.game.frames(1);
  EXPECT_TRUE(scenery.combined().empty());
  EXPECT_FALSE(drawing(a));
  EXPECT_FALSE(drawing(b));
  EXPECT_FALSE(drawing(c));
  ASSERT_TRUE(drawing(*scenery.parent));
  const auto* renderer = scenery.parent->getComponent<MeshRenderer>();
  ASSERT_EQ(renderer->materials().size(), 1u);
  EXPECT_EQ(renderer->materials()[0], named("stone"));
  const engine::MeshPtr merged = scenery.parent->getComponent<MeshFilter>()->mesh();
  ASSERT_EQ(merged->subMeshes.size(), 1u);
  EXPECT_TRUE(merged->subMeshes[0].strip) << "strips unless told otherwise";
  // Three boxes of 12 triangles each make 36. The helper does the counting because a strip does
  // not use three indices per triangle.
  EXPECT_EQ(engine::triangleCount(merged->subMeshes[0]), 36u);
  // C comes before B although it was created later: a child's own descendants are visited before
  // its next sibling.
  expectSameWorldVertices(*scenery.parent, {&a, &c, &b});
}

TEST(CombineChildren, ThreeMaterialsMakeThreeCombinedChildren) {
  Scenery scenery;
  Object& a = scenery.child("A", {0, 0, 0}, {named("stone")});
  Object& b = scenery.child("B", {1, 0, 0}, {named("wood")});
  Object& c = scenery.child("C", {2, 0, 0}, {named("metal")});
  Object& d = scenery.child("D", {3, 0, 0}, {named("stone")});
  // Has to be set before the frame below, which performs the merge.
  scenery.combine().generateTriangleStrips = false;
  scenery.game.frames(1);

  const auto combined = scenery.combined();
  ASSERT_EQ(combined.size(), 3u);
  EXPECT_EQ(scenery.parent->getComponent<MeshFilter>(), nullptr) << "the parent gets no mesh of its own";
  // Groups follow the first appearance of each material. D is stone again and joins group 0
  // instead of opening a fourth.
  const std::vector<std::string> order{"stone", "wood", "metal"};
  for (std::size_t i = 0; i < combined.size(); ++i) {
    const Object& child = *combined[i];
    // The holders add no transform of their own, so their vertices must be stored in the parent's
    // space; the parent's scale of 2 is then applied exactly once.
    EXPECT_EQ(child.transform().localPosition(), Vec3(0.0f));
    EXPECT_EQ(child.transform().localScale(), Vec3(1.0f));
    EXPECT_TRUE(testing::sameRotation(child.transform().localRotation(), engine::Quat(1, 0, 0, 0)));
    ASSERT_TRUE(drawing(child));
    EXPECT_EQ(child.getComponent<MeshRenderer>()->materials(), std::vector<Material>{named(order[i])});
    EXPECT_FALSE(child.getComponent<MeshFilter>()->mesh()->subMeshes[0].strip);
  }
  expectSameWorldVertices(*combined[0], {&a, &d});
  expectSameWorldVertices(*combined[1], {&b});
  expectSameWorldVertices(*combined[2], {&c});
  for (const Object* source : {&a, &b, &c, &d}) EXPECT_FALSE(drawing(*source)) << source->name();

  // Once, at start: nothing is merged again.
  scenery.child("Late", {9, 0, 0}, {named("stone")});
  // The late stone box matches an existing group, yet after three more frames it still draws
  // itself and the count stays at three.
  scenery.game.frames(3);
  EXPECT_EQ(scenery.combined().size(), 3u);
  EXPECT_TRUE(drawing(*scenery.parent->findChild("Late")));
}

TEST(CombineChildren, HoldersThatCannotDrawAreLeftAlone) {
  Scenery scenery;
  Object& merged = scenery.child("Merged", {0, 0, 0}, {named("stone")});
  Object& inactive = scenery.child("Inactive", {1, 0, 0}, {named("stone")});
  inactive.setActive(false);
  // Its own active flag is untouched; only the object above it is off, which must be enough to
  // keep it out of the merge.
  Object& underInactive = scenery.child("Under inactive", {1, 0, 0}, {named("stone")}, &inactive);
  // Wood is given to the holders that must be skipped. If one of them counted, there would be two
  // materials, and the result would go to combined children instead of the parent.
  Object& switchedOff = scenery.child("Switched off", {2, 0, 0}, {named("wood")});
  switchedOff.getComponent<MeshRenderer>()->setEnabled(false);
  Object& noMesh = scenery.child("No mesh", {3, 0, 0}, {named("wood")});
  noMesh.getComponent<MeshFilter>()->setShape(engine::MeshShape::None, Vec3(1.0f));
  // Built by hand because the child helper would add a renderer.
  Object& noRenderer = scenery.game.world->createObject("No renderer", scenery.parent);
  noRenderer.addComponent<MeshFilter>().setShape(engine::MeshShape::Box, Vec3(1.0f));
  scenery.combine();
  scenery.game.frames(1);

  EXPECT_TRUE(scenery.combined().empty()) << "only the stone was merged: one material";
  expectSameWorldVertices(*scenery.parent, {&merged});
  EXPECT_FALSE(drawing(merged));
  // Switched on after the merge, so that the checks below show the renderers kept their enabled
  // state all along.
  inactive.setActive(true);
  EXPECT_TRUE(drawing(inactive)) << "an inactive child keeps its own renderer";
  EXPECT_TRUE(drawing(underInactive));
  EXPECT_FALSE(drawing(switchedOff)) << "not switched back on";
  EXPECT_TRUE(drawing(noMesh)) << "a holder without a mesh is not touched";
  EXPECT_EQ(noRenderer.getComponent<MeshRenderer>(), nullptr);
}

TEST(CombineChildren, MaterialsBeyondTheSubMeshesRepeatTheLastOne) {
  Scenery scenery;
  // A box whose first sub-mesh is its first face and whose second is the other five.
  engine::Mesh box = engine::makeBox(Vec3(1.0f));
  const auto all = box.subMeshes[0].indices;
  // A box has 36 indices. The first 6 are the two triangles of one face, and the other 30 are the
  // ten triangles of the remaining five.
  box.subMeshes = {engine::SubMesh{{all.begin(), all.begin() + 6}, false},
                   engine::SubMesh{{all.begin() + 6, all.end()}, false}};
  // Three materials meet two sub-meshes: red takes the first, green the second, and blue, having
  // none left, falls back to the second.
  Object& prop = scenery.child("Prop", {0, 0, 0}, {named("red"), named("green"), named("blue")});
  prop.getComponent<MeshFilter>()->setMesh(std::make_shared<const engine::Mesh>(box));
  scenery.combine().generateTriangleStrips = false;
  scenery.game.frames(1);

  const auto combined = scenery.combined();
  ASSERT_EQ(combined.size(), 3u);
  // Dividing by three is right only for plain triangle lists, hence strips are turned off above: 6
  // / 3 = 2 and 30 / 3 = 10.
  const auto trianglesOf = [](const Object* holder) {
    return holder->getComponent<MeshFilter>()->mesh()->subMeshes[0].indices.size() / 3;
  };
  EXPECT_EQ(trianglesOf(combined[0]), 2u);
  EXPECT_EQ(trianglesOf(combined[1]), 10u);
  EXPECT_EQ(trianglesOf(combined[2]), 10u) << "blue draws the last sub-mesh again";
  EXPECT_EQ(combined[2]->getComponent<MeshFilter>()->mesh()->subMeshes[0].indices,
            combined[1]->getComponent<MeshFilter>()->mesh()->subMeshes[0].indices);
}

TEST(CombineChildren, TheParentsOwnMeshJoinsTheMerge) {
  Scenery scenery;
  scenery.parent->addComponent<MeshFilter>().setShape(engine::MeshShape::Plane, Vec3(4, 1, 4));
  scenery.parent->addComponent<MeshRenderer>().setMaterial(named("stone"));
  Object& a = scenery.child("A", {0, 1, 0}, {named("stone")});
  scenery.combine();
  scenery.game.frames(1);
  const engine::MeshPtr merged = scenery.parent->getComponent<MeshFilter>()->mesh();
  // The plane brings 4 vertices and the box 24, so 28 shows that the parent's old mesh was merged
  // and not overwritten.
  EXPECT_EQ(merged->vertexCount(), 4u + 24u);
  EXPECT_TRUE(drawing(*scenery.parent));
  EXPECT_FALSE(drawing(a));
  // The merged mesh goes into the filter that was already there; a second one is not added.
  EXPECT_EQ(scenery.parent->getComponents<MeshFilter>().size(), 1u);
}

TEST(CombineChildren, AScenerySceneMergesItsChildrenAtStart) {
  SceneryWorld game;
  std::ifstream file(testing::fixturePath("scenery/Scenery.json"));
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string error;
  const auto scene = engine::SceneFile::parse(text, "Scenery.json", game.registry, error);
  ASSERT_NE(scene, nullptr) << error;
  scene->build(*game.world);
  game.frames(1);

  Object& corridor = game.byPath("Corridor");
  std::vector<std::string> materials;
  std::size_t vertices = 0;
  for (const Object* child : corridor.children()) {
    // The sources stay in the scene with their renderers off, and only the holders made by the
    // merge count towards the totals.
    if (child->name() != "Combined mesh") {
      EXPECT_FALSE(drawing(*child)) << child->name();
      continue;
    }
    materials.push_back(child->getComponent<MeshRenderer>()->materials()[0].name);
    vertices += child->getComponent<MeshFilter>()->mesh()->vertexCount();
  }
  EXPECT_EQ(materials, (std::vector<std::string>{"planks", "bricks", "rust"}));
  // Three shapes of 24 vertices make 72, and one cylinder adds its own count. The cylinder's
  // vertices are computed, so a change in its tessellation does not break the test.
  EXPECT_EQ(vertices, 3u * 24u + engine::makeCylinder(0.3f, 1.0f).vertexCount());
}

}  // namespace
}  // namespace game
