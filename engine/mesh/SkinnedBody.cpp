/*
 * Turns the JSON text of a body into an immutable skeleton and skinned mesh, or into an error
 * message that names the place of the first fault. The steps run in a fixed order because later
 * ones lean on earlier ones: bones come first so joint indices can be checked against them,
 * positions next so the vertex count is known for every per-vertex list and triangle index.
 * Normals and each bone's reach are worked out last, from the finished mesh. Helpers report a
 * fault by throwing, and parse turns that into a null result.
 */
#include "engine/mesh/SkinnedBody.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

struct BodyError {
  std::string message;
};

// Being noreturn, it lets callers carry on after a failed check without a return of their own. The
// text reads place first, as in "zombie/joints/12: expected a bone's index below 20".
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw BodyError{where + ": " + what}; }

float finiteNumber(const Json& value, const std::string& where) {
  if (!value.is_number() || !std::isfinite(value.get<double>())) fail(where, "expected a finite number");
  return value.get<float>();
}

// Also proves that the value is an object, so callers can look keys up afterwards. A misspelt
// optional key such as "colour" is therefore an error and not silently ignored.
void onlyKeys(const Json& object, std::initializer_list<std::string_view> keys, const std::string& where) {
  if (!object.is_object()) fail(where, "expected an object");
  for (const auto& [key, value] : object.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) fail(where + "/" + key, "unknown key \"" + key + "\"");
  }
}

// The returned reference points into document, so document must outlive it. A multiple of 1 skips
// the length check; an empty list passes for any multiple, so callers that need entries test for
// that themselves.
const Json& list(const Json& document, const char* key, std::size_t multiple, const std::string& file) {
  const std::string where = file + "/" + key;
  if (!document.contains(key)) fail(file, std::string("a body needs \"") + key + "\"");
  const Json& value = document[key];
  if (!value.is_array()) fail(where, "expected a list");
  if (multiple > 1 && value.size() % multiple != 0) {
    fail(where, "expected " + std::to_string(multiple) + " numbers a vertex, not " + std::to_string(value.size()));
  }
  return value;
}

// Goes through the list once, looking each parent up among the bones already read. The result
// therefore has every parent at a lower index than its children, which rules out cycles and lets
// later code compute poses in one forward pass.
std::vector<Bone> readBones(const Json& document, const std::string& file) {
  const Json& bones = list(document, "bones", 1, file);
  if (bones.empty()) fail(file + "/bones", "a body needs at least one bone");
  if (bones.size() > SkinnedBody::kMaxBones) {
    fail(file + "/bones", "at most " + std::to_string(SkinnedBody::kMaxBones) + " bones, not " +
                              std::to_string(bones.size()));
  }
  std::vector<Bone> out;
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const std::string at = file + "/bones/" + std::to_string(i);
    onlyKeys(bones[i], {"name", "parent", "position"}, at);
    Bone bone;
    if (!bones[i].contains("name") || !bones[i]["name"].is_string() || bones[i]["name"].get<std::string>().empty()) {
      fail(at, "a bone needs a \"name\"");
    }
    bone.name = bones[i]["name"].get<std::string>();
    // Names have to be unique because parents are looked up by name here, and the renderer finds a
    // bone's object by name too.
    if (std::any_of(out.begin(), out.end(), [&](const Bone& b) { return b.name == bone.name; })) {
      fail(at + "/name", "a second bone named \"" + bone.name + "\"");
    }
    if (bones[i].contains("parent") && !bones[i]["parent"].is_null()) {
      if (!bones[i]["parent"].is_string()) fail(at + "/parent", "expected a bone's name or null");
      const std::string parent = bones[i]["parent"].get<std::string>();
      // The current bone joins out only at the end of the loop, so a bone naming itself as its
      // parent fails here as well.
      const auto found = std::find_if(out.begin(), out.end(), [&](const Bone& b) { return b.name == parent; });
      if (found == out.end()) fail(at + "/parent", "no bone \"" + parent + "\" listed before this one");
      bone.parent = static_cast<int>(found - out.begin());
    }
    const Json& position = bones[i].value("position", Json::array({0, 0, 0}));
    if (!position.is_array() || position.size() != 3) fail(at + "/position", "expected [x, y, z]");
    bone.offset = Vec3{finiteNumber(position[0], at + "/position"), finiteNumber(position[1], at + "/position"),
                       finiteNumber(position[2], at + "/position")};
    // Plain addition is enough because bind rotations are the identity. Hips at height 0.95 with a
    // Torso offset of 0.3 puts the Torso's bind position at 1.25.
    bone.bindPosition = bone.offset + (bone.parent < 0 ? Vec3{0.0f} : out[static_cast<std::size_t>(bone.parent)].bindPosition);
    out.push_back(std::move(bone));
  }
  return out;
}

}  // namespace

