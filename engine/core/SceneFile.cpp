/*
 * Turns the text of a scene file into a checked document and, later, into objects of a world.
 * parse() bounds the bracket depth, parses the JSON, then lets a Checker walk it twice: collect()
 * checks the structure and gathers every id, and checkFields() reads the component fields against
 * those ids. Faults found by the Checker leave as a SceneError, which parse() turns into its error
 * text and a null result. The ids and the document stay in the SceneFile, and build() hands both
 * to a SceneStage.
 */
#include "engine/core/SceneFile.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneStage.h"

namespace engine {

namespace {

// Keys outside these lists are refused, so a new key of the format has to be added here as well as
// to the code that checks its value.
constexpr std::array<std::string_view, 10> kObjectKeys{"id",       "name",     "tag",   "layer",      "active",
                                                       "position", "rotation", "scale", "components", "children"};
constexpr std::array<std::string_view, 4> kComponentKeys{"type", "id", "enabled", "fields"};

template <std::size_t N>
bool isOneOf(const std::array<std::string_view, N>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

struct LineColumn {
  std::size_t line = 1;
  std::size_t column = 1;
};

LineColumn lineColumnAt(std::string_view text, std::size_t offset) {
  LineColumn where;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++where.line;
      where.column = 1;
    } else {
      ++where.column;
    }
  }
  return where;
}

// The offset of the first bracket that opens deeper than maxDepth, looked for before
// the parser builds anything, so a hostile file costs no more than one pass.
std::optional<std::size_t> firstTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Brackets inside a string don't nest. A backslash hides the character after it, so an escaped
    // quote doesn't end the string.
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

// What the parser says is wrong, without its own prefix and position.
std::string parserReason(const nlohmann::json::parse_error& error) {
  const std::string what = error.what();
  const std::size_t column = what.find("column ");
  const std::size_t colon = column == std::string::npos ? what.find(": ") : what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Carries the finished message, place included, from the Checker to parse(). A FieldError only
// says what is wrong, so the Checker catches it and adds the place through fail().
struct SceneError {
  std::string message;
};

}  // namespace

// Walks a parsed document: first its structure and ids, then every component's fields,
// read into throwaway instances. Throws SceneError on the first fault.
class SceneFile::Checker {
 public:
  // Keeps references only: the file name, the registry and the ids must outlive the checker, and
  // ids is filled in as it goes.
  Checker(const std::string& fileName, const ComponentRegistry& registry, SceneIds& ids)
      : fileName_(fileName), registry_(registry), ids_(ids) {}

  std::size_t objectCount = 0;

  void collect(const nlohmann::json& objects, const std::string& path, int depth) {
    if (!objects.is_array()) fail(path, "", "", "", "expected an array of objects");
    // Root objects are at depth 1 and children one deeper, so a children array below an object at
    // depth 64 arrives as 65 and is refused. The limit also bounds the recursion here and in
    // checkFields().
    if (depth > kMaxObjectDepth) {
      fail(path, "", "", "", "objects are nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    }
    for (std::size_t i = 0; i < objects.size(); ++i) collectObject(objects[i], path + "/" + std::to_string(i), depth);
  }

  // Must follow a complete collect(). A field may refer to an id that appears later in the file,
  // and the unguarded accesses here rely on the types already checked there, such as name being a
  // string and components an array.
  void checkFields(const nlohmann::json& objects, const std::string& path) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const nlohmann::json& object = objects[i];
      const std::string objectPath = path + "/" + std::to_string(i);
      const std::string name = object.value("name", std::string());
      // Reading a missing key of a const json object with [] is undefined, so each access comes
      // after contains().
      if (object.contains("components")) {
        const nlohmann::json& components = object["components"];
        for (std::size_t c = 0; c < components.size(); ++c) {
          checkComponent(components[c], objectPath + "/components/" + std::to_string(c), name);
        }
      }
      if (object.contains("children")) checkFields(object["children"], objectPath + "/children");
    }
  }

  // Never returns, so callers go on as if the tested condition held. Empty arguments are left out
  // of the place: with all of them given, a message reads like: level.json:
  // /objects/0/components/1/fields/speed (object "Lamp", component Walker, field speed): reason.
  [[noreturn]] void fail(const std::string& path, const std::string& object, const std::string& component,
                         const std::string& field, const std::string& what) const {
    std::string where;
    if (!object.empty()) where += "object \"" + object + "\"";
    if (!component.empty()) where += (where.empty() ? "" : ", ") + std::string("component ") + component;
    if (!field.empty()) where += (where.empty() ? "" : ", ") + std::string("field ") + field;
    throw SceneError{fileName_ + ": " + path + (where.empty() ? "" : " (" + where + ")") + ": " + what};
  }

