/*
 * Builds hit-mode targets from a scene fragment and puts each at a random spawn point. start
 * schedules the first spawn, and SpawnEnemies has loadPrefab read and parse the fragment on first
 * need, then reuses the parsed copy. A failed load is remembered, so later spawns give up quietly.
 */
#include "game/actors/EnemyPoolManager.h"

#include <filesystem>
#include <optional>

#include "engine/core/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Scenes.h"
#include "engine/core/StateWriter.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void EnemyPoolManager::awake() {
  // Works as a toggle: of three spawners waking in turn while all live, the first registers, the
  // second clears the registration and the third registers itself.
  if (instance) {
    instance.reset();
  } else {
    instance = this;
  }
}

void EnemyPoolManager::start() { invoke("SpawnEnemies", 0.0f); }

bool EnemyPoolManager::loadPrefab() {
  if (prefab_) return true;
  if (prefabFailed_) return false;
  // Set before the attempt and cleared only on success, so each early return below leaves the
  // failure recorded.
  prefabFailed_ = true;  // one line, however often it is asked
  if (EnemiesPrefab.empty()) {
    world().log().warning("game", "EnemyPoolManager on \"" + object().name() +
                                      "\": no EnemiesPrefab to copy the target from; nothing is spawned");
    return false;
  }
  // The prefab is named relative to the scene that holds this manager, and read like it.
  std::filesystem::path path(EnemiesPrefab);
  const auto& scenes = world().scenes();
  // A scene at levels/hit.scene naming targets/a.prefab gives levels/targets/a.prefab. An absolute
  // path, or a running scene not in the list, leaves the path unchanged.
  if (const auto* entry = scenes.list().find(scenes.activeScene()); entry != nullptr && path.is_relative()) {
    path = entry->file.parent_path() / path;
  }
  std::string problem;
  const std::optional<std::string> text = scenes.list().assets().read(path, engine::AssetKind::Prefab, problem);
  if (!text) {
    world().log().warning("game", "EnemyPoolManager: cannot read the target: " + problem);
    return false;
  }
  std::string error;
  prefab_ = engine::SceneFile::parse(*text, path.filename().string(), world().registry(), error);
  if (!prefab_) {
    world().log().warning("game", "EnemyPoolManager: " + error);
    return false;
  }
  prefabFailed_ = false;
  return true;
}

void EnemyPoolManager::SpawnEnemies() {
  if (SpwanPonts.empty()) return;
  const int index = world().random().range(0, static_cast<int>(SpwanPonts.size()));
  const engine::Ref<engine::Object>& point = SpwanPonts[static_cast<std::size_t>(index)];
  // An empty slot in the list ends this call without trying another point, and before any file is
  // read.
  if (!point || !loadPrefab()) return;
  const std::vector<engine::Object*> made = prefab_->build(world());
  if (made.empty()) return;
  // Only the first object built is moved to the spawn point, which is why the fragment should have
  // a single root.
  engine::Object& target = *made.front();
  target.transform().setPosition(point->transform().position());
  target.transform().setRotation(point->transform().rotation());
  ++spawned_;
  last_ = &target;
}

void EnemyPoolManager::dumpState(engine::StateWriter& out) const {
  out["spawned"] = spawned_;
  out["registered"] = instance.get() == this;
}

void EnemyPoolManager::describe(engine::TypeBuilder<EnemyPoolManager>& type) {
  type.field("Enemies", &EnemyPoolManager::Enemies)
      .field("SpwanPonts", &EnemyPoolManager::SpwanPonts)
      .field("EnemiesPrefab", &EnemyPoolManager::EnemiesPrefab)
      .method("SpawnEnemies", &EnemyPoolManager::SpawnEnemies);
}

}  // namespace game
