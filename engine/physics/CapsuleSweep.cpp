#include "engine/physics/CapsuleSweep.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {

// A capsule this close to a surface touches it.
constexpr float kTouch = 1e-4f;
// Rounds of advancing towards one triangle; the advance is conservative, so running out of
// rounds stops the capsule early, never late.
constexpr int kAdvanceRounds = 32;
// A capsule touching a surface and moving at most this steeply into it (as the sine of the
// angle, about 0.06°) slides along it instead.
constexpr float kGrazing = 1e-3f;
// Colliders one gather takes at most.
constexpr std::size_t kMaxColliders = 512;

struct Closest {
  float distance;
  Vec3 onSegment;
  Vec3 onTriangle;
};

Vec3 closestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  if (length2 <= 1e-20f) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
}

// The closest point of triangle abc (unit normal n) to p: the foot on the plane when it lies
// inside, else the nearest point of an edge. (Barycentric shortcuts lose millimetres on
// the large triangles of level boxes; this keeps the foot exact.)
Vec3 closestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
  const Vec3 foot = p - n * glm::dot(p - a, n);
  if (glm::dot(glm::cross(b - a, foot - a), n) >= 0.0f && glm::dot(glm::cross(c - b, foot - b), n) >= 0.0f &&
      glm::dot(glm::cross(a - c, foot - c), n) >= 0.0f) {
    return foot;
  }
  Vec3 best = closestOnSegment(p, a, b);
  float bestDistance = glm::distance(p, best);
  for (const Vec3 onEdge : {closestOnSegment(p, b, c), closestOnSegment(p, c, a)}) {
    const float distance = glm::distance(p, onEdge);
    if (distance < bestDistance) {
      best = onEdge;
      bestDistance = distance;
    }
  }
  return best;
}

// Ericson 5.1.9: the closest points of segments p1-q1 and p2-q2.
void closestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
  const Vec3 d1 = q1 - p1;
  const Vec3 d2 = q2 - p2;
  const Vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  constexpr float kEpsilon = 1e-12f;
  if (a <= kEpsilon && e <= kEpsilon) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= kEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// The closest points of a segment and a triangle (with its unit normal n).
Closest closestSegmentTriangle(Vec3 p, Vec3 q, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
  // The segment crossing the triangle touches it at distance 0.
  const Vec3 d = q - p;
  const float along = glm::dot(n, d);
  if (std::abs(along) > 1e-9f) {
    const float s = glm::dot(n, a - p) / along;
    if (s >= 0.0f && s <= 1.0f) {
      const Vec3 x = p + d * s;
      if (glm::distance(closestOnTriangle(x, a, b, c, n), x) <= 1e-6f) return {0.0f, x, x};
    }
  }
  Closest best{0.0f, p, closestOnTriangle(p, a, b, c, n)};
  best.distance = glm::distance(best.onSegment, best.onTriangle);
  const auto consider = [&](Vec3 onSegment, Vec3 onTriangle) {
    const float distance = glm::distance(onSegment, onTriangle);
    if (distance < best.distance) best = {distance, onSegment, onTriangle};
  };
  consider(q, closestOnTriangle(q, a, b, c, n));
  const std::array<std::pair<Vec3, Vec3>, 3> edges{{{a, b}, {b, c}, {c, a}}};
  for (const auto& [from, to] : edges) {
    Vec3 onSegment;
    Vec3 onEdge;
    closestSegmentSegment(p, q, from, to, onSegment, onEdge);
    consider(onSegment, onEdge);
  }
  return best;
}

// From the triangle towards the segment; the face normal (turned to the segment's middle)
// when they touch.
Vec3 separatingNormal(const Closest& closest, Vec3 faceNormal, Vec3 middle, Vec3 onFace) {
  if (closest.distance > 1e-6f) return (closest.onSegment - closest.onTriangle) / closest.distance;
  return glm::dot(middle - onFace, faceNormal) >= 0.0f ? faceNormal : -faceNormal;
}

bool boxesOverlap(Vec3 loA, Vec3 hiA, Vec3 loB, Vec3 hiB) {
  return loA.x <= hiB.x && hiA.x >= loB.x && loA.y <= hiB.y && hiA.y >= loB.y && loA.z <= hiB.z && hiA.z >= loB.z;
}

bool isUnder(const Object* object, const Object* root) {
  for (const Object* at = object; at != nullptr; at = at->parent()) {
    if (at == root) return true;
  }
  return false;
}

}  // namespace