 private:
  void collectObject(const nlohmann::json& object, const std::string& path, int depth) {
    if (!object.is_object()) fail(path, "", "", "", "expected an object, found " + std::string(object.type_name()));
    ++objectCount;
    std::string name;
    // The name is read before the keys are checked so that the errors that follow can mention it.
    if (object.contains("name")) {
      if (!object["name"].is_string()) fail(path + "/name", "", "", "", "expected a string name");
      name = object["name"].get<std::string>();
    }
    for (const auto& [key, value] : object.items()) {
      if (!isOneOf(kObjectKeys, key)) fail(path + "/" + key, name, "", "", "unknown object key \"" + key + "\"");
    }
    checkObjectValues(object, path, name);

    SceneTarget target;
    if (object.contains("components")) {
      const nlohmann::json& components = object["components"];
      if (!components.is_array()) fail(path + "/components", name, "", "", "expected an array of components");
      for (std::size_t c = 0; c < components.size(); ++c) {
        // One entry for each component, in file order and whether or not it has an id, so the
        // object's id can later be matched against the types it carries.
        target.objectComponentTypes.push_back(
            collectComponent(components[c], path + "/components/" + std::to_string(c), name));
      }
    }
    // Components have added their own ids by now, so an object that shares an id with one of its
    // components is the one reported as the duplicate.
    if (object.contains("id")) addId(object["id"], path + "/id", name, std::move(target));
    if (object.contains("children")) collect(object["children"], path + "/children", depth + 1);
  }

  void checkObjectValues(const nlohmann::json& object, const std::string& path, const std::string& name) {
    ReadContext context(ReadContext::Mode::Check, ids_);
    // The type of out selects the codec. A missing key leaves out as it was, and the values read
    // are dropped: only whether they can be read matters here.
    const auto read = [&](const char* key, auto& out) {
      if (!object.contains(key)) return;
      try {
        FieldCodec<std::remove_reference_t<decltype(out)>>::read(SceneValue(&object[key]), out, context);
      } catch (const FieldError& error) {
        fail(path + "/" + key, name, "", "", error.what());
      }
    };
    std::string tag;
    int layer = 0;
    bool active = true;
    Vec3 vector{0.0f};
    read("tag", tag);
    read("layer", layer);
    // An absent layer keeps the initial 0 and passes.
    if (layer < 0 || layer >= layers::kCount) fail(path + "/layer", name, "", "", "layers are 0 to 31");
    read("active", active);
    read("position", vector);
    read("rotation", vector);
    read("scale", vector);
  }

  const ComponentType* collectComponent(const nlohmann::json& component, const std::string& path, const std::string& object) {
    if (!component.is_object()) fail(path, object, "", "", "expected a component object");
    for (const auto& [key, value] : component.items()) {
      if (!isOneOf(kComponentKeys, key)) fail(path + "/" + key, object, "", "", "unknown component key \"" + key + "\"");
    }
    if (!component.contains("type") || !component["type"].is_string()) {
      fail(path + "/type", object, "", "", "a component needs a \"type\" name");
    }
    const std::string typeName = component["type"].get<std::string>();
    const ComponentType* type = registry_.find(typeName);
    if (type == nullptr) fail(path + "/type", object, typeName, "", "unknown component type \"" + typeName + "\"");
    // The shapes of enabled and fields are settled here because checkComponent() uses fields as an
    // object without testing it again.
    if (component.contains("enabled") && !component["enabled"].is_boolean()) {
      fail(path + "/enabled", object, typeName, "", "expected a boolean");
    }
    if (component.contains("fields") && !component["fields"].is_object()) {
      fail(path + "/fields", object, typeName, "", "expected an object of field values");
    }
    if (component.contains("id")) {
      SceneTarget target;
      target.componentType = type;
      addId(component["id"], path + "/id", object, std::move(target));
    }
    return type;
  }

  // Objects and components share one set of ids, so an object and a component can't both be called
  // "lamp".
  void addId(const nlohmann::json& id, const std::string& path, const std::string& object, SceneTarget target) {
    if (!id.is_string() || id.get<std::string>().empty()) fail(path, object, "", "", "an id is a non-empty string");
    const std::string key = id.get<std::string>();
    // emplace() leaves an existing entry alone, so on a duplicate earlier still holds the path
    // where the id was first used.
    const auto [earlier, added] = idPaths_.emplace(key, path);
    if (!added) fail(path, object, "", "", "duplicate id \"" + key + "\" (first at " + earlier->second + ")");
    ids_.emplace(key, std::move(target));
  }

