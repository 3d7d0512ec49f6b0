// Hit mode for 10 minutes of game time, headless at 60 frames a second: a scripted player
// kills the target in front of it once a second (each kill spawns the next target and leaves
// the body for 3 s). The live objects and the memory must stay flat: the counters give both
// at the start (after the first minute, once everything has warmed up) and at the end.
//   build/<dir>/bench/kit/bench_kit --benchmark_filter=Soak
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench/kit/KitBenchWorld.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/EnemyPoolManager.h"
#include "game/actors/HitMode.h"
#include "game/core/GameManager.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/kit/Weapon.h"
#include "game/level/UiManager.h"

namespace {

// The target as hit mode spawns it; written next to the run, since benchmarks carry no
// source folder.
constexpr const char* kTarget = R"({"objects": [{"id": "target", "name": "Hit Target", "tag": "Enemy", "layer": 13,
  "components": [
    {"type": "BoxCollider", "fields": {"center": [0, 1.6, 0], "size": [0.8, 2.0, 0.6]}},
    {"type": "DamageReceiver"}, {"type": "Animator", "id": "animator"}, {"type": "AudioSource"},
    {"type": "NavMeshAgent"}, {"type": "ZombieHandlerScript2", "fields": {"anim": "animator"}}],
  "children": [{"id": "eye", "name": "Eye", "position": [0, 1.6, 0], "components": [
    {"type": "FOVDetection1", "fields": {"maxAngle": 45, "maxRadius": 1.0, "raycastPoint": "eye"}}]}]}]})";

long residentKilobytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void HitModeSoakTenMinutes(benchmark::State& state) {
  const std::filesystem::path prefab = std::filesystem::temp_directory_path() / "dimlight-bench-hit-target.json";
  std::ofstream(prefab) << kTarget;
  for (auto _ : state) {
    bench::KitBenchWorld w;
    engine::World& world = *w.world;
    world.createObject("GameManager").addComponent<game::GameManager>().GameMode = game::kHitMode;
    world.createObject("UI Manager").addComponent<game::UiManager>();
    engine::Object& floor = world.createObject("Floor");
    floor.transform().setPosition({0.0f, -0.5f, 0.0f});
    auto& ground = floor.addComponent<engine::BoxCollider>();
    ground.size = {60.0f, 1.0f, 60.0f};
    ground.shapeChanged();

    engine::Object& player = world.createObject("FPS Player");
    player.setTag("Player");
    player.transform().setPosition({0.0f, 0.92f, 0.0f});
    auto& body = player.addComponent<engine::CapsuleCollider>();
    body.shapeChanged();
    player.addComponent<engine::Rigidbody>().isKinematic = true;
    player.addComponent<game::FirstPersonWalker>();
    engine::Object& camera = world.createObject("Camera", &player);
    camera.transform().setLocalPosition({0.0f, 0.7f, 0.0f});
    auto& gun = world.createObject("Weapon", &camera).addComponent<game::Weapon>();
    gun.magazineSize = 12;
    gun.bulletsLeft = 12;
    gun.ammo = 0;
    world.createObject("Hit Mode").addComponent<game::HitMode>();
    engine::Object& point = world.createObject("Spawn Point");
    point.transform().setPosition({0.0f, 0.0f, -8.0f});
    auto& spawner = world.createObject("Spawner").addComponent<game::EnemyPoolManager>();
    spawner.SpwanPonts = {&point};
    spawner.EnemiesPrefab = prefab.string();

    constexpr int kFramesPerSecond = 60;
    constexpr int kMinutes = 10;
    long objectsAtStart = 0;
    long memoryAtStart = 0;
    for (int second = 0; second < kMinutes * 60; ++second) {
      if (second == 60) {
        objectsAtStart = static_cast<long>(world.objects().size());
        memoryAtStart = residentKilobytes();
      }
      world.input().press(engine::buttons::kFire1);
      world.step(1.0f / kFramesPerSecond);
      world.input().release(engine::buttons::kFire1);
      for (int frame = 1; frame < kFramesPerSecond; ++frame) world.step(1.0f / kFramesPerSecond);
    }
    state.counters["kills"] = game::HitMode::Instance ? game::HitMode::Instance->scoreValue / 10 : 0;
    state.counters["objects_start"] = static_cast<double>(objectsAtStart);
    state.counters["objects_end"] = static_cast<double>(world.objects().size());
    state.counters["rss_kb_start"] = static_cast<double>(memoryAtStart);
    state.counters["rss_kb_end"] = static_cast<double>(residentKilobytes());
    state.counters["bullets_end"] = gun.bulletsLeft;
  }
  std::filesystem::remove(prefab);
}
BENCHMARK(HitModeSoakTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