void CapsuleSweep::addTriangle(Vec3 a, Vec3 b, Vec3 c, std::uint32_t owner) {
  const Vec3 cross = glm::cross(b - a, c - a);
  const float area = glm::length(cross);
  if (!(area > 1e-10f)) return;  // degenerate: nothing to touch
  triangles_.push_back(
      Triangle{a, b, c, cross / area, glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), owner});
}

void CapsuleSweep::addCollider(Collider& collider, std::uint32_t owner, Vec3 lo, Vec3 hi) {
  if (auto* mesh = dynamic_cast<MeshCollider*>(&collider)) {
    // Level meshes are large and never move: their world triangles are kept between steps.
    const Mat4 toWorld = mesh->object().transform().localToWorld();
    MeshCache& cache = meshes_[mesh];
    if (cache.collider.get() != mesh || cache.toWorld != toWorld || cache.version != mesh->trianglesVersion()) {
      cache.collider = mesh;
      cache.toWorld = toWorld;
      cache.version = mesh->trianglesVersion();
      cache.triangles.clear();
      positions_.clear();
      indices_.clear();
      mesh->appendWorldTriangles(positions_, indices_);
      std::swap(cache.triangles, triangles_);
      for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        addTriangle(positions_[indices_[i]], positions_[indices_[i + 1]], positions_[indices_[i + 2]], 0);
      }
      std::swap(cache.triangles, triangles_);
    }
    cache.lastUsed = gathers_;
    for (const Triangle& triangle : cache.triangles) {
      if (!boxesOverlap(triangle.lo, triangle.hi, lo, hi)) continue;
      triangles_.push_back(triangle);
      triangles_.back().owner = owner;
    }
    return;
  }
  positions_.clear();
  indices_.clear();
  collider.appendWorldTriangles(positions_, indices_);
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    if (indices_[i] >= positions_.size() || indices_[i + 1] >= positions_.size() ||
        indices_[i + 2] >= positions_.size()) {
      continue;
    }
    addTriangle(positions_[indices_[i]], positions_[indices_[i + 1]], positions_[indices_[i + 2]], owner);
  }
}

void CapsuleSweep::gather(Vec3 center, float radius, const Filter& filter) {
  ++gathers_;
  triangles_.clear();
  owners_.clear();
  found_.resize(kMaxColliders);
  const int count = physics_.overlapSphereBounds(center, radius, found_, filter.mask, QueryTriggers::Ignore);
  const Vec3 lo = center - Vec3(radius);
  const Vec3 hi = center + Vec3(radius);
  for (int i = 0; i < count; ++i) {
    Collider* collider = found_[static_cast<std::size_t>(i)];
    if (collider == nullptr || collider->isTrigger) continue;
    if (filter.ignore != nullptr && isUnder(&collider->object(), filter.ignore)) continue;
    owners_.push_back(collider);
    addCollider(*collider, static_cast<std::uint32_t>(owners_.size() - 1), lo, hi);
  }
  // Mesh colliders no step has reached for a while are forgotten.
  if (meshes_.size() > 64) {
    std::erase_if(meshes_, [&](const auto& entry) { return entry.second.lastUsed + 600 < gathers_; });
  }
}

