/*
 * Merges placed sub-meshes into one mesh in two passes over the same pieces. The first adds up
 * sizes and finds which attributes occur at all; the second appends vertices, filling in the
 * attributes a piece lacks, and then its triangles. Both passes skip pieces by the same test, so
 * the attribute lists stay as long as the positions. Strips are unrolled while merging, and a
 * strip is made again only at the end, from the finished list.
 */
#include "engine/mesh/MeshCombine.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

namespace {

bool usable(const MeshPiece& piece) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  return piece.mesh != nullptr && piece.subMeshIndex >= 0 &&
         static_cast<std::size_t>(piece.subMeshIndex) < piece.mesh->subMeshes.size() && isWellFormed(*piece.mesh);
}

Vec3 normalised(Vec3 v) {
  const float length = glm::length(v);
  // A zero vector stays zero, so the zero normals that an earlier merge filled in come through
  // without a division by zero.
  return length > 0.0f ? v / length : v;
}

}  // namespace

Mesh combineMeshes(std::span<const MeshPiece> pieces, bool generateStrips) {
  std::size_t vertices = 0;
  std::size_t indices = 0;
  bool normals = false;
  bool tangents = false;
  bool uvs = false;
  bool colors = false;
  for (const MeshPiece& piece : pieces) {
    if (!usable(piece)) continue;
    const Mesh& mesh = *piece.mesh;
    vertices += mesh.vertexCount();
    indices += mesh.subMeshes[static_cast<std::size_t>(piece.subMeshIndex)].indices.size();
    normals = normals || !mesh.normals.empty();
    tangents = tangents || !mesh.tangents.empty();
    uvs = uvs || !mesh.uvs.empty();
    colors = colors || !mesh.colors.empty();
  }

  Mesh out;
  out.positions.reserve(vertices);
  if (normals) out.normals.reserve(vertices);
  if (tangents) out.tangents.reserve(vertices);
  if (uvs) out.uvs.reserve(vertices);
  if (colors) out.colors.reserve(vertices);
  SubMesh merged;
  // Only a starting size: strips grow when they are unrolled.
  merged.indices.reserve(indices);

  for (const MeshPiece& piece : pieces) {
    if (!usable(piece)) continue;
    const Mesh& mesh = *piece.mesh;
    // Read before this piece's positions go in. If 8 vertices are already there, index 3 of this
    // piece becomes 11.
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    const glm::mat3 linear(piece.transform);
    // The plain matrix would tilt normals off the surface under uneven scaling. Stretching x by 2
    // has to halve a normal's x part before it is renormalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const bool mirrored = glm::determinant(linear) < 0.0f;

    for (const Vec3& p : mesh.positions) out.positions.emplace_back(piece.transform * Vec4(p, 1.0f));
    if (normals) {
      if (mesh.normals.empty()) {
        out.normals.insert(out.normals.end(), mesh.vertexCount(), Vec3(0.0f));
      } else {
        for (const Vec3& n : mesh.normals) out.normals.push_back(normalised(normalMatrix * n));
      }
    }
    if (tangents) {
      if (mesh.tangents.empty()) {
        out.tangents.insert(out.tangents.end(), mesh.vertexCount(), Vec4(1.0f, 0.0f, 0.0f, 1.0f));
      } else {
        // A mirror flips the bitangent that cross(normal, tangent) gives: the sign makes up for it.
        const float flip = mirrored ? -1.0f : 1.0f;
        for (const Vec4& t : mesh.tangents) out.tangents.emplace_back(normalised(linear * Vec3(t)), t.w * flip);
      }
    }
    if (uvs) {
      if (mesh.uvs.empty()) {
        out.uvs.insert(out.uvs.end(), mesh.vertexCount(), Vec2(0.0f));
      } else {
        out.uvs.insert(out.uvs.end(), mesh.uvs.begin(), mesh.uvs.end());
      }
    }
    if (colors) {
      if (mesh.colors.empty()) {
        out.colors.insert(out.colors.end(), mesh.vertexCount(), Color{});
      } else {
        out.colors.insert(out.colors.end(), mesh.colors.begin(), mesh.colors.end());
      }
    }

    const SubMesh& subMesh = mesh.subMeshes[static_cast<std::size_t>(piece.subMeshIndex)];
    // Stays empty for a sub-mesh that is already a list; the reference below then reads the
    // original indices without copying them.
    const std::vector<std::uint32_t> list = subMesh.strip ? triangleList(subMesh) : std::vector<std::uint32_t>{};
    const std::vector<std::uint32_t>& triangles = subMesh.strip ? list : subMesh.indices;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
      // A mirrored piece would otherwise show its inside.
      if (mirrored) {
        merged.indices.insert(merged.indices.end(),
                              {base + triangles[i], base + triangles[i + 2], base + triangles[i + 1]});
      } else {
        merged.indices.insert(merged.indices.end(),
                              {base + triangles[i], base + triangles[i + 1], base + triangles[i + 2]});
      }
    }
  }

  // Added even when no piece was usable, so the result has one sub-mesh, perhaps empty. makeStrips
  // works on the sub-meshes of out and so has to follow.
  out.subMeshes.push_back(std::move(merged));
  if (generateStrips) makeStrips(out);
  return out;
}

}  // namespace engine
