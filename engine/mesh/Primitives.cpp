#include "engine/mesh/Primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace engine {

namespace {

constexpr float kMinSize = 1e-4f;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

float atLeast(float value, float minimum) { return std::isfinite(value) ? std::max(value, minimum) : minimum; }

struct Builder {
  Mesh mesh;
  std::vector<std::uint32_t> indices;

  std::uint32_t vertex(Vec3 position, Vec3 normal, Vec2 uv, Vec3 tangent) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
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

void revolve(Builder& builder, const std::vector<ProfilePoint>& profile, int segments) {
  const std::uint32_t first = static_cast<std::uint32_t>(builder.mesh.positions.size());
  const std::uint32_t perRing = static_cast<std::uint32_t>(segments + 1);
  for (const ProfilePoint& point : profile) {
    for (int j = 0; j <= segments; ++j) {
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

void cap(Builder& builder, float radius, float y, bool top, int segments) {
  const Vec3 n(0.0f, top ? 1.0f : -1.0f, 0.0f);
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

Mesh makeBox(Vec3 size) {
  const Vec3 half(atLeast(size.x, kMinSize) * 0.5f, atLeast(size.y, kMinSize) * 0.5f, atLeast(size.z, kMinSize) * 0.5f);
  Builder builder;
  const Vec3 x(1, 0, 0);
  const Vec3 y(0, 1, 0);
  const Vec3 z(0, 0, 1);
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
  const int stacks = std::max(segments / 2, 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= stacks; ++i) {
    const float phi = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(stacks);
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
      const int ring = half * stacksPerCap + i;
      const float phi = std::numbers::pi_v<float> * 0.5f * static_cast<float>(ring) / static_cast<float>(stacksPerCap);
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
  revolve(builder, {{radius, half, 1.0f, 0.0f, 1.0f}, {radius, -half, 1.0f, 0.0f, 0.0f}}, segments);
  cap(builder, radius, half, true, segments);
  cap(builder, radius, -half, false, segments);
  return builder.finish();
}

Mesh makePlane(Vec2 size) {
  Builder builder;
  face(builder, Vec3(0.0f), Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, -1), atLeast(size.x, kMinSize) * 0.5f,
       atLeast(size.y, kMinSize) * 0.5f);
  return builder.finish();
}

}  // namespace engine
