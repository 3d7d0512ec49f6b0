/*
 * Generates ready-made meshes by appending vertices and triangles to a Builder, whose finish()
 * hands over the mesh with a single triangle list. Boxes and planes are made of face(), round
 * shapes of revolve() and cap(), and bevelled boxes and extrusion sides of facing(), while
 * earClip() fills the ends of an extrusion. Sizes are raised to a small minimum first, because
 * later steps divide by them or normalise with them. Outlines too poor to build from give a small
 * cylinder or box instead of an empty mesh.
 */
#include "engine/mesh/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace engine {

namespace {

constexpr float kMinSize = 1e-4f;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// NaN and infinity become the minimum as well: -3, NaN and infinity all give kMinSize when that is
// the minimum.
float atLeast(float value, float minimum) { return std::isfinite(value) ? std::max(value, minimum) : minimum; }

// Appends to every attribute list together, so they keep the same length. After finish() its
// contents have been moved out and it is spent.
struct Builder {
  Mesh mesh;
  std::vector<std::uint32_t> indices;

  std::uint32_t vertex(Vec3 position, Vec3 normal, Vec2 uv, Vec3 tangent) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    // The handedness is fixed at +1, so callers have to pick a tangent for which cross(normal,
    // tangent) points the way v grows.
    mesh.tangents.emplace_back(tangent, 1.0f);
    mesh.colors.push_back(Color{});
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  Mesh finish() {
    mesh.subMeshes.push_back(SubMesh{std::move(indices), false});
    return std::move(mesh);
  }
};

// A flat face: normal n, u and v along the face (u × v = n) at half-extents hu, hv.
void face(Builder& builder, Vec3 center, Vec3 n, Vec3 u, Vec3 v, float hu, float hv) {
  const std::uint32_t first = static_cast<std::uint32_t>(builder.mesh.positions.size());
  // Counter-clockwise as seen from the side n points to, given u × v = n. The same numbers give
  // the uvs: -1 becomes 0 and 1 stays 1.
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& corner : corners) {
    builder.vertex(center + u * (hu * corner[0]) + v * (hv * corner[1]), n,
                   Vec2((corner[0] + 1.0f) * 0.5f, (corner[1] + 1.0f) * 0.5f), u);
  }
  builder.triangle(first, first + 1, first + 2);
  builder.triangle(first, first + 2, first + 3);
}

// Rings around y, one per entry of profile (from the top down), each segments + 1 vertices
// (the seam doubled so u runs 0..1). A profile point has the ring's radius, height, the
// normal's (radial, vertical) parts and its v.
struct ProfilePoint {
  float radius;
  float y;
  float normalRadial;
  float normalY;
  float v;
};

// Can be called several times on one builder, since its indices start from the vertices already
// there. A profile of fewer than two points adds no triangles. The radial and vertical normal
// parts must not both be zero, or there is nothing to normalise.
void revolve(Builder& builder, const std::vector<ProfilePoint>& profile, int segments) {
  const std::uint32_t first = static_cast<std::uint32_t>(builder.mesh.positions.size());
  const std::uint32_t perRing = static_cast<std::uint32_t>(segments + 1);
  for (const ProfilePoint& point : profile) {
    for (int j = 0; j <= segments; ++j) {
      // Angle 0 lies on +z and the turn goes towards +x. The last column repeats the first one's
      // position but has u = 1, so the texture does not run backwards across the seam.
      const float theta = kTau * static_cast<float>(j) / static_cast<float>(segments);
      const float s = std::sin(theta);
      const float c = std::cos(theta);
      const Vec3 normal = glm::normalize(Vec3(s * point.normalRadial, point.normalY, c * point.normalRadial));
      builder.vertex(Vec3(s * point.radius, point.y, c * point.radius), normal,
                     Vec2(static_cast<float>(j) / static_cast<float>(segments), point.v), Vec3(c, 0.0f, -s));
    }
  }
  for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
    const bool topIsPoint = profile[i].radius <= 0.0f;
    const bool bottomIsPoint = profile[i + 1].radius <= 0.0f;
    for (std::uint32_t j = 0; j < perRing - 1; ++j) {
      // a and b lie on the upper ring, c and d below them. With 4 segments a ring has 5 vertices,
      // so i = 1 and j = 2 give a = 7, b = 8, c = 12 and d = 13, counted from first.
      const std::uint32_t a = first + i * perRing + j;
      const std::uint32_t b = a + 1;
      const std::uint32_t c = a + perRing;
      const std::uint32_t d = c + 1;
      // At a pole one of the quad's two triangles has no area.
      if (!bottomIsPoint) builder.triangle(a, c, d);
      if (!topIsPoint) builder.triangle(a, d, b);
    }
  }
}

