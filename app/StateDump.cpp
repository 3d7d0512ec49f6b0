/*
 * Builds one JSON tree from a world and returns it as text. dumpState walks the objects and hands
 * those not destroyed to dumpObject, which has each component write its state through a fresh
 * StateWriter. Stored settings and clock values then join the objects in the same tree; nothing is
 * kept between calls.
 */
#include "app/StateDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Scenes.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"

namespace app {

namespace {

nlohmann::json vector(engine::Vec3 value) { return nlohmann::json::array({value.x, value.y, value.z}); }

nlohmann::json dumpObject(const engine::Object& object) {
  nlohmann::json components = nlohmann::json::array();
  for (const auto& component : object.components()) {
    engine::StateWriter written;
    component->dumpState(written);
    // The written text is parsed back so it nests as JSON values instead of one quoted string;
    // malformed text makes parse throw. An empty writer skips the parse.
    nlohmann::json state = written.empty() ? nlohmann::json::object() : nlohmann::json::parse(written.dump());
    nlohmann::json entry{{"type", component->type() == nullptr ? "?" : component->type()->name()},
                         {"enabled", component->enabled()}};
    // A component with nothing to show gets no "state" key, so a reader has to allow for its
    // absence.
    if (!state.empty()) entry["state"] = std::move(state);
    components.push_back(std::move(entry));
  }
  const engine::Transform& transform = object.transform();
  return {{"path", object.path()},
          {"name", object.name()},
          {"active", object.activeSelf()},
          {"activeInHierarchy", object.activeInHierarchy()},
          {"tag", object.tag()},
          {"layer", object.layer()},
          {"position", vector(transform.position())},
          {"rotation", vector(transform.eulerAngles())},
          {"scale", vector(transform.lossyScale())},
          {"components", std::move(components)}};
}

}  // namespace

std::string dumpState(const engine::World& world) {
  nlohmann::json objects = nlohmann::json::array();
  for (const auto& object : world.objects()) {
    if (!object->isDestroyed()) objects.push_back(dumpObject(*object));
  }
  nlohmann::json store = nlohmann::json::object();
  // Without a store, "store" is still present, as an empty object.
  if (world.hasStore()) {
    for (const engine::SettingsStore::Entry& entry : world.store().entries()) {
      // Visiting keeps the setting's own type: a number 3 comes out as 3, a text "3" keeps its
      // quotes.
      std::visit([&](const auto& value) { store[entry.key] = value; }, entry.value);
    }
  }
  const engine::Clock& clock = world.time();
  const nlohmann::json state{{"scene", world.scenes().activeScene()},
                             {"frames", clock.frameCount()},
                             {"gameTime", clock.time()},
                             {"realTime", clock.realTime()},
                             {"timeScale", clock.timeScale()},
                             {"objects", std::move(objects)},
                             {"store", std::move(store)}};
  // The library sorts object keys by name, so "frames" comes out first although "scene" is listed
  // first above.
  return state.dump(2);
}

}  // namespace app
