/*
 * Checks combineMeshes, which merges chosen sub-meshes, each under its own matrix, into one mesh
 * with a single list or strip. A small quad gives exact vertices and indices to compare, while
 * boxes, spheres and cylinders are checked for properties that must hold for any shape. Triangles
 * are compared as sets that ignore drawing order but not winding, because a strip may draw the
 * same triangles in another order. The rest covers strip unrolling, recalculated normals and
 * tangents, and the rules of isWellFormed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <vector>

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCombine.h"
#include "engine/mesh/Primitives.h"

namespace engine {
namespace {

using Triangle = std::array<std::uint32_t, 3>;

// A triangle written from its smallest index, so rotations of it compare equal but its
// mirror image does not.
Triangle canonical(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // Only rotates, which keeps the winding: (5, 2, 4) becomes (2, 4, 5), while its mirror image (5,
  // 4, 2) becomes (2, 5, 4).
  if (b < a && b < c) return {b, c, a};
  if (c < a && c < b) return {c, a, b};
  return {a, b, c};
}

// A multiset, so a triangle drawn twice differs from one drawn once. triangleList unrolls strips
// first, which lets lists and strips be compared with each other.
std::multiset<Triangle> trianglesOf(const SubMesh& subMesh) {
  std::multiset<Triangle> set;
  const auto list = triangleList(subMesh);
  for (std::size_t i = 0; i < list.size(); i += 3) set.insert(canonical(list[i], list[i + 1], list[i + 2]));
  return set;
}

bool near(Vec3 a, Vec3 b, float tolerance = 1e-4f) { return glm::length(a - b) <= tolerance; }

// Two quads with their own attributes: the first with two sub-meshes (one triangle each).
Mesh twoTriangleQuad() {
  Mesh mesh;
  mesh.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  mesh.normals.assign(4, Vec3(0, 0, 1));
  mesh.tangents.assign(4, Vec4(1, 0, 0, 1));
  mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // A different colour at each corner shows when vertices get mixed up in the merge.
  mesh.colors = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, Color{1, 1, 1, 0.5f}};
  mesh.subMeshes = {SubMesh{{0, 1, 2}, false}, SubMesh{{0, 2, 3}, false}};
  return mesh;
}

TEST(MeshCombine, VerticesAreTransformedAndIndicesShiftedPieceByPiece) {
  const Mesh quad = twoTriangleQuad();
  const Mat4 moved = glm::translate(Mat4(1.0f), Vec3(10, 0, 0));
  // A quarter turn about y: +x goes to -z, +z to +x.
  const Mat4 turned =
      glm::translate(Mat4(1.0f), Vec3(0, 5, 0)) * glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0, 1, 0));
  const std::vector<MeshPiece> pieces{{&quad, 0, moved}, {&quad, 1, turned}};
  const Mesh merged = combineMeshes(pieces, false);

  ASSERT_TRUE(isWellFormed(merged));
  ASSERT_EQ(merged.vertexCount(), 8u) << "each piece brings all its mesh's vertices";
  ASSERT_EQ(merged.subMeshes.size(), 1u);
  EXPECT_FALSE(merged.subMeshes[0].strip);
  // The first piece brings vertices 0 to 3, so the second one's indices 0, 2, 3 are shifted by 4
  // to 4, 6, 7.
  EXPECT_EQ(merged.subMeshes[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 4, 6, 7}));

  EXPECT_TRUE(near(merged.positions[1], {11, 0, 0}));
  // Vertex 5 is the quad's vertex 1: (1, 0, 0) turns to (0, 0, -1) and is then raised by 5.
  EXPECT_TRUE(near(merged.positions[5], {0, 5, -1}));
  EXPECT_TRUE(near(merged.positions[6], {0, 6, -1}));
  EXPECT_TRUE(near(merged.normals[0], {0, 0, 1})) << "a translation does not turn normals";
  EXPECT_TRUE(near(merged.normals[4], {1, 0, 0}));
  // The tangent's direction turns like the surface, from +x to -z. Its w is the handedness, which
  // a plain rotation leaves at 1.
  EXPECT_TRUE(near(Vec3(merged.tangents[4]), {0, 0, -1}));
  EXPECT_EQ(merged.tangents[4].w, 1.0f);
  EXPECT_EQ(merged.uvs[6], quad.uvs[2]);
  EXPECT_EQ(merged.colors[7], quad.colors[3]);
}

TEST(MeshCombine, NormalsStayPerpendicularUnderNonUniformScale) {
  const Mesh box = makeBox({1, 1, 1});
  // Scaled by a different factor on each axis and then turned, so normals that were merely carried
  // along would no longer have length 1.
  const Mat4 squashed =
      glm::rotate(Mat4(1.0f), glm::radians(30.0f), Vec3(0, 0, 1)) * glm::scale(Mat4(1.0f), Vec3(4, 1, 0.5f));
  const std::vector<MeshPiece> pieces{{&box, 0, squashed}};
  const Mesh merged = combineMeshes(pieces, false);
  const auto& list = merged.subMeshes[0].indices;
  for (std::size_t t = 0; t < list.size(); t += 3) {
    const Vec3 e1 = merged.positions[list[t + 1]] - merged.positions[list[t]];
    const Vec3 e2 = merged.positions[list[t + 2]] - merged.positions[list[t]];
    const Vec3 n = merged.normals[list[t]];
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    // Edges are normalised so that the tolerance means the same on sides stretched by 4 and on
    // those shrunk to a half.
    EXPECT_NEAR(glm::dot(n, glm::normalize(e1)), 0.0f, 1e-4f) << "triangle " << t / 3;
    EXPECT_NEAR(glm::dot(n, glm::normalize(e2)), 0.0f, 1e-4f) << "triangle " << t / 3;
    // The cross product of the edges follows the index order, so a positive value means that
    // winding and stored normal agree on which side is out.
    EXPECT_GT(glm::dot(glm::cross(e1, e2), n), 0.0f) << "triangle " << t / 3 << " turned inside out";
  }
}

TEST(MeshCombine, AMirroringMatrixKeepsFacesPointingOut) {
  const Mesh quad = twoTriangleQuad();
  // Mirroring x alone reverses the winding as seen from outside. With the indices left in their
  // order the face would point to -z while its normal still points to +z.
  const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1));
  const std::vector<MeshPiece> pieces{{&quad, 0, mirror}};
  const Mesh merged = combineMeshes(pieces, false);
  const auto& list = merged.subMeshes[0].indices;
  ASSERT_EQ(list.size(), 3u);
  const Vec3 face = glm::cross(merged.positions[list[1]] - merged.positions[list[0]],
                               merged.positions[list[2]] - merged.positions[list[0]]);
  EXPECT_GT(glm::dot(face, merged.normals[list[0]]), 0.0f);
  // u now runs along -x; v still along +y: the handedness flips to say so.
  EXPECT_TRUE(near(Vec3(merged.tangents[0]), {-1, 0, 0}));
  // The normal (0, 0, 1) crossed with the tangent (-1, 0, 0) gives (0, -1, 0), so only a w of -1
  // brings the bitangent back to +y.
  const Vec3 bitangent = glm::cross(merged.normals[0], Vec3(merged.tangents[0])) * merged.tangents[0].w;
  EXPECT_TRUE(near(bitangent, {0, 1, 0}));
}

TEST(MeshCombine, MissingAttributesAreFilledAndUnusablePiecesSkipped) {
  Mesh bare;
  bare.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  bare.subMeshes = {SubMesh{{0, 1, 2}, false}};
  const Mesh full = twoTriangleQuad();
  Mesh broken = bare;
  // Index 7 does not exist in a mesh of three vertices, so the whole piece is unusable.
  broken.subMeshes[0].indices = {0, 1, 7};
  const std::vector<MeshPiece> pieces{{&bare, 0, Mat4(1.0f)},  {nullptr, 0, Mat4(1.0f)}, {&full, 5, Mat4(1.0f)},
                                      {&full, -1, Mat4(1.0f)}, {&broken, 0, Mat4(1.0f)}, {&full, 0, Mat4(1.0f)}};
  const Mesh merged = combineMeshes(pieces, false);
  ASSERT_TRUE(isWellFormed(merged));
  // 3 from the bare mesh and 4 from the full one: skipped pieces leave no vertices behind, and the
  // full piece's indices start at 3.
  ASSERT_EQ(merged.vertexCount(), 7u);
  EXPECT_EQ(merged.subMeshes[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
  // Attributes the bare mesh lacks are filled in: a zero normal and uv, the tangent (1, 0, 0, 1)
  // and the default colour. Without them the lists would differ in length from the positions.
  EXPECT_EQ(merged.normals[0], Vec3(0.0f));
  EXPECT_EQ(merged.tangents[1], Vec4(1, 0, 0, 1));
  EXPECT_EQ(merged.uvs[2], Vec2(0.0f));
  EXPECT_EQ(merged.colors[0], Color{});
  EXPECT_EQ(merged.colors[6], full.colors[3]);

  // No pieces still give one empty sub-mesh, so code that reads subMeshes[0] needs no special
  // case.
  const Mesh nothing = combineMeshes({}, true);
  EXPECT_EQ(nothing.vertexCount(), 0u);
  ASSERT_EQ(nothing.subMeshes.size(), 1u);
  EXPECT_TRUE(nothing.subMeshes[0].indices.empty());
}

TEST(MeshCombine, StripsDrawTheSameTrianglesAsTheList) {
  std::vector<Mesh> shapes{makeBox({1, 2, 3}), makeSphere(1.0f, 12), makeCylinder(0.5f, 1.0f, 8)};
  std::vector<MeshPiece> pieces;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    // Pieces point into shapes, which is therefore filled before this loop and must not grow
    // afterwards.
    pieces.push_back({&shapes[i], 0, glm::translate(Mat4(1.0f), Vec3(static_cast<float>(i) * 3.0f, 0, 0))});
  }
  const Mesh list = combineMeshes(pieces, false);
  const Mesh strip = combineMeshes(pieces, true);
  ASSERT_TRUE(strip.subMeshes[0].strip);
  ASSERT_TRUE(isWellFormed(strip));
  EXPECT_EQ(trianglesOf(strip.subMeshes[0]), trianglesOf(list.subMeshes[0]));
  // The empty triangles that join parts of a strip are not counted.
  EXPECT_EQ(triangleCount(strip.subMeshes[0]), list.subMeshes[0].indices.size() / 3);

  // A strip as a piece is unrolled before it is merged.
  const std::vector<MeshPiece> again{{&strip, 0, Mat4(1.0f)}};
  EXPECT_EQ(trianglesOf(combineMeshes(again, false).subMeshes[0]), trianglesOf(list.subMeshes[0]));
}

TEST(MeshCombine, StripUnrollingRestoresWindingAndDropsDegenerates) {
  // 0-1-2, then 2-1-3 (the odd triangle turned back), then the joins 2-3-3 and 3-3-4 are
  // empty, then 3-4-5 (odd again: 4-3-5)... as a GPU reads a strip.
  const SubMesh strip{{0, 1, 2, 3, 3, 4, 5}, true};
  // Seven indices make five overlapping triples. The second, 1-2-3, is odd and is turned to 2-1-3;
  // the third and fourth repeat an index and are dropped. The fifth is even and keeps its order,
  // 3-4-5.
  EXPECT_EQ(triangleList(strip), (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3, 3, 4, 5}));
  EXPECT_EQ(triangleCount(strip), 3u);
  Mesh mesh;
  // Unrolling depends only on the indices, so the positions may all coincide; six are needed
  // because the highest index is 5.
  mesh.positions.assign(6, Vec3(0.0f));
  mesh.subMeshes = {strip};
  makeLists(mesh);
  EXPECT_FALSE(mesh.subMeshes[0].strip);
  EXPECT_EQ(mesh.subMeshes[0].indices.size(), 9u);
}

TEST(Mesh, RecalculatedNormalsAndTangentsMatchTheBuiltOnes) {
  Mesh box = makeBox({2, 1, 1});
  // Copied before the two calls below, which rewrite the box in place.
  const Mesh built = box;
  recalculateNormals(box);
  recalculateTangents(box);
  for (std::size_t i = 0; i < box.vertexCount(); ++i) {
    EXPECT_TRUE(near(box.normals[i], built.normals[i])) << i;
    EXPECT_TRUE(near(Vec3(box.tangents[i]), Vec3(built.tangents[i]))) << i;
    EXPECT_EQ(box.tangents[i].w, built.tangents[i].w) << i;
  }
}

TEST(Mesh, WellFormedMeansMatchingListsAndIndicesInRange) {
  Mesh mesh = twoTriangleQuad();
  EXPECT_TRUE(isWellFormed(mesh));
  mesh.uvs.pop_back();
  EXPECT_FALSE(isWellFormed(mesh));
  mesh = twoTriangleQuad();
  mesh.subMeshes[1].indices.push_back(0);
  EXPECT_FALSE(isWellFormed(mesh)) << "a list that is not whole triangles";
  mesh = twoTriangleQuad();
  // Four vertices allow indices 0 to 3, so 4 is the first one out of range.
  mesh.subMeshes[0].indices[2] = 4;
  EXPECT_FALSE(isWellFormed(mesh));
}

}  // namespace
}  // namespace engine