// A disc closing a revolved side. It has vertices of its own, because its normals point along y
// and sharing the side's would round off the edge. The radius must not be zero, as the uvs are
// divided by it.
void cap(Builder& builder, float radius, float y, bool top, int segments) {
  const Vec3 n(0.0f, top ? 1.0f : -1.0f, 0.0f);
  // v has to grow along cross(normal, tangent), which is -z on top and +z underneath. The centre
  // maps to (0.5, 0.5) and the rim at x = radius to u = 1.
  const float vSign = top ? -1.0f : 1.0f;
  const auto uvOf = [&](float x, float z) {
    return Vec2(x / (2.0f * radius) + 0.5f, vSign * z / (2.0f * radius) + 0.5f);
  };
  const std::uint32_t center = builder.vertex(Vec3(0.0f, y, 0.0f), n, uvOf(0.0f, 0.0f), kRight);
  for (int j = 0; j <= segments; ++j) {
    const float theta = kTau * static_cast<float>(j) / static_cast<float>(segments);
    const float x = std::sin(theta) * radius;
    const float z = std::cos(theta) * radius;
    builder.vertex(Vec3(x, y, z), n, uvOf(x, z), kRight);
  }
  // The rim has one vertex more than there are segments, so a + 1 never has to wrap round.
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
    const std::uint32_t a = center + 1 + j;
    if (top) {
      builder.triangle(center, a, a + 1);
    } else {
      builder.triangle(center, a + 1, a);
    }
  }
}

}  // namespace

// Four vertices per face, 24 in all, so that each face keeps its own flat normal and whole uv
// square.
Mesh makeBox(Vec3 size) {
  const Vec3 half(atLeast(size.x, kMinSize) * 0.5f, atLeast(size.y, kMinSize) * 0.5f, atLeast(size.z, kMinSize) * 0.5f);
  Builder builder;
  const Vec3 x(1, 0, 0);
  const Vec3 y(0, 1, 0);
  const Vec3 z(0, 0, 1);
  // The half-extents follow the order of u and v, not x, y, z. For size (2, 4, 6) this face sits
  // at x = 1 and reaches 3 along z and 2 along y.
  face(builder, x * half.x, x, -z, y, half.z, half.y);
  face(builder, -x * half.x, -x, z, y, half.z, half.y);
  face(builder, y * half.y, y, x, -z, half.x, half.z);
  face(builder, -y * half.y, -y, x, z, half.x, half.z);
  face(builder, z * half.z, z, x, y, half.x, half.y);
  face(builder, -z * half.z, -z, -x, y, half.x, half.y);
  return builder.finish();
}

Mesh makeSphere(float radius, int segments) {
  radius = atLeast(radius, kMinSize);
  segments = std::max(segments, 4);
  // Half as many stacks as segments, since pole to pole is half a turn. The least sphere has 4
  // segments and 2 stacks, which makes 8 triangles.
  const int stacks = std::max(segments / 2, 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= stacks; ++i) {
    const float phi = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(stacks);
    // The poles are set to exactly 0, because sin of a rounded pi is not; revolve recognises a
    // pole by its radius.
    const float ringRadius = (i == 0 || i == stacks) ? 0.0f : std::sin(phi) * radius;
    profile.push_back({ringRadius, std::cos(phi) * radius, std::sin(phi), std::cos(phi),
                       1.0f - static_cast<float>(i) / static_cast<float>(stacks)});
  }
  Builder builder;
  revolve(builder, profile, segments);
  return builder.finish();
}

