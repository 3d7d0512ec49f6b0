/*
 * Walks the object tree of a scene document depth first and turns its static colliders into
 * world-space triangles, without creating any objects. Each level multiplies its own matrix onto
 * its parent's and passes down whether a body has been met on the way; a character ends the walk
 * of its branch. The small readers at the top return a fallback when a member is missing or has
 * the wrong type, so an odd value gives default geometry instead of an error.
 */
#include "engine/nav/NavSceneGeometry.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {

namespace {

// All or nothing: an array of two numbers, or one with a string among its three items, gives the
// whole fallback and never a mix of both.
Vec3 vec3(const SceneValue& holder, const char* key, Vec3 fallback) {
  const std::optional<SceneValue> value = holder.find(key);
  if (!value || !value->isArray() || value->size() != 3) return fallback;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!(*value)[i].isNumber()) return fallback;
  }
  return Vec3{static_cast<float>((*value)[0].number()), static_cast<float>((*value)[1].number()),
              static_cast<float>((*value)[2].number())};
}

float number(const SceneValue& holder, const char* key, float fallback) {
  const std::optional<SceneValue> value = holder.find(key);
  return value && value->isNumber() ? static_cast<float>(value->number()) : fallback;
}

// Only a real boolean true counts; a number 1 or a missing member reads as false.
bool flag(const SceneValue& holder, const char* key) {
  const std::optional<SceneValue> value = holder.find(key);
  return value && value->isBoolean() && value->boolean();
}

std::string text(const SceneValue& holder, const char* key, std::string fallback) {
  const std::optional<SceneValue> value = holder.find(key);
  return value && value->isString() ? value->string() : fallback;
}

// The items of an array member; none when the member is missing or no array.
std::vector<SceneValue> arrayOf(const SceneValue& holder, const char* key) {
  std::vector<SceneValue> items;
  const std::optional<SceneValue> value = holder.find(key);
  if (!value || !value->isArray()) return items;
  for (std::size_t i = 0; i < value->size(); ++i) items.push_back((*value)[i]);
  return items;
}

// A component's "fields" object, when it has one.
std::optional<SceneValue> fieldsOf(const SceneValue& component) {
  const std::optional<SceneValue> fields = component.find("fields");
  return fields && fields->isObject() ? fields : std::nullopt;
}

// A component without a "fields" object is treated as if each of its fields were missing, so it
// still gets default sizes.
Vec3 fieldVec3(const std::optional<SceneValue>& fields, const char* key, Vec3 fallback) {
  return fields ? vec3(*fields, key, fallback) : fallback;
}

float fieldNumber(const std::optional<SceneValue>& fields, const char* key, float fallback) {
  return fields ? number(*fields, key, fallback) : fallback;
}

// Scale applies first, then rotation, then translation. With scale 2, no rotation and position (5,
// 0, 0), the local point (1, 0, 0) lands at (7, 0, 0). A missing scale falls back to one, since
// zero would flatten the object to a point.
Mat4 localMatrix(const SceneValue& object) {
  const Vec3 position = vec3(object, "position", Vec3{0.0f});
  const Vec3 rotation = vec3(object, "rotation", Vec3{0.0f});
  const Vec3 scale = vec3(object, "scale", Vec3{1.0f});
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(quatFromEulerDegrees(rotation)) *
         glm::scale(Mat4(1.0f), scale);
}

// Any one of the three signs is enough. An agent component counts even when it is disabled, as
// "enabled" is not looked at here.
bool isCharacter(const SceneValue& object, const std::vector<SceneValue>& components) {
  if (text(object, "tag", "") == "Player") return true;
  const std::optional<SceneValue> layer = object.find("layer");
  if (layer && layer->isInteger() && layer->integer() == layers::kEnemy) return true;
  return std::any_of(components.begin(), components.end(),
                     [](const SceneValue& component) { return text(component, "type", "") == "NavMeshAgent"; });
}

