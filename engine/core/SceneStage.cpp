#include "engine/core/SceneStage.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Check.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"

namespace engine {

namespace {

Vec3 vector(const nlohmann::json& json) {
  return Vec3{json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
}

// A list of sibling objects being walked, depth first: the stage's place in the file.
struct SiblingWalk {
  const nlohmann::json* objects;
  std::size_t next;
  Object* parent;
  std::string path;  // of the array, like "/objects/3/children"
};

struct FieldsToApply {
  Component* component;
  const ComponentType* type;
  const nlohmann::json* fields;
  std::string path;  // of the component, for the line an engine bug would give
};

}  // namespace

struct SceneStage::Work {
  const SceneFile& file;
  World& world;
  SceneIds ids;  // the file's checked ids, filled in with the staged targets
  std::vector<SiblingWalk> walk;
  std::vector<std::shared_ptr<Object>> objects;  // in file order, parents before children
  std::vector<Object*> roots;
  std::vector<FieldsToApply> fields;
  std::size_t fieldsApplied = 0;
  bool attached = false;

  Work(const SceneFile& sceneFile, World& owner) : file(sceneFile), world(owner), ids(sceneFile.ids_) {
    const auto& document = *static_cast<const nlohmann::json*>(file.json());
    walk.push_back(SiblingWalk{&document["objects"], 0, nullptr, "/objects"});
  }

  [[nodiscard]] bool objectsDone() const { return walk.empty(); }
  [[nodiscard]] bool done() const { return objectsDone() && fieldsApplied == fields.size(); }

  // Makes the next object of the walk and says how many steps that took (the object and
  // each of its components one); 0 when the walk is over.
  std::size_t makeNextObject() {
    while (!walk.empty() && walk.back().next == walk.back().objects->size()) walk.pop_back();
    if (walk.empty()) return 0;
    SiblingWalk& siblings = walk.back();
    const nlohmann::json& json = (*siblings.objects)[siblings.next];
    std::string path = siblings.path + "/" + std::to_string(siblings.next);
    ++siblings.next;
    Object* parent = siblings.parent;  // the reference dies when a child walk is pushed
    Object& object = makeObject(json, parent, path);
    if (json.contains("children")) walk.push_back(SiblingWalk{&json["children"], 0, &object, path + "/children"});
    return 1 + object.components().size();
  }

  Object& makeObject(const nlohmann::json& json, Object* parent, const std::string& path) {
    auto made = std::make_shared<Object>(world, json.value("name", std::string("Object")));
    Object& object = *made;
    objects.push_back(std::move(made));
    if (parent != nullptr) {
      parent->adoptStagedChild(object);
    } else {
      roots.push_back(&object);
    }
    if (!json.value("active", true)) object.setActiveSelfWithoutCallbacks(false);
    if (json.contains("tag")) object.setTag(json["tag"].get<std::string>());
    if (json.contains("layer")) object.setLayer(json["layer"].get<int>());
    if (json.contains("position")) object.transform().setLocalPosition(vector(json["position"]));
    if (json.contains("rotation")) object.transform().setLocalEulerAngles(vector(json["rotation"]));
    if (json.contains("scale")) object.transform().setLocalScale(vector(json["scale"]));
    if (json.contains("components")) {
      const nlohmann::json& components = json["components"];
      for (std::size_t c = 0; c < components.size(); ++c) {
        const nlohmann::json& entry = components[c];
        const ComponentType* type = world.registry().find(entry["type"].get<std::string>());
        std::shared_ptr<Component> component = type->create();
        component->setEnabled(entry.value("enabled", true));
        Component& attached = *component;
        object.attachStaged(std::move(component));
        if (entry.contains("id")) ids[entry["id"].get<std::string>()].component = &attached;
        if (entry.contains("fields")) {
          fields.push_back(FieldsToApply{&attached, type, &entry["fields"], path + "/components/" + std::to_string(c)});
        }
      }
    }
    if (json.contains("id")) ids[json["id"].get<std::string>()].object = &object;
    return object;
  }

  void applyNextFields() {
    const FieldsToApply& entry = fields[fieldsApplied++];
    ReadContext context(ReadContext::Mode::Apply, ids);
    for (const auto& [name, value] : entry.fields->items()) {
      try {
        entry.type->field(name)->read(*entry.component, SceneValue(&value), context);
      } catch (const FieldError& error) {
        // Checked when the file was read; reaching here is an engine bug worth a line.
        world.log().error("scene", file.fileName() + ": " + entry.path + "/fields/" + name + ": " + error.what());
      }
    }
  }
};

SceneStage::SceneStage(const SceneFile& file, World& world) : work_(std::make_unique<Work>(file, world)) {}

SceneStage::~SceneStage() = default;

bool SceneStage::buildSome(std::size_t steps) {
  Work& work = *work_;
  std::size_t taken = 0;
  while (taken < steps && !work.done()) {
    if (!work.objectsDone()) {
      if (const std::size_t objectSteps = work.makeNextObject(); objectSteps > 0) {
        taken += objectSteps;
        continue;
      }
    }
    if (work.fieldsApplied < work.fields.size()) {
      work.applyNextFields();
      ++taken;
    }
  }
  return work.done();
}

bool SceneStage::built() const { return work_->done(); }

float SceneStage::builtFraction() const {
  const Work& work = *work_;
  if (work.done()) return 1.0f;
  const std::size_t objectCount = work.file.objectCount();
  // Making the objects is the first half; their fields, counted once all are made, the second.
  const float made =
      objectCount == 0 ? 1.0f : static_cast<float>(work.objects.size()) / static_cast<float>(objectCount);
  if (!work.objectsDone()) return 0.5f * std::min(made, 1.0f);
  return 0.5f + 0.5f * static_cast<float>(work.fieldsApplied) / static_cast<float>(work.fields.size());
}

std::size_t SceneStage::objectsMade() const { return work_->objects.size(); }

std::vector<Object*> SceneStage::attach() {
  Work& work = *work_;
  ENGINE_CHECK(work.done(), "a scene stage is attached once everything is built (call buildSome until it says so)");
  ENGINE_CHECK(!work.attached, "a scene stage is attached once only");
  work.attached = true;
  World& world = work.world;
  world.adoptStaged(work.objects);
  // Every object first knows whether it is active, so that a created() that looks at
  // another object of the scene sees it as it will be; then the callbacks, in file order.
  world.setLifecycleSuspended(true);
  for (Object* root : work.roots) root->refreshActiveInHierarchy();
  world.setLifecycleSuspended(false);
  for (const auto& object : work.objects) {
    if (object->activeInHierarchy()) world.syncLifecycle(*object);
  }
  // The world owns them now: an object destroyed from here on must not be kept alive.
  work.objects.clear();
  return work.roots;
}

}  // namespace engine