bool CapsuleSweep::sweep(const Capsule& capsule, Vec3 direction, float maxDistance, SweepHit& hit) const {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return false;
  const Vec3 dir = direction / length;
  const Vec3 end = dir * maxDistance;
  const Vec3 grow(capsule.radius + kTouch);
  const Vec3 lo = glm::min(glm::min(capsule.a, capsule.b), glm::min(capsule.a, capsule.b) + end) - grow;
  const Vec3 hi = glm::max(glm::max(capsule.a, capsule.b), glm::max(capsule.a, capsule.b) + end) + grow;
  const Vec3 middle = (capsule.a + capsule.b) * 0.5f;

  float best = maxDistance;
  const Triangle* bestTriangle = nullptr;
  Closest bestClosest{};
  Vec3 bestNormal{0.0f};
  float bestFacing = -2.0f;
  // Faces met within this of each other are met together (the two faces of an edge).
  constexpr float kTie = 1e-4f;
  const auto take = [&](float t, const Triangle& triangle, const Closest& closest, Vec3 normal) {
    const Vec3 face = glm::dot(triangle.normal, normal) >= 0.0f ? triangle.normal : -triangle.normal;
    const float facing = -glm::dot(face, dir);
    if (bestTriangle != nullptr && t > best - kTie && facing <= bestFacing) return;
    if (bestTriangle != nullptr && t >= best + kTie) return;
    best = std::min(best, t);
    bestTriangle = &triangle;
    bestClosest = closest;
    bestNormal = normal;
    bestFacing = facing;
  };
  for (const Triangle& triangle : triangles_) {
    if (!boxesOverlap(triangle.lo, triangle.hi, lo, hi)) continue;
    // The distance to a triangle along a straight sweep is convex in the distance travelled,
    // so stepping to where its tangent reaches the radius never passes the first contact.
    // Worked out relative to the capsule, where floats are finest.
    const Vec3 a = triangle.a - middle;
    const Vec3 b = triangle.b - middle;
    const Vec3 c = triangle.c - middle;
    float t = 0.0f;
    for (int round = 0; round < kAdvanceRounds; ++round) {
      const Vec3 offset = dir * t;
      Closest closest =
          closestSegmentTriangle(capsule.a - middle + offset, capsule.b - middle + offset, a, b, c, triangle.normal);
      const Vec3 normal = separatingNormal(closest, triangle.normal, offset, closest.onTriangle);
      closest.onSegment += middle;
      closest.onTriangle += middle;
      const float gap = closest.distance - capsule.radius;
      const float approach = glm::dot(dir, normal);  // rate at which the distance changes
      if (gap <= kTouch) {
        // Touching (or already inside): only moving into the surface counts; moving along
        // it (within rounding) does not.
        if (approach < -kGrazing && t < best + kTie) take(t, triangle, closest, normal);
        break;
      }
      if (approach >= -1e-6f) break;  // moving away or along: it never comes closer
      t += gap / -approach;
      if (t >= best + kTie) break;
      // Still closing in after every round: stop here rather than risk passing through.
      if (round == kAdvanceRounds - 1) take(t, triangle, closest, normal);
    }
  }
  if (bestTriangle == nullptr) return false;
  Collider* collider = owners_[bestTriangle->owner];
  hit.collider = collider;
  hit.object = &collider->object();
  hit.point = bestClosest.onTriangle;
  hit.normal = bestNormal;
  hit.surfaceNormal = glm::dot(bestTriangle->normal, bestNormal) >= 0.0f ? bestTriangle->normal : -bestTriangle->normal;
  hit.distance = best;
  return true;
}

Vec3 CapsuleSweep::depenetration(const Capsule& capsule, int rounds) const {
  Vec3 push{0.0f};
  for (int round = 0; round < rounds; ++round) {
    const Capsule at = capsule.moved(push);
    const Vec3 middle = (at.a + at.b) * 0.5f;
    const Vec3 grow(at.radius);
    const Vec3 lo = glm::min(at.a, at.b) - grow;
    const Vec3 hi = glm::max(at.a, at.b) + grow;
    float deepest = kTouch;
    Vec3 out{0.0f};
    for (const Triangle& triangle : triangles_) {
      if (!boxesOverlap(triangle.lo, triangle.hi, lo, hi)) continue;
      const Closest closest = closestSegmentTriangle(at.a - middle, at.b - middle, triangle.a - middle,
                                                     triangle.b - middle, triangle.c - middle, triangle.normal);
      const float depth = at.radius - closest.distance;
      if (depth <= deepest) continue;
      deepest = depth;
      out = separatingNormal(closest, triangle.normal, Vec3(0.0f), closest.onTriangle) * depth;
    }
    if (out == Vec3(0.0f)) break;
    push += out;
  }
  return push;
}

bool CapsuleSweep::overlaps(const Capsule& capsule) const {
  const Vec3 grow(capsule.radius);
  const Vec3 lo = glm::min(capsule.a, capsule.b) - grow;
  const Vec3 hi = glm::max(capsule.a, capsule.b) + grow;
  for (const Triangle& triangle : triangles_) {
    if (!boxesOverlap(triangle.lo, triangle.hi, lo, hi)) continue;
    const Vec3 middle = (capsule.a + capsule.b) * 0.5f;
    const Closest closest = closestSegmentTriangle(capsule.a - middle, capsule.b - middle, triangle.a - middle,
                                                   triangle.b - middle, triangle.c - middle, triangle.normal);
    if (closest.distance < capsule.radius - kTouch) return true;
  }
  return false;
}

bool CapsuleSweep::sweepCapsule(Physics& physics, const Capsule& capsule, Vec3 direction, float maxDistance,
                                SweepHit& hit, const Filter& filter) {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return false;
  const Vec3 offset = direction / length * maxDistance;
  const Vec3 center = (capsule.a + capsule.b + offset) * 0.5f;
  const float reach = glm::length(capsule.a - capsule.b) * 0.5f + glm::length(offset) * 0.5f + capsule.radius + 0.1f;
  CapsuleSweep sweep(physics);
  sweep.gather(center, reach, filter);
  return sweep.sweep(capsule, direction, maxDistance, hit);
}

}  // namespace engine
