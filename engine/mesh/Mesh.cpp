/*
 * Reads, checks and rebuilds a mesh's triangles and vertex attributes in place. Counting,
 * unrolling, normals and tangents all get their triangles from forEachTriangle, so they need not
 * care whether a sub-mesh is a list or a strip. Normals have to be there before tangents, because
 * recalculateTangents reads them and returns without a change when they are missing. makeStrips
 * and makeLists switch the index layout of each sub-mesh and leave the vertices alone.
 */
#include "engine/mesh/Mesh.h"

#include <meshoptimizer.h>

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

namespace {

template <class List>
bool fits(const List& list, std::size_t vertices) {
  return list.empty() || list.size() == vertices;
}

// The triangles of a sub-mesh, one call per triangle that is not degenerate.
template <class Visit>
void forEachTriangle(const SubMesh& subMesh, Visit&& visit) {
  const auto& in = subMesh.indices;
  if (!subMesh.strip) {
    // Comparing i + 2 avoids size() - 2, which would wrap round for a short list. One or two
    // leftover indices are passed over.
    for (std::size_t i = 0; i + 2 < in.size(); i += 3) visit(in[i], in[i + 1], in[i + 2]);
    return;
  }
  for (std::size_t i = 0; i + 2 < in.size(); ++i) {
    const std::uint32_t a = in[i];
    const std::uint32_t b = in[i + 1];
    const std::uint32_t c = in[i + 2];
    // i counts positions in the strip, gaps included, so skipping one does not upset the parity
    // below. The strip 0 1 2 3 gives (0, 1, 2) and then (2, 1, 3).
    if (a == b || b == c || a == c) continue;
    // Every second triangle of a strip runs the other way round.
    if (i % 2 == 0) {
      visit(a, b, c);
    } else {
      visit(b, a, c);
    }
  }
}

}  // namespace

std::vector<std::uint32_t> triangleList(const SubMesh& subMesh) {
  if (!subMesh.strip) return subMesh.indices;
  std::vector<std::uint32_t> list;
  // A strip of n indices holds at most n - 2 triangles, so this is room enough.
  list.reserve(subMesh.indices.size() * 3);
  forEachTriangle(subMesh, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    list.insert(list.end(), {a, b, c});
  });
  return list;
}

std::size_t triangleCount(const SubMesh& subMesh) {
  std::size_t count = 0;
  forEachTriangle(subMesh, [&](std::uint32_t, std::uint32_t, std::uint32_t) { ++count; });
  return count;
}

bool isWellFormed(const Mesh& mesh) {
  const std::size_t vertices = mesh.positions.size();
  // An empty list fits any mesh, so joints without weights would pass the length tests; the last
  // comparison catches them.
  if (!fits(mesh.normals, vertices) || !fits(mesh.tangents, vertices) || !fits(mesh.uvs, vertices) ||
      !fits(mesh.colors, vertices) || !fits(mesh.joints, vertices) || !fits(mesh.weights, vertices) ||
      mesh.joints.empty() != mesh.weights.empty()) {
    return false;
  }
  for (const SubMesh& subMesh : mesh.subMeshes) {
    if (!subMesh.strip && subMesh.indices.size() % 3 != 0) return false;
    for (std::uint32_t index : subMesh.indices) {
      if (index >= vertices) return false;
    }
  }
  return true;
}

void recalculateNormals(Mesh& mesh) {
  std::vector<Vec3> sums(mesh.positions.size(), Vec3(0.0f));
  for (const SubMesh& subMesh : mesh.subMeshes) {
    forEachTriangle(subMesh, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
      if (a >= sums.size() || b >= sums.size() || c >= sums.size()) return;
      // The cross product's length is twice the area: big faces weigh more.
      const Vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
      sums[a] += face;
      sums[b] += face;
      sums[c] += face;
    });
  }
  for (Vec3& sum : sums) {
    const float length = glm::length(sum);
    // A vertex that no triangle uses, or whose faces cancel out, has no direction to normalise and
    // points straight up.
    sum = length > 0.0f ? sum / length : Vec3(0.0f, 1.0f, 0.0f);
  }
  mesh.normals = std::move(sums);
}