Mesh makeCapsule(float radius, float height, int segments) {
  radius = atLeast(radius, kMinSize);
  // A height below the diameter is raised to it, so the straight part is never negative. Radius
  // 0.5 with height 0.6 becomes a sphere of height 1.
  height = std::max(atLeast(height, kMinSize), 2.0f * radius);
  segments = std::max(segments, 4);
  const float straight = height * 0.5f - radius;
  const int stacksPerCap = std::max(segments / 4, 2);
  // v follows the length of the profile, so the pattern does not stretch over the middle.
  const float profileLength = std::numbers::pi_v<float> * radius + 2.0f * straight;
  std::vector<ProfilePoint> profile;
  float travelled = 0.0f;
  const float step = std::numbers::pi_v<float> * 0.5f * radius / static_cast<float>(stacksPerCap);
  for (int half = 0; half < 2; ++half) {
    const float offset = half == 0 ? straight : -straight;
    for (int i = 0; i <= stacksPerCap; ++i) {
      // The equator comes up twice, as the last ring of the upper half and the first of the lower,
      // at the same angle but different heights. revolve joins the two into the straight side.
      const int ring = half * stacksPerCap + i;
      const float phi = std::numbers::pi_v<float> * 0.5f * static_cast<float>(ring) / static_cast<float>(stacksPerCap);
      // The straight part is added between the two equator rings. With radius 0.5 and height 2 the
      // profile is about 2.57 long, and v is about 0.69 at the upper ring and 0.31 at the lower.
      if (half == 1 && i == 0) travelled += 2.0f * straight;
      const bool pole = ring == 0 || ring == 2 * stacksPerCap;
      profile.push_back({pole ? 0.0f : std::sin(phi) * radius, std::cos(phi) * radius + offset, std::sin(phi),
                         std::cos(phi), 1.0f - travelled / profileLength});
      if (i < stacksPerCap) travelled += step;
    }
  }
  Builder builder;
  revolve(builder, profile, segments);
  return builder.finish();
}

Mesh makeCylinder(float radius, float height, int segments) {
  radius = atLeast(radius, kMinSize);
  height = atLeast(height, kMinSize);
  segments = std::max(segments, 3);
  const float half = height * 0.5f;
  Builder builder;
  // Two rings with purely radial normals, so the side is shaded round but not towards the ends.
  revolve(builder, {{radius, half, 1.0f, 0.0f, 1.0f}, {radius, -half, 1.0f, 0.0f, 0.0f}}, segments);
  cap(builder, radius, half, true, segments);
  cap(builder, radius, -half, false, segments);
  return builder.finish();
}

Mesh makePlane(Vec2 size) {
  Builder builder;
  // One face looking up, with no underside. The second part of size runs along z, and v grows
  // towards -z to keep u × v = n.
  face(builder, Vec3(0.0f), Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, -1), atLeast(size.x, kMinSize) * 0.5f,
       atLeast(size.y, kMinSize) * 0.5f);
  return builder.finish();
}

}  // namespace engine