// On success error is left as it was, so callers should test the returned pointer and not the
// text.
std::shared_ptr<const SkinnedBody> SkinnedBody::parse(std::string_view text, std::string name, std::string& error) {
  auto body = std::make_shared<SkinnedBody>();
  body->name_ = std::move(name);
  const std::string& file = body->name_;
  try {
    Json document;
    // The outer handler catches BodyError alone, so a syntax error from the JSON library is
    // rethrown as one here.
    try {
      document = Json::parse(text);
    } catch (const Json::exception& parseError) {
      fail(file, std::string("bad JSON: ") + parseError.what());
    }
    onlyKeys(document, {"bones", "parts", "positions", "colors", "joints", "weights", "triangles"}, file);
    body->bones_ = readBones(document, file);

    const Json& parts = list(document, "parts", 1, file);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (!parts[i].is_string()) fail(file + "/parts/" + std::to_string(i), "expected a part's name");
      body->parts_.push_back(parts[i].get<std::string>());
    }
    if (body->parts_.empty()) fail(file + "/parts", "a body needs at least one part");

    auto mesh = std::make_shared<Mesh>();
    const Json& positions = list(document, "positions", 3, file);
    const std::size_t vertices = positions.size() / 3;
    for (std::size_t i = 0; i < vertices; ++i) {
      // The place given is the vertex's first number, whichever of the three is wrong: vertex 2 is
      // reported as positions/6.
      const std::string at = file + "/positions/" + std::to_string(i * 3);
      mesh->positions.emplace_back(finiteNumber(positions[i * 3], at), finiteNumber(positions[i * 3 + 1], at),
                                   finiteNumber(positions[i * 3 + 2], at));
    }
    // The list's own check only proves whole groups; this one ties the number of groups to the
    // positions. With 10 vertices, joints and weights need 40 numbers each and colors 30.
    const auto sameCount = [&](const Json& values, std::size_t per, const char* key) {
      if (values.size() != vertices * per) {
        fail(file + "/" + key, "expected " + std::to_string(per) + " numbers for each of the " +
                                   std::to_string(vertices) + " vertices, not " + std::to_string(values.size()));
      }
    };
    // Colours are optional: without the key mesh->colors stays empty. Alpha is not in the file and
    // is set to 1.
    if (document.contains("colors")) {
      const Json& colors = list(document, "colors", 3, file);
      sameCount(colors, 3, "colors");
      for (std::size_t i = 0; i < vertices; ++i) {
        const std::string at = file + "/colors/" + std::to_string(i * 3);
        mesh->colors.push_back(Color{finiteNumber(colors[i * 3], at), finiteNumber(colors[i * 3 + 1], at),
                                     finiteNumber(colors[i * 3 + 2], at), 1.0f});
      }
    }
    const Json& joints = list(document, "joints", 4, file);
    const Json& weights = list(document, "weights", 4, file);
    sameCount(joints, 4, "joints");
    sameCount(weights, 4, "weights");
    for (std::size_t i = 0; i < vertices; ++i) {
      BoneJoints four{};
      Vec4 w{0.0f};
      for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t n = i * 4 + k;
        const Json& joint = joints[n];
        // Compared as long long before narrowing, so a large index cannot wrap into the valid
        // range. kMaxBones keeps what passes small enough for the eight-bit joint.
        if (!joint.is_number_integer() || joint.get<long long>() < 0 ||
            joint.get<long long>() >= static_cast<long long>(body->bones_.size())) {
          fail(file + "/joints/" + std::to_string(n),
               "expected a bone's index below " + std::to_string(body->bones_.size()));
        }
        four[k] = static_cast<std::uint8_t>(joint.get<int>());
        w[static_cast<int>(k)] = finiteNumber(weights[n], file + "/weights/" + std::to_string(n));
        if (w[static_cast<int>(k)] < 0.0f) fail(file + "/weights/" + std::to_string(n), "a weight is not negative");
      }
      const float total = w.x + w.y + w.z + w.w;
      // Guards the division below. Weights 2, 1, 1, 0 total 4 and are stored as 0.5, 0.25, 0.25,
      // 0.
      if (total <= 1e-6f) fail(file + "/weights/" + std::to_string(i * 4), "a vertex's weights add up to nothing");
      mesh->joints.push_back(four);
      mesh->weights.push_back(w / total);
    }
    const Json& triangles = list(document, "triangles", 1, file);
    if (triangles.size() != body->parts_.size()) {
      fail(file + "/triangles", "expected a list of triangles for each of the " + std::to_string(body->parts_.size()) +
                                    " parts");
    }
    // Sub-mesh p belongs to part p. A part with an empty list still gets its sub-mesh, so the
    // numbering of later parts, and with it their materials, does not shift.
    for (std::size_t p = 0; p < triangles.size(); ++p) {
      const std::string at = file + "/triangles/" + std::to_string(p);
      if (!triangles[p].is_array() || triangles[p].size() % 3 != 0) fail(at, "expected three vertex indices a triangle");
      SubMesh sub;
      for (std::size_t i = 0; i < triangles[p].size(); ++i) {
        const Json& index = triangles[p][i];
        if (!index.is_number_integer() || index.get<long long>() < 0 ||
            index.get<long long>() >= static_cast<long long>(vertices)) {
          fail(at + "/" + std::to_string(i), "expected a vertex's index below " + std::to_string(vertices));
        }
        sub.indices.push_back(index.get<std::uint32_t>());
      }
      mesh->subMeshes.push_back(std::move(sub));
    }
    recalculateNormals(*mesh);

    for (std::size_t i = 0; i < vertices; ++i) {
      for (std::size_t k = 0; k < 4; ++k) {
        // Unused slots still hold a valid joint index, often just a filler; counting them would
        // stretch the reach of a bone that does not move this vertex.
        if (mesh->weights[i][static_cast<int>(k)] <= 0.0f) continue;
        Bone& bone = body->bones_[mesh->joints[i][k]];
        bone.reach = std::max(bone.reach, glm::length(mesh->positions[i] - bone.bindPosition));
      }
    }
    body->mesh_ = std::move(mesh);
  } catch (const BodyError& failure) {
    error = failure.message;
    return nullptr;
  }
  return body;
}

}  // namespace engine