  void checkComponent(const nlohmann::json& component, const std::string& path, const std::string& object) {
    // The dereference relies on collectComponent() having refused unknown types.
    const ComponentType& type = *registry_.find(component["type"].get<std::string>());
    const bool hasFields = component.contains("fields");
    for (const std::string& name : type.requiredFields()) {
      // An explicit null counts as not set. This runs before the early return below, so a
      // component with no fields at all still fails when its type requires one.
      if (!hasFields || !component["fields"].contains(name) || component["fields"][name].is_null()) {
        fail(path + "/fields/" + name, object, type.name(), name, type.name() + " needs \"" + name + "\" set");
      }
    }
    // Without fields there is nothing to read, but a type with validators still goes on, so that
    // its default values are validated too.
    if (!hasFields && !type.hasValidators()) return;
    static const nlohmann::json kNoFields = nlohmann::json::object();
    const nlohmann::json& fields = hasFields ? component["fields"] : kNoFields;
    // Created once for all the fields, so that validate() sees the file's values together, on top
    // of the defaults of the fields it leaves out.
    const std::shared_ptr<Component> scratch = type.create();
    for (const auto& [fieldName, value] : fields.items()) {
      const std::string fieldPath = path + "/fields/" + fieldName;
      const FieldInfo* field = type.field(fieldName);
      if (field == nullptr) fail(fieldPath, object, type.name(), fieldName, type.name() + " has no field \"" + fieldName + "\"");
      ReadContext context(ReadContext::Mode::Check, ids_);
      // path() puts a slash before each segment, so the leading one is cut off here. The scope
      // lies outside the try block and is still open in the handler, while scopes opened deeper by
      // a reader are gone; errorPath() remembers where they were.
      ReadContext::PathScope scope(context, fieldPath.substr(1));
      try {
        field->read(*scratch, SceneValue(&value), context);
      } catch (const FieldError& error) {
        fail(context.errorPath(), object, type.name(), fieldName, error.what());
      }
    }
    if (const auto fault = type.validate(*scratch)) {
      fail(path + "/fields/" + fault->field, object, type.name(), fault->field, fault->what);
    }
  }

  const std::string& fileName_;
  const ComponentRegistry& registry_;
  SceneIds& ids_;
  std::unordered_map<std::string, std::string> idPaths_;
};

struct SceneFile::Document {
  nlohmann::json json;
};

SceneFile::SceneFile() : document_(std::make_unique<Document>()) {}
// Defined here because the unique_ptr can only delete a Document where its type is complete, and
// the header just declares it.
SceneFile::~SceneFile() = default;

SceneValue SceneFile::document() const { return SceneValue(&document_->json); }

const void* SceneFile::json() const { return &document_->json; }

std::shared_ptr<const SceneFile> SceneFile::parse(std::string_view text, std::string fileName,
                                                  const ComponentRegistry& registry, std::string& error) {
  // Objects at the deepest allowed level open brackets to depth 129: one for the document and two
  // for each of 64 levels. The limit of 256 leaves the rest for field values.
  if (const auto deep = firstTooDeep(text, kMaxJsonDepth)) {
    const LineColumn where = lineColumnAt(text, *deep);
    error = fileName + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) +
            ": JSON is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return nullptr;
  }
  // The constructor is private, so make_shared() can't call it.
  std::shared_ptr<SceneFile> file(new SceneFile());
  // fileName is moved from here on; later messages use the file's copy.
  file->fileName_ = std::move(fileName);
  file->registry_ = &registry;
  try {
    file->document_->json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& parseError) {
    // byte counts from 1, with 0 for an unknown position, while lineColumnAt() takes an offset
    // from 0.
    const LineColumn where = lineColumnAt(text, parseError.byte == 0 ? 0 : parseError.byte - 1);
    error = file->fileName_ + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) +
            ": bad JSON: " + parserReason(parseError);
    return nullptr;
  } catch (const nlohmann::json::exception& numberError) {
    // A number too large for a double: the parser names the token but not where it is.
    const std::string what = numberError.what();
    // The token is what stands between the first and last quote: a message ending in '1e999' gives
    // 1e999, which is then looked up in the text to get a line and column.
    const std::size_t open = what.find('\'');
    const std::string token = open == std::string::npos ? "" : what.substr(open + 1, what.rfind('\'') - open - 1);
    const LineColumn where = lineColumnAt(text, token.empty() ? 0 : text.find(token));
    error = file->fileName_ + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) +
            ": expected a finite number, found " + (token.empty() ? what : token);
    return nullptr;
  }
  try {
    Checker checker(file->fileName_, registry, file->ids_);
    const nlohmann::json& document = file->document_->json;
    // Tested before the loop because items() also accepts an array and would give its indexes as
    // keys.
    if (!document.is_object()) checker.fail("/", "", "", "", "a scene file is an object with \"objects\"");
    for (const auto& [key, value] : document.items()) {
      if (key != "objects") checker.fail("/" + key, "", "", "", "unknown key \"" + key + "\"");
    }
    if (!document.contains("objects")) checker.fail("/", "", "", "", "a scene file needs \"objects\"");
    checker.collect(document["objects"], "/objects", 1);
    checker.checkFields(document["objects"], "/objects");
    file->objectCount_ = checker.objectCount;
  } catch (const SceneError& sceneError) {
    error = sceneError.message;
    return nullptr;
  }
  return file;
}

std::vector<Object*> SceneFile::build(World& world) const {
  SceneStage stage(*this, world);
  // Builds the whole file as a single slice; attach() then gives back the root objects.
  stage.buildSome(SceneStage::kEverything);
  return stage.attach();
}

}  // namespace engine
