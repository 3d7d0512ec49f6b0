/*
 * Builds each generated shape and checks it by geometry rather than by stored data. Every case in
 * the table at the end of the suite goes through two parameterised tests: one checks normals,
 * tangents, uvs and winding against each other, the other measures the extent and the enclosed
 * volume. Three plain tests then cover what the table cannot express: exact vertex counts, sharp
 * rims and bevels, and sizes that make no sense. A new shape gets the common checks by adding a
 * case to the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <numbers>
#include <string>

#include "engine/mesh/Mesh.h"
#include "engine/mesh/Primitives.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Volume enclosed by the triangles, positive when they all face out (divergence theorem).
float signedVolume(const Mesh& mesh) {
  // Summed in double, since many small terms that partly cancel would gather rounding error in a
  // float.
  double volume = 0.0;
  for (const SubMesh& subMesh : mesh.subMeshes) {
    const auto list = triangleList(subMesh);
    for (std::size_t i = 0; i < list.size(); i += 3) {
      const Vec3 a = mesh.positions[list[i]];
      const Vec3 b = mesh.positions[list[i + 1]];
      const Vec3 c = mesh.positions[list[i + 2]];
      // Each term is the signed volume of the tetrahedron from the origin to the triangle. With a,
      // b, c on the x, y and z axes at 1, the cross product is (1, 0, 0) and the term is 1/6;
      // swapping b and c gives -1/6. A closed mesh wound inside out therefore comes out negative.
      volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
  }
  return static_cast<float>(volume);
}

struct Extent {
  // Starts inside out, with min above max, so the first point replaces both. A mesh without
  // positions stays inside out and fails the size checks.
  Vec3 min{1e9f};
  Vec3 max{-1e9f};
};

Extent extentOf(const Mesh& mesh) {
  Extent extent;
  for (const Vec3& p : mesh.positions) {
    extent.min = glm::min(extent.min, p);
    extent.max = glm::max(extent.max, p);
  }
  return extent;
}

struct PrimitiveCase {
  std::string name;
  std::function<Mesh()> make;
  // Checked against both max and -min, so a shape must also be centred on the origin.
  Vec3 halfExtent;
  float volume;           // 0: open surface
  float volumeTolerance;  // relative
};

class Primitive : public ::testing::TestWithParam<PrimitiveCase> {};

// Faces, normals, uvs and tangents agree with each other on every triangle: the winding
// faces the way the normals point, tangents run along u and the handedness gives v.
TEST_P(Primitive, NormalsWindingUvsAndTangentsAgree) {
  const Mesh mesh = GetParam().make();
  // These are assertions, not expectations, because the loops below index normals, tangents and
  // uvs by the vertex count and read only the first submesh.
  ASSERT_TRUE(isWellFormed(mesh));
  const std::size_t n = mesh.vertexCount();
  ASSERT_EQ(mesh.normals.size(), n);
  ASSERT_EQ(mesh.tangents.size(), n);
  ASSERT_EQ(mesh.uvs.size(), n);
  ASSERT_EQ(mesh.subMeshes.size(), 1u);

  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-4f) << "vertex " << i;
    EXPECT_NEAR(glm::length(Vec3(mesh.tangents[i])), 1.0f, 1e-4f) << "vertex " << i;
    EXPECT_NEAR(glm::dot(mesh.normals[i], Vec3(mesh.tangents[i])), 0.0f, 1e-4f) << "vertex " << i;
    // The w part is only a sign for the bitangent, so it is compared exactly.
    EXPECT_EQ(std::abs(mesh.tangents[i].w), 1.0f);
    EXPECT_GE(mesh.uvs[i].x, 0.0f);
    EXPECT_LE(mesh.uvs[i].x, 1.0f);
    EXPECT_GE(mesh.uvs[i].y, 0.0f);
    EXPECT_LE(mesh.uvs[i].y, 1.0f);
  }

  const auto& list = mesh.subMeshes[0].indices;
  ASSERT_EQ(list.size() % 3, 0u);
  for (std::size_t t = 0; t < list.size(); t += 3) {
    const std::uint32_t ia = list[t], ib = list[t + 1], ic = list[t + 2];
    const Vec3 e1 = mesh.positions[ib] - mesh.positions[ia];
    const Vec3 e2 = mesh.positions[ic] - mesh.positions[ia];
    // Points to the side from which the triangle runs counter-clockwise; its length is twice the
    // area, so zero means a collapsed triangle.
    const Vec3 face = glm::cross(e1, e2);
    ASSERT_GT(glm::length(face), 0.0f) << "triangle " << t / 3 << " has no area";
    const Vec2 d1 = mesh.uvs[ib] - mesh.uvs[ia];
    const Vec2 d2 = mesh.uvs[ic] - mesh.uvs[ia];
    // Twice the signed area in uv space. It may be negative where the uvs are mirrored, but zero
    // would leave the division below without an answer.
    const float det = d1.x * d2.y - d2.x * d1.y;
    ASSERT_NE(det, 0.0f) << "triangle " << t / 3 << " has no uv area";
    // Solves e1 = d1.x * U + d1.y * V and e2 = d2.x * U + d2.y * V for the directions in which u
    // and v grow. With d1 = (1, 0) and d2 = (0, 1), det is 1 and the result is simply U = e1, V =
    // e2.
    const Vec3 alongU = (e1 * d2.y - e2 * d1.y) / det;
    const Vec3 alongV = (e2 * d1.x - e1 * d2.x) / det;
    for (std::uint32_t v : {ia, ib, ic}) {
      // Only the sign is tested: on a curved shape the smooth normals lean away from the flat
      // face.
      EXPECT_GT(glm::dot(face, mesh.normals[v]), 0.0f) << "triangle " << t / 3 << " faces away from its normals";
      const Vec3 tangent(mesh.tangents[v]);
      EXPECT_GT(glm::dot(tangent, alongU), 0.0f) << "tangent against u at triangle " << t / 3;
      const Vec3 bitangent = glm::cross(mesh.normals[v], tangent) * mesh.tangents[v].w;
      EXPECT_GT(glm::dot(bitangent, alongV), 0.0f) << "handedness wrong at triangle " << t / 3;
    }
  }
}

TEST_P(Primitive, SizeAndEnclosedVolume) {
  const PrimitiveCase& shape = GetParam();
  const Mesh mesh = shape.make();
  const Extent extent = extentOf(mesh);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(extent.max[axis], shape.halfExtent[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(extent.min[axis], -shape.halfExtent[axis], 1e-4f) << "axis " << axis;
  }
  // A relative tolerance of a zero volume would be zero, so open surfaces get an absolute one. The
  // plane lies in y = 0, through the origin, so each of its tetrahedra is flat.
  if (shape.volume > 0.0f) {
    EXPECT_NEAR(signedVolume(mesh), shape.volume, shape.volume * shape.volumeTolerance);
  } else {
    EXPECT_NEAR(signedVolume(mesh), 0.0f, 1e-5f);
  }
}

// Volume of the faceted prism, not the round cylinder: one triangle of area r² sin(2π / n) / 2 for
// each segment, times the height. For radius 1, height 2 and 12 segments that is 0.5 * 12 * 0.5 *
// 2 = 6, where the smooth cylinder has about 6.28. This is why those cases can use a tight
// tolerance while the sphere and capsule, compared with smooth formulas, need 3 percent.
float prismVolume(float radius, float height, int segments) {
  return 0.5f * static_cast<float>(segments) * radius * radius * std::sin(2.0f * kPi / static_cast<float>(segments)) *
         height;
}

// The capsule's height includes its caps: 2 m less two radii of 0.5 leaves a 1 m cylinder, plus
// one whole sphere. The function at the end names each test after its case, so names must be
// unique and hold only characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Primitive,
    ::testing::Values(
        PrimitiveCase{"box",
                      [] {
                        return makeBox({2, 3, 4});
                      },
                      {1, 1.5f, 2},
                      24.0f,
                      1e-5f},
        PrimitiveCase{
            "sphere", [] { return makeSphere(0.5f, 32); }, {0.5f, 0.5f, 0.5f}, 4.0f / 3.0f * kPi * 0.125f, 0.03f},
        PrimitiveCase{"capsule",
                      [] { return makeCapsule(0.5f, 2.0f, 32); },
                      {0.5f, 1.0f, 0.5f},
                      kPi * 0.25f * 1.0f + 4.0f / 3.0f * kPi * 0.125f,
                      0.03f},
        PrimitiveCase{"cylinder", [] { return makeCylinder(1.0f, 2.0f, 12); }, {1, 1, 1}, prismVolume(1, 2, 12), 1e-4f},
        PrimitiveCase{"plane",
                      [] {
                        return makePlane({4, 2});
                      },
                      {2, 0, 1},
                      0.0f,
                      0.0f},
        // Twelve edges each lose half a b x b prism, eight corners five sixths of a b-cube.
        PrimitiveCase{"bevelbox", [] { return makeBevelledBox({2, 3, 4}, 0.25f); }, {1, 1.5f, 2},
                      24.0f - 0.125f * (1.5f + 2.5f + 3.5f) - 8.0f * 5.0f / 6.0f * 0.015625f, 1e-5f},
        // A drum with sharp rims: the doubled points keep the lid's normals off the side's.
        PrimitiveCase{"lathe",
                      [] {
                        // Profile points are radius and height, listed from the top of the axis
                        // down to the bottom.
                        return makeLathe({{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f}, {0, -0.5f}},
                                         20);
                      },
                      {0.5f, 0.5f, 0.5f},
                      prismVolume(0.5f, 1.0f, 20),
                      1e-4f},
        // A concave L: three unit squares, a metre deep.
        PrimitiveCase{"extrusion",
                      [] { return makeExtrusion({{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}}, 1.0f); },
                      {1, 1, 0.5f},
                      3.0f,
                      1e-5f}),
    [](const auto& info) { return info.param.name; });

TEST(Primitives, BoxHasSharpFacesAndThePlaneFacesUp) {
  const Mesh box = makeBox({1, 1, 1});
  EXPECT_EQ(box.vertexCount(), 24u);
  EXPECT_EQ(box.subMeshes[0].indices.size(), 36u);
  for (std::size_t i = 0; i < box.vertexCount(); ++i) {
    // Each vertex's normal is one axis: the faces do not share vertices.
    const Vec3 n = glm::abs(box.normals[i]);
    // A unit normal's parts add up to 1 only along an axis; one averaged over a corner's three
    // faces would give about 1.73.
    EXPECT_FLOAT_EQ(n.x + n.y + n.z, 1.0f);
  }
  const Mesh plane = makePlane({1, 1});
  for (const Vec3& n : plane.normals) EXPECT_EQ(n, Vec3(0, 1, 0));
}

TEST(Primitives, TheLathesCreaseKeepsTheRimSharpAndABevelCutsEveryEdge) {
  // At the rim (y = 0.5, r = 0.5) the lid's vertices face up and the side's face out.
  const Mesh drum = makeLathe({{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}}, 8);
  int up = 0;
  int out = 0;
  for (std::size_t i = 0; i < drum.vertexCount(); ++i) {
    // Keeps only the upper rim: this skips the lower end of the side and the lid's centre on the
    // axis.
    if (std::abs(drum.positions[i].y - 0.5f) > 1e-5f || glm::length(Vec2(drum.positions[i].x, drum.positions[i].z)) < 0.49f) {
      continue;
    }
    up += drum.normals[i].y > 0.99f;
    out += std::abs(drum.normals[i].y) < 1e-4f;
  }
  // Eight segments take nine vertices a ring, one more than the segments, since the seam needs
  // both ends of u.
  EXPECT_EQ(up, 9);
  EXPECT_EQ(out, 9);
  // A bevelled cube shows no corner of the plain one: every vertex lies inside the cut.
  for (const Vec3& p : makeBevelledBox({1, 1, 1}, 0.1f).positions) {
    // A bevelled corner has vertices such as (0.5, 0.4, 0.4), which add up to 1.3; the plain
    // corner adds up to 1.5.
    EXPECT_LE(std::abs(p.x) + std::abs(p.y) + std::abs(p.z), 1.5f - 2.0f * 0.1f + 1e-5f);
  }
}

TEST(Primitives, AShortCapsuleBecomesASphereAndBadSizesStillBuildAShape) {
  // A capsule shorter than its width is all caps.
  const Extent capsule = extentOf(makeCapsule(1.0f, 0.5f));
  EXPECT_NEAR(capsule.max.y, 1.0f, 1e-4f);

  // Negative, zero, NaN and infinite sizes, an empty profile, an outline of two points and one
  // with all its points on a line: each must still give finite positions and at least one
  // triangle.
  for (const Mesh& mesh : {makeBox({-1, NAN, 0}), makeSphere(-2, 0), makeCylinder(NAN, 1, 1), makePlane({0, -1}),
                           makeCapsule(INFINITY, NAN, -5), makeBevelledBox({1, 1, 1}, NAN), makeBevelledBox({1, 1, 1}, 5),
                           makeLathe({}), makeLathe({{NAN, 1}, {0.5f, 0}}), makeExtrusion({{0, 0}, {1, 1}}, 1),
                           makeExtrusion({{0, 0}, {1, 0}, {2, 0}}, NAN)}) {
    EXPECT_TRUE(isWellFormed(mesh));
    EXPECT_GT(mesh.subMeshes[0].indices.size(), 0u);
    for (const Vec3& p : mesh.positions) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  }
}

}  // namespace
}  // namespace engine
