#include "engine/nav/NavSceneGeometry.h"

#include <array>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

namespace {

using Json = nlohmann::json;

Vec3 vec3(const Json& holder, const char* key, Vec3 fallback) {
  if (!holder.contains(key)) return fallback;
  const Json& value = holder[key];
  if (!value.is_array() || value.size() != 3) return fallback;
  for (const Json& number : value) {
    if (!number.is_number()) return fallback;
  }
  return Vec3{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

float number(const Json& holder, const char* key, float fallback) {
  return holder.contains(key) && holder[key].is_number() ? holder[key].get<float>() : fallback;
}

bool flag(const Json& holder, const char* key) {
  return holder.contains(key) && holder[key].is_boolean() && holder[key].get<bool>();
}

const Json& fieldsOf(const Json& component) {
  static const Json kNone = Json::object();
  return component.contains("fields") && component["fields"].is_object() ? component["fields"] : kNone;
}

std::string typeOf(const Json& component) {
  return component.contains("type") && component["type"].is_string() ? component["type"].get<std::string>() : "";
}

Mat4 localMatrix(const Json& object) {
  const Vec3 position = vec3(object, "position", Vec3{0.0f});
  const Vec3 rotation = vec3(object, "rotation", Vec3{0.0f});
  const Vec3 scale = vec3(object, "scale", Vec3{1.0f});
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(quatFromEulerDegrees(rotation)) *
         glm::scale(Mat4(1.0f), scale);
}

bool isCharacter(const Json& object, const Json& components) {
  if (object.contains("tag") && object["tag"].is_string() && object["tag"].get<std::string>() == "Player") return true;
  if (object.contains("layer") && object["layer"].is_number_integer() && object["layer"].get<int>() == layers::kEnemy) {
    return true;
  }
  for (const Json& component : components) {
    if (typeOf(component) == "NavMeshAgent") return true;
  }
  return false;
}

void addMeshShape(NavGeometry& geometry, const Mat4& toWorld, const Json& meshFilter) {
  const Json& fields = fieldsOf(meshFilter);
  const std::string shape = fields.contains("shape") && fields["shape"].is_string() ? fields["shape"].get<std::string>() : "none";
  const Vec3 size = vec3(fields, "size", Vec3{1.0f});
  if (shape == "box") {
    geometry.addBox(toWorld, Vec3{0.0f}, size);
  } else if (shape == "sphere") {
    geometry.addSphere(toWorld, Vec3{0.0f}, size.x * 0.5f);
  } else if (shape == "capsule" || shape == "cylinder") {
    geometry.addCylinder(toWorld, Vec3{0.0f}, size.x * 0.5f, size.y, 1);
  } else if (shape == "plane") {
    const float depth = size.z != 0.0f ? size.z : size.y;
    const std::array<Vec3, 4> corners{Vec3{-size.x * 0.5f, 0.0f, -depth * 0.5f}, Vec3{-size.x * 0.5f, 0.0f, depth * 0.5f},
                                      Vec3{size.x * 0.5f, 0.0f, depth * 0.5f}, Vec3{size.x * 0.5f, 0.0f, -depth * 0.5f}};
    const std::array<std::uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    geometry.addTriangles(toWorld, corners, indices);
  }
}

void collectObject(NavGeometry& geometry, const Json& object, const Mat4& parentToWorld, bool parentHasBody) {
  if (!object.is_object()) return;
  static const Json kEmpty = Json::array();
  const Json& components = object.contains("components") && object["components"].is_array() ? object["components"] : kEmpty;
  if (isCharacter(object, components)) return;
  const Mat4 toWorld = parentToWorld * localMatrix(object);
  bool hasBody = parentHasBody;
  const Json* meshFilter = nullptr;
  for (const Json& component : components) {
    const std::string type = typeOf(component);
    if (type == "Rigidbody") hasBody = true;
    if (type == "MeshFilter") meshFilter = &component;
  }
  if (!hasBody) {
    for (const Json& component : components) {
      const std::string type = typeOf(component);
      const Json& fields = fieldsOf(component);
      if (flag(fields, "isTrigger")) continue;
      if (component.contains("enabled") && component["enabled"].is_boolean() && !component["enabled"].get<bool>()) continue;
      const Vec3 center = vec3(fields, "center", Vec3{0.0f});
      if (type == "BoxCollider") {
        geometry.addBox(toWorld, center, vec3(fields, "size", Vec3{1.0f}));
      } else if (type == "SphereCollider") {
        geometry.addSphere(toWorld, center, number(fields, "radius", 0.5f));
      } else if (type == "CapsuleCollider") {
        const float radius = number(fields, "radius", 0.5f);
        const float height = std::max(number(fields, "height", 2.0f), radius * 2.0f);
        geometry.addCylinder(toWorld, center, radius, height, static_cast<int>(number(fields, "direction", 1.0f)));
      } else if (type == "MeshCollider" && meshFilter != nullptr) {
        addMeshShape(geometry, toWorld, *meshFilter);
      }
    }
  }
  if (object.contains("children") && object["children"].is_array()) {
    for (const Json& child : object["children"]) collectObject(geometry, child, toWorld, hasBody);
  }
}

}  // namespace

NavGeometry collectStaticGeometry(const nlohmann::json& document) {
  NavGeometry geometry;
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) return geometry;
  for (const Json& object : document["objects"]) collectObject(geometry, object, Mat4(1.0f), false);
  return geometry;
}

}  // namespace engine
