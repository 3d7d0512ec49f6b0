#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioComponents.h"
#include "engine/nav/NavComponents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/actors/EnemyPoolManager.h"
#include "game/actors/HitMode.h"
#include "game/core/GameManager.h"
#include "game/kit/Weapon.h"
#include "game/level/UiManager.h"
#include "tests/game/kit/KitTestSupport.h"

namespace game::testing {

inline std::string hitModeFixture(const std::string& name) {
  return std::string(DIMLIGHT_SOURCE_DIR) + "/tests/game/actors/fixtures/hitmode/" + name;
}

// The kit's player in hit mode with a gun in hand (a magazine of `magazine`, reserve
// `reserve`, no wait between shots), the hit-mode controller with its five texts, a spawner
// of the target fixture with one spawn point 8 m ahead of the player (so every target
// stands in the line of fire), and a screen manager that counts failed levels.
struct HitWorld : KitWorld {
  Weapon* weapon = nullptr;
  HitMode* hitMode = nullptr;
  EnemyPoolManager* spawner = nullptr;
  engine::Text* score = nullptr;
  engine::Text* ammo = nullptr;
  engine::Text* best = nullptr;
  engine::Text* finalScore = nullptr;
  engine::Text* finalBest = nullptr;
  int failed = 0;
  int completed = 0;

  explicit HitWorld(int magazine = 12, int reserve = 0, bool spawnerEnabled = true) {
    world->createObject("GameManager").addComponent<GameManager>().GameMode = kHitMode;
    auto& screens = world->createObject("UI Manager").addComponent<UiManager>();
    screens.OnLevelFailed.addListener([this] { ++failed; });
    screens.OnLevelCompleted.addListener([this] { ++completed; });

    engine::Object& gun = world->createObject("Weapon", camera);
    weapon = &gun.addComponent<Weapon>();
    weapon->magazineSize = magazine;
    weapon->bulletsLeft = magazine;
    weapon->ammo = reserve;
    weapon->fireRate = 0.0f;

    engine::Object& hud = world->createObject("Hit Mode");
    const auto text = [&](const char* name) {
      return &world->createObject(name, &hud).addComponent<engine::Text>();
    };
    score = text("Score");
    ammo = text("Ammo");
    best = text("Best");
    finalScore = text("Final Score");
    finalBest = text("Final Best");
    hitMode = &hud.addComponent<HitMode>();
    hitMode->Score = score;
    hitMode->ammo = ammo;
    hitMode->HScore = best;
    hitMode->ScoreGameOver = finalScore;
    hitMode->HighScore = finalBest;

    engine::Object& point = world->createObject("Spawn Point");
    point.transform().setPosition({0.0f, 0.0f, -8.0f});
    engine::Object& spawnerObject = world->createObject("Spawner");
    spawner = &spawnerObject.addComponent<EnemyPoolManager>();
    spawner->SpwanPonts = {&point};
    spawner->EnemiesPrefab = hitModeFixture("Target.json");
    spawner->setEnabled(spawnerEnabled);
  }

  // The targets standing, alive or dead.
  [[nodiscard]] std::vector<engine::Object*> targets() const {
    std::vector<engine::Object*> found;
    for (const auto& object : world->objects()) {
      if (object->name() == "Hit Target" && !object->isDestroyed()) found.push_back(object.get());
    }
    return found;
  }

  // Frames one by one (a level's end stops game time, so seconds() would wait for ever).
  void gameSeconds(double amount) {
    for (int i = 0; i < static_cast<int>(amount * 60.0 + 0.5); ++i) frames(1);
  }
};

}  // namespace game::testing