// Rebuilds the shape from the filter's size, centred on the object. Spheres and round shapes take
// their diameter from size.x alone, and a capsule is added as a plain cylinder. A missing or
// unknown shape adds nothing.
void addMeshShape(NavGeometry& geometry, const Mat4& toWorld, const SceneValue& meshFilter) {
  const std::optional<SceneValue> fields = fieldsOf(meshFilter);
  const std::string shape = fields ? text(*fields, "shape", "none") : "none";
  const Vec3 size = fieldVec3(fields, "size", Vec3{1.0f});
  if (shape == "box") {
    geometry.addBox(toWorld, Vec3{0.0f}, size);
  } else if (shape == "sphere") {
    geometry.addSphere(toWorld, Vec3{0.0f}, size.x * 0.5f);
  } else if (shape == "capsule" || shape == "cylinder") {
    geometry.addCylinder(toWorld, Vec3{0.0f}, size.x * 0.5f, size.y, 1);
  } else if (shape == "plane") {
    // A plane's depth may be given as z or, with z at zero, as y: size (10, 4, 0) is 10 wide and 4
    // deep.
    const float depth = size.z != 0.0f ? size.z : size.y;
    const std::array<Vec3, 4> corners{Vec3{-size.x * 0.5f, 0.0f, -depth * 0.5f}, Vec3{-size.x * 0.5f, 0.0f, depth * 0.5f},
                                      Vec3{size.x * 0.5f, 0.0f, depth * 0.5f}, Vec3{size.x * 0.5f, 0.0f, -depth * 0.5f}};
    // For positive sizes this order makes both triangles face up (+Y). Recast marks only
    // upward-facing triangles as walkable, so reversing it would turn a floor into an obstacle.
    const std::array<std::uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    geometry.addTriangles(toWorld, corners, indices);
  }
}

void collectObject(NavGeometry& geometry, const SceneValue& object, const Mat4& parentToWorld, bool parentHasBody) {
  if (!object.isObject()) return;
  const std::vector<SceneValue> components = arrayOf(object, "components");
  if (isCharacter(object, components)) return;
  const Mat4 toWorld = parentToWorld * localMatrix(object);
  bool hasBody = parentHasBody;
  std::optional<SceneValue> meshFilter;
  // A separate pass, because a Rigidbody or MeshFilter may be listed after the collider it
  // affects. With several MeshFilters the last one wins.
  for (const SceneValue& component : components) {
    const std::string type = text(component, "type", "");
    if (type == "Rigidbody") hasBody = true;
    if (type == "MeshFilter") meshFilter = component;
  }
  if (!hasBody) {
    for (const SceneValue& component : components) {
      const std::string type = text(component, "type", "");
      const std::optional<SceneValue> fields = fieldsOf(component);
      // The trigger mark sits among the component's fields, while "enabled" is read from the
      // component itself; a collider without "enabled" counts as switched on.
      if (fields && flag(*fields, "isTrigger")) continue;
      const std::optional<SceneValue> enabled = component.find("enabled");
      if (enabled && enabled->isBoolean() && !enabled->boolean()) continue;
      const Vec3 center = fieldVec3(fields, "center", Vec3{0.0f});
      if (type == "BoxCollider") {
        geometry.addBox(toWorld, center, fieldVec3(fields, "size", Vec3{1.0f}));
      } else if (type == "SphereCollider") {
        geometry.addSphere(toWorld, center, fieldNumber(fields, "radius", 0.5f));
      } else if (type == "CapsuleCollider") {
        const float radius = fieldNumber(fields, "radius", 0.5f);
        // The height includes the rounded ends, so it cannot be less than two radii: radius 0.5
        // with height 0.4 gives 1.0.
        const float height = std::max(fieldNumber(fields, "height", 2.0f), radius * 2.0f);
        geometry.addCylinder(toWorld, center, radius, height, static_cast<int>(fieldNumber(fields, "direction", 1.0f)));
      } else if (type == "MeshCollider" && meshFilter) {
        addMeshShape(geometry, toWorld, *meshFilter);
      }
    }
  }
  // Children are visited even under a body, but hasBody goes down with them, so nothing below it
  // is added.
  for (const SceneValue& child : arrayOf(object, "children")) collectObject(geometry, child, toWorld, hasBody);
}

}  // namespace

// Root objects start from the identity matrix with no body above them. A document without an
// "objects" array gives empty geometry.
NavGeometry collectStaticGeometry(SceneValue document) {
  NavGeometry geometry;
  for (const SceneValue& object : arrayOf(document, "objects")) collectObject(geometry, object, Mat4(1.0f), false);
  return geometry;
}

}  // namespace engine
