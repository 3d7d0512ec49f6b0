#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class ComponentType;
class Object;

// Something wrong with a value in a scene file; the scene loader adds where it is.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an id of a scene file names. While checking a file only the types are known;
// while building it the objects and components exist too.
struct SceneTarget {
  const ComponentType* componentType = nullptr;  // null for an object
  std::vector<const ComponentType*> objectComponentTypes;  // an object's components, in order
  Object* object = nullptr;
  Component* component = nullptr;
  [[nodiscard]] bool isObject() const { return componentType == nullptr; }
};

using SceneIds = std::unordered_map<std::string, SceneTarget>;

// Passed to every field reader. In Check mode readers fill throwaway values and only
// check that references name ids of the right kind; in Apply mode they resolve them.
class ReadContext {
 public:
  enum class Mode { Check, Apply };

  ReadContext(Mode mode, const SceneIds& ids) : mode_(mode), ids_(ids) {}

  [[nodiscard]] Mode mode() const { return mode_; }
  [[nodiscard]] bool applying() const { return mode_ == Mode::Apply; }

  // The target of an id; throws a FieldError naming it when the file has no such id.
  [[nodiscard]] const SceneTarget& target(const std::string& id) const {
    auto found = ids_.find(id);
    if (found == ids_.end()) throw FieldError("reference to missing id \"" + id + "\"");
    return found->second;
  }

  // The JSON path of the value being read, like "/objects/2/components/0/fields/cutScene".
  [[nodiscard]] std::string path() const {
    std::string joined;
    for (const std::string& segment : path_) joined += "/" + segment;
    return joined;
  }

  // The path where the last FieldError was thrown (the scopes are gone by the time it is
  // caught), or the current path when none was.
  [[nodiscard]] std::string errorPath() const { return failedPath_.empty() ? path() : failedPath_; }

  class PathScope {
   public:
    PathScope(ReadContext& context, std::string segment)
        : context_(context), uncaught_(std::uncaught_exceptions()) {
      context_.path_.push_back(std::move(segment));
    }
    ~PathScope() {
      if (std::uncaught_exceptions() > uncaught_ && context_.failedPath_.empty()) context_.failedPath_ = context_.path();
      context_.path_.pop_back();
    }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

   private:
    ReadContext& context_;
    int uncaught_;
  };

 private:
  Mode mode_;
  const SceneIds& ids_;
  std::vector<std::string> path_;
  std::string failedPath_;
};

}  // namespace engine

namespace engine {
// Reached from field readers, which cannot see the registry's types.
[[nodiscard]] const Component* prototypeOf(const ComponentType& type);
[[nodiscard]] const std::string& nameOf(const ComponentType& type);
}  // namespace engine
