#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneFile;
}

namespace game {

// Hit mode's spawner: one target at a time at a random spawn point. The first spawn is a
// timed call (0 s) made when the spawner starts, so a spawner placed disabled spawns first
// when ShootManager enables it; every kill spawns the next (HitMode::OnHit).
//
// The copy of the target is built from a scene fragment, EnemiesPrefab: a file of the scene
// format (path relative to the running scene's folder) whose one root object is the
// target. `Enemies` is the target as the scene shows it (kept inactive as a model); when no
// fragment is given, nothing can be copied and the spawner says so once.
//
// Registration: a spawner created while none is live registers in instance; one created
// while one is clears the registration.
class EnemyPoolManager : public engine::Behaviour {
 public:
  inline static engine::Ref<EnemyPoolManager> instance;

  engine::Ref<engine::Object> Enemies;
  std::vector<engine::Ref<engine::Object>> SpwanPonts;
  std::string EnemiesPrefab;

  // One new target at a spawn point picked uniformly (points may repeat); nothing without
  // spawn points. Returns nothing: the target is the new root object named as in the file.
  void SpawnEnemies();

  // Targets spawned so far.
  [[nodiscard]] int spawned() const { return spawned_; }
  [[nodiscard]] engine::Object* lastSpawned() const { return last_.get(); }

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<EnemyPoolManager>& type);

 protected:
  void awake() override;
  void start() override;

 private:
  [[nodiscard]] bool loadPrefab();

  std::shared_ptr<const engine::SceneFile> prefab_;
  bool prefabFailed_ = false;
  int spawned_ = 0;
  engine::Ref<engine::Object> last_;
};

}  // namespace game