namespace engine {

namespace {

// A flat triangle facing n whatever order its corners come in.
void facing(Builder& builder, Vec3 n, Vec3 a, Vec3 b, Vec3 c) {
  // Swapping two corners reverses the winding, so callers can mirror their points by sign without
  // reordering them. a and b must differ, or the tangent below has no direction.
  if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f) std::swap(b, c);
  const Vec3 tangent = glm::normalize(b - a);
  const std::uint32_t first = builder.vertex(a, n, Vec2(0.0f, 0.0f), tangent);
  builder.vertex(b, n, Vec2(1.0f, 0.0f), tangent);
  builder.vertex(c, n, Vec2(0.0f, 1.0f), tangent);
  builder.triangle(first, first + 1, first + 2);
}

// Splits the quad along a to c, so the corners have to go round its edge in order, in either
// direction. The two triangles share no vertices.
void facingQuad(Builder& builder, Vec3 n, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  facing(builder, n, a, b, c);
  facing(builder, n, a, c, d);
}

// The shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. A unit
// square gives 2, and an empty outline 0.
float twiceArea(const std::vector<Vec2>& outline) {
  float sum = 0.0f;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i];
    const Vec2 b = outline[(i + 1) % outline.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

// Expects a, b, c counter-clockwise. A point on the border counts as inside, so an ear that
// another corner merely touches is not cut.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const auto side = [](Vec2 u, Vec2 v, Vec2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
  return side(a, b, p) >= 0.0f && side(b, c, p) >= 0.0f && side(c, a, p) >= 0.0f;
}

// Triangles of a counter-clockwise simple polygon by cutting off ears, as index triples.
std::vector<std::array<std::size_t, 3>> earClip(const std::vector<Vec2>& outline) {
  // Holds the corners not yet cut off, as indices into outline, in their original order.
  std::vector<std::size_t> left(outline.size());
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
  std::vector<std::array<std::size_t, 3>> out;
  std::size_t guard = 0;
  while (left.size() > 3 && guard++ < outline.size() * outline.size()) {
    bool cut = false;
    for (std::size_t i = 0; i < left.size(); ++i) {
      // Adding the size before taking 1 away keeps the unsigned index from wrapping at i = 0. For
      // a square the first ear is therefore (3, 0, 1), and (1, 2, 3) is left over.
      const std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
      const Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
      // A straight corner gives 0 and is passed over too, as its triangle would have no area.
      if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0.0f) continue;  // a reflex corner
      bool empty = true;
      for (std::size_t other : left) {
        if (other != ia && other != ib && other != ic && insideTriangle(outline[other], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.push_back({ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
      // The search starts afresh after a cut, because the neighbours have changed and erase has
      // shifted the positions.
      break;
    }
    if (!cut) break;  // not a simple polygon: what is left stays open rather than drawn wrong
  }
  if (left.size() == 3) out.push_back({left[0], left[1], left[2]});
  return out;
}

}  // namespace

Mesh makeBevelledBox(Vec3 size, float bevel) {
  const Vec3 h(atLeast(size.x, kMinSize) * 0.5f, atLeast(size.y, kMinSize) * 0.5f, atLeast(size.z, kMinSize) * 0.5f);
  // Stopping at 98% of the smallest half-size leaves a narrow flat face on every side. A unit box
  // with bevel 3 gets 0.49. A bevel that is not finite counts as 0 and gives the plain box.
  const float b = std::clamp(std::isfinite(bevel) ? bevel : 0.0f, 0.0f, std::min({h.x, h.y, h.z}) * 0.98f);
  if (b <= 0.0f) return makeBox(size);
  // How far the flat faces reach from the middle: a unit box with bevel 0.05 has h = 0.5 and in =
  // 0.45.
  const Vec3 in = h - Vec3(b);
  Builder builder;
  const Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
  for (int a = 0; a < 3; ++a) {
    const int u = (a + 1) % 3;
    const int v = (a + 2) % 3;
    for (const float s : {1.0f, -1.0f}) {
      const Vec3 n = axes[a] * s;
      const Vec3 center = n * h[a];
      const Vec3 du = axes[u] * in[u];
      const Vec3 dv = axes[v] * in[v];
      facingQuad(builder, n, center - du - dv, center + du - dv, center + du + dv, center - du + dv);
    }
  }
  // The chamfers along each axis, between the two faces that meet there.
  for (int a = 0; a < 3; ++a) {
    const int p = (a + 1) % 3;
    const int q = (a + 2) % 3;
    for (const float sp : {1.0f, -1.0f}) {
      for (const float sq : {1.0f, -1.0f}) {
        // The bevel takes the same length off both faces, so the chamfer leans at 45 degrees and
        // its normal is the even mix of theirs.
        const Vec3 n = glm::normalize(axes[p] * sp + axes[q] * sq);
        // These repeat the edges of the flat faces so that no gap opens. In the unit box with
        // bevel 0.05, onP is at (0.5, 0.45) and onQ at (0.45, 0.5) in the p and q directions.
        const Vec3 onP = axes[p] * (sp * h[p]) + axes[q] * (sq * in[q]);
        const Vec3 onQ = axes[p] * (sp * in[p]) + axes[q] * (sq * h[q]);
        const Vec3 along = axes[a] * in[a];
        facingQuad(builder, n, onP - along, onP + along, onQ + along, onQ - along);
      }
    }
  }
  // One triangle for each of the 8 corners, closing the hole between three chamfers. Flipping the
  // signs reverses the order of the points, which facing() puts right.
  for (const float sx : {1.0f, -1.0f}) {
    for (const float sy : {1.0f, -1.0f}) {
      for (const float sz : {1.0f, -1.0f}) {
        const Vec3 s(sx, sy, sz);
        facing(builder, glm::normalize(s), s * Vec3(h.x, in.y, in.z), s * Vec3(in.x, h.y, in.z), s * Vec3(in.x, in.y, h.z));
      }
    }
  }
  return builder.finish();
}

Mesh makeLathe(const std::vector<Vec2>& outline, int segments) {
  std::vector<Vec2> points;
  for (const Vec2& p : outline) {
    // Points that are not finite are dropped, and a negative radius is moved onto the axis.
    if (std::isfinite(p.x) && std::isfinite(p.y)) points.emplace_back(std::max(p.x, 0.0f), p.y);
  }
  if (points.size() < 2) return makeCylinder(0.05f, 0.1f, segments);
  segments = std::max(segments, 3);
  // The profile's length so far gives v. Each point's normal leans with its neighbours; at a
  // doubled point the profile is turned in two runs that meet there, each with its own normals.
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::length(points[i] - points[i - 1]);
  // Keeps v finite when the points all coincide.
  length = std::max(length, kMinSize);
  Builder builder;
  std::vector<ProfilePoint> run;
  float travelled = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) travelled += glm::length(points[i] - points[i - 1]);
    const bool creaseBefore = i > 0 && points[i - 1] == points[i];
    const bool creaseAfter = i + 1 < points.size() && points[i + 1] == points[i];
    // A neighbour across a crease or beyond the end is replaced by the point itself, so the slope
    // then comes from the other side alone.
    const Vec2 before = i > 0 && !creaseBefore ? points[i - 1] : points[i];
    const Vec2 after = i + 1 < points.size() && !creaseAfter ? points[i + 1] : points[i];
    Vec2 d = after - before;
    // Without a usable slope the profile is taken to run straight down, which makes the normal
    // point outwards: d = (0, -1) gives n = (1, 0).
    if (glm::length(d) < 1e-6f) d = Vec2(0.0f, -1.0f);
    // Down the profile the outside lies to the left: (radial, up) = (-dy, dx).
    const Vec2 n = glm::normalize(Vec2(-d.y, d.x));
    run.push_back({points[i].x, points[i].y, n.x, n.y, 1.0f - travelled / length});
    // A run ends at the first of two equal points and the second starts the next: A, B, B, C is
    // turned as A, B and B, C. No length lies between the two, so v carries on unbroken.
    if (creaseAfter || i + 1 == points.size()) {
      if (run.size() >= 2) revolve(builder, run, segments);
      run.clear();
    }
  }
  // Reached when the runs were too short or lay wholly on the axis, where both triangles of a quad
  // are left out.
  if (builder.indices.empty()) return makeCylinder(0.05f, 0.1f, segments);
  return builder.finish();
}

Mesh makeExtrusion(const std::vector<Vec2>& outline, float depth) {
  std::vector<Vec2> points;
  for (const Vec2& p : outline) {
    // A repeated point would make an edge of no length, whose direction cannot be normalised for
    // the side walls. The closing point is dropped below for the same reason.
    if (std::isfinite(p.x) && std::isfinite(p.y) && (points.empty() || points.back() != p)) points.push_back(p);
  }
  if (points.size() > 1 && points.front() == points.back()) points.pop_back();
  depth = atLeast(depth, kMinSize);
  if (points.size() < 3 || std::abs(twiceArea(points)) < 1e-8f) return makeBox(Vec3(0.1f, 0.1f, depth));
  // earClip and the wall normals both rely on a counter-clockwise outline.
  if (twiceArea(points) < 0.0f) std::reverse(points.begin(), points.end());
  const float half = depth * 0.5f;
  Builder builder;
  Vec2 low = points.front(), high = points.front();
  for (const Vec2& p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The lower limit guards the division that spreads the uvs over the outline's bounding box.
  const Vec2 span = glm::max(high - low, Vec2(kMinSize));
  for (const float side : {1.0f, -1.0f}) {
    const Vec3 n(0.0f, 0.0f, side);
    const std::uint32_t first = static_cast<std::uint32_t>(builder.mesh.positions.size());
    // Seen from its own side each face's u runs to the right, so the back's runs to -x.
    for (const Vec2& p : points) {
      const Vec2 uv = (p - low) / span;
      builder.vertex(Vec3(p, side * half), n, side > 0.0f ? uv : Vec2(1.0f - uv.x, uv.y), Vec3(side, 0.0f, 0.0f));
    }
    for (const auto& [a, b, c] : earClip(points)) {
      const auto ia = first + static_cast<std::uint32_t>(a), ib = first + static_cast<std::uint32_t>(b),
                 ic = first + static_cast<std::uint32_t>(c);
      if (side > 0.0f) {
        builder.triangle(ia, ib, ic);
      } else {
        // The ears are counter-clockwise from the front, so the back needs them the other way
        // round.
        builder.triangle(ia, ic, ib);
      }
    }
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[(i + 1) % points.size()];
    const Vec2 edge = glm::normalize(b - a);
    // On a counter-clockwise outline the outside is to the right of each edge: a bottom edge
    // running (1, 0) gets the normal (0, -1).
    const Vec3 n(edge.y, -edge.x, 0.0f);
    facingQuad(builder, n, Vec3(a, half), Vec3(b, half), Vec3(b, -half), Vec3(a, -half));
  }
  return builder.finish();
}

}  // namespace engine