void recalculateTangents(Mesh& mesh) {
  const std::size_t vertices = mesh.positions.size();
  if (mesh.normals.size() != vertices || mesh.uvs.size() != vertices) return;
  std::vector<Vec3> alongU(vertices, Vec3(0.0f));
  std::vector<Vec3> alongV(vertices, Vec3(0.0f));
  for (const SubMesh& subMesh : mesh.subMeshes) {
    forEachTriangle(subMesh, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
      if (a >= vertices || b >= vertices || c >= vertices) return;
      const Vec3 e1 = mesh.positions[b] - mesh.positions[a];
      const Vec3 e2 = mesh.positions[c] - mesh.positions[a];
      const Vec2 d1 = mesh.uvs[b] - mesh.uvs[a];
      const Vec2 d2 = mesh.uvs[c] - mesh.uvs[a];
      // Solves e1 = u * d1.x + v * d1.y and e2 = u * d2.x + v * d2.y. With d1 = (1, 0) and d2 =
      // (0, 1) the determinant is 1, u is e1 and v is e2. Near zero the uvs cover no area, and the
      // division would swamp the sums.
      const float determinant = d1.x * d2.y - d2.x * d1.y;
      if (std::abs(determinant) < 1e-12f) return;
      const Vec3 u = (e1 * d2.y - e2 * d1.y) / determinant;
      const Vec3 v = (e2 * d1.x - e1 * d2.x) / determinant;
      for (std::uint32_t index : {a, b, c}) {
        alongU[index] += u;
        alongV[index] += v;
      }
    });
  }
  mesh.tangents.assign(vertices, Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  for (std::size_t i = 0; i < vertices; ++i) {
    const Vec3 n = mesh.normals[i];
    // Takes out the part along the normal, which works only if the normal has unit length.
    Vec3 t = alongU[i] - n * glm::dot(n, alongU[i]);
    if (glm::length(t) < 1e-12f) {
      // No uv gradient here: any direction across the normal will do.
      t = glm::cross(std::abs(n.y) < 0.99f ? kWorldUp : kRight, n);
      if (glm::length(t) < 1e-12f) continue;
    }
    t = glm::normalize(t);
    // Mirrored uvs make v grow against cross(n, t), which the sign records; a zero dot product
    // counts as not mirrored.
    const float handedness = glm::dot(glm::cross(n, t), alongV[i]) < 0.0f ? -1.0f : 1.0f;
    mesh.tangents[i] = Vec4(t, handedness);
  }
}

void makeStrips(Mesh& mesh) {
  for (SubMesh& subMesh : mesh.subMeshes) {
    if (subMesh.strip) continue;
    // Leaves out an incomplete last triangle: 7 indices count as 6.
    const std::size_t count = subMesh.indices.size() / 3 * 3;
    subMesh.strip = true;
    if (count == 0) {
      subMesh.indices.clear();
      continue;
    }
    std::vector<std::uint32_t> strip(meshopt_stripifyBound(count));
    // Restart index 0: gaps become degenerate triangles, which every renderer draws.
    const std::size_t length = meshopt_stripify(strip.data(), subMesh.indices.data(), count, mesh.positions.size(), 0u);
    strip.resize(length);
    subMesh.indices = std::move(strip);
  }
}

void makeLists(Mesh& mesh) {
  for (SubMesh& subMesh : mesh.subMeshes) {
    if (!subMesh.strip) continue;
    // Comes before the flag is cleared, because triangleList reads it to tell a strip from a list.
    subMesh.indices = triangleList(subMesh);
    subMesh.strip = false;
  }
}

}  // namespace engine
