// The settings store's costs on the game thread: a committed write (target: 1,000 of them
// in 100 ms or less), a read (target: 100 ns or less), and the blocking calls the game
// makes at quiet moments (open, flush). Files go to a fresh folder under the system's
// temporary folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

class BenchFolder {
 public:
  BenchFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("dimlight-store-bench-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  [[nodiscard]] std::filesystem::path file() const { return path_ / "settings.db"; }

 private:
  std::filesystem::path path_;
};

std::vector<std::string> keys(int count, const std::string& prefix) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// A store holding what a player's file would: the game's keys and a few dozen more.
std::unique_ptr<engine::SettingsStore> playerStore(const BenchFolder& folder, engine::Log& log) {
  log.setEcho(false);
  auto store = engine::SettingsStore::open(folder.file(), log);
  for (const char* key : {"UnlockLevel", "highscore", "score", "WeaponSelected", "m4", "sniper", "shotgun", "mp5"}) {
    store->setInt(key, 1);
  }
  store->setString("PlayerName", "Mara");
  store->setString("setPlayerName", "yes");
  store->setString("sounds_settings_key", "True");
  for (const std::string& key : keys(40, "extra")) store->setFloat(key, 0.5f);
  store->flush();
  return store;
}

// 1,000 writes, each committed in its own transaction, over the keys of a settings file.
void BM_ThousandCommittedWrites(benchmark::State& state) {
  const BenchFolder folder;
  engine::Log log;
  const auto store = playerStore(folder, log);
  const std::vector<std::string> names = keys(50, "extra");
  int value = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) store->setInt(names[static_cast<std::size_t>(i) % names.size()], ++value);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandCommittedWrites)->Unit(benchmark::kMillisecond);

// The same with a new key each time, so the table keeps growing.
void BM_ThousandCommittedWritesOfNewKeys(benchmark::State& state) {
  const BenchFolder folder;
  engine::Log log;
  const auto store = playerStore(folder, log);
  int next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string prefix = "k";
    prefix += std::to_string(next++);
    const std::vector<std::string> names = keys(1000, prefix + "-");
    state.ResumeTiming();
    for (const std::string& name : names) store->setInt(name, 1);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandCommittedWritesOfNewKeys)->Unit(benchmark::kMillisecond);

void BM_ReadInt(benchmark::State& state) {
  const BenchFolder folder;
  engine::Log log;
  const auto store = playerStore(folder, log);
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt("UnlockLevel", 0, 0, 10));
}
BENCHMARK(BM_ReadInt);

void BM_ReadMissingKey(benchmark::State& state) {
  const BenchFolder folder;
  engine::Log log;
  const auto store = playerStore(folder, log);
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt("never written", 7));
}
BENCHMARK(BM_ReadMissingKey);

void BM_ReadString(benchmark::State& state) {
  const BenchFolder folder;
  engine::Log log;
  const auto store = playerStore(folder, log);
  for (auto _ : state) benchmark::DoNotOptimize(store->getString("sounds_settings_key", "True"));
}
BENCHMARK(BM_ReadString);

// One write and the flush after it, as the sound switch does.
void BM_WriteAndFlush(benchmark::State& state) {
  const BenchFolder folder;
  engine::Log log;
  const auto store = playerStore(folder, log);
  bool on = false;
  for (auto _ : state) {
    store->setString("sounds_settings_key", (on = !on) ? "True" : "False");
    store->flush();
  }
}
BENCHMARK(BM_WriteAndFlush)->Unit(benchmark::kMicrosecond);

// Opening a player's store: every page checked, the integrity check, all values loaded.
void BM_Open(benchmark::State& state) {
  const BenchFolder folder;
  engine::Log log;
  playerStore(folder, log).reset();
  for (auto _ : state) benchmark::DoNotOptimize(engine::SettingsStore::open(folder.file(), log));
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);

}  // namespace
