#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ReadContext.h"
#include "engine/core/SceneValue.h"

namespace engine {

class ComponentRegistry;
class Object;
class World;

// A scene file read and checked. Parsing and checking touch no world and may run on the
// background loader's thread; building happens on the main thread and cannot fail.
//
// The format (every key but "objects" optional; unknown keys are errors):
//   { "objects": [ {
//       "id": "player", "name": "FPS Player", "tag": "Player", "layer": 0, "active": true,
//       "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "components": [ { "type": "Walker", "id": "walker", "enabled": true,
//                         "fields": { "speed": 3.5, "camera": "playerCamera" } } ],
//       "children": [ ... ] } ] }
// Rotations are Euler degrees [x, y, z]; ids are strings unique within the file; a field
// that refers to an object or component holds its id (or null).
class SceneFile {
 public:
  // Nesting deeper than these is refused: objects within objects, and JSON arrays and
  // objects within each other (which also bounds the parser's work on hostile files).
  static constexpr int kMaxObjectDepth = 64;
  static constexpr int kMaxJsonDepth = 256;

  // Parses and checks a scene file's text. On failure returns null and sets error to one
  // line naming the file, the line and column or the JSON path, the object, the component
  // and the field, and what is wrong.
  ~SceneFile();
  SceneFile(const SceneFile&) = delete;
  SceneFile& operator=(const SceneFile&) = delete;

  static std::shared_ptr<const SceneFile> parse(std::string_view text, std::string fileName,
                                                const ComponentRegistry& registry, std::string& error);

  [[nodiscard]] const std::string& fileName() const { return fileName_; }
  [[nodiscard]] std::size_t objectCount() const { return objectCount_; }
  // The checked document, for modules that prepare a scene off the main thread; valid as
  // long as this file is.
  [[nodiscard]] SceneValue document() const;

  // Creates the file's objects in the world with lifecycle callbacks held back, sets their
  // fields, then runs created and enabled in file order. Returns the root objects. (A
  // SceneStage does the same a slice at a time, apart from the world.)
  std::vector<Object*> build(World& world) const;

 private:
  friend class SceneStage;
  SceneFile();
  // The parsed document, an nlohmann::json, for the stage that builds it.
  [[nodiscard]] const void* json() const;

  class Checker;
  struct Document;  // the parsed JSON, kept out of this header

  std::string fileName_;
  std::unique_ptr<Document> document_;
  SceneIds ids_;  // checked ids; build() fills in the live targets on a copy
  std::size_t objectCount_ = 0;
  const ComponentRegistry* registry_ = nullptr;
};

}  // namespace engine
