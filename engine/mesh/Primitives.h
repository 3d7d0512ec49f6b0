#pragma once

#include <vector>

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
// A box of this size whose twelve edges are cut off at 45° by bevel metres (at most just under
// half the smallest side), so the torch catches a thin bright rim along each edge: six faces,
// twelve chamfers and eight corner triangles, each flat.
[[nodiscard]] Mesh makeBevelledBox(Vec3 size, float bevel);
// A shape turned about y (a lathe): profile lists (radius, height) from the top down; a point of
// radius 0 closes the shape there (a pole), and a point given twice makes a sharp crease (a
// bin's rim, a bottle's shoulder). Fewer than two points give a small cylinder.
[[nodiscard]] Mesh makeLathe(const std::vector<Vec2>& outline, int segments = 20);
// A flat outline (x, y, counter-clockwise; concave is fine, not self-crossing) pushed depth
// metres along z, centred on z = 0: a front and a back face and flat sides. An outline with
// fewer than three points, or no area, gives a small box.
[[nodiscard]] Mesh makeExtrusion(const std::vector<Vec2>& outline, float depth);

}  // namespace engine
