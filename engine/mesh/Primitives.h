#pragma once

#include "engine/core/Math.h"
#include "engine/mesh/Mesh.h"

namespace engine {

// Ready-made shapes centred on the origin, each one sub-mesh of triangles with normals
// pointing out, uvs (0..1 across each face or around the shape) and tangents along u.
// Sizes below a tiny positive minimum are raised to it, segment counts to the least that
// makes a closed shape, so a bad scene value never builds a broken mesh.

// A box of this size: 24 vertices (four per face, so edges stay sharp), 12 triangles.
[[nodiscard]] Mesh makeBox(Vec3 size);
// A sphere of this radius: `segments` slices around y and segments / 2 stacks.
[[nodiscard]] Mesh makeSphere(float radius, int segments = 24);
// A capsule along y: `height` from tip to tip (at least 2 × radius), hemispheres of radius.
[[nodiscard]] Mesh makeCapsule(float radius, float height, int segments = 16);
// A cylinder along y, with flat caps.
[[nodiscard]] Mesh makeCylinder(float radius, float height, int segments = 24);
// A flat rectangle in the xz plane facing +y: size.x along x, size.y along z.
[[nodiscard]] Mesh makePlane(Vec2 size);

}  // namespace engine
