// One call failing in a run of writes, as in SQLite's own I/O-error and malloc tests: the
// nth write, sync or allocation fails, for n = 1, 2, ... until a run gets through whole.
// After each run nothing the store let stand is lost, the file is sound, and one warning
// at most told of the failure.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/ChecksumVfs.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine::testing {
namespace {

using Values = std::map<std::string, SettingValue>;

Values valuesOf(const SettingsStore& store) {
  Values values;
  for (SettingsStore::Entry& entry : store.entries()) values.emplace(std::move(entry.key), std::move(entry.value));
  return values;
}

std::string describe(const Values& values) {
  std::string text;
  for (const auto& [key, value] : values) {
    text += key + "=";
    if (const int* number = std::get_if<int>(&value)) text += std::to_string(*number);
    if (const float* real = std::get_if<float>(&value)) text += std::to_string(*real);
    if (const std::string* string = std::get_if<std::string>(&value)) text += *string;
    text += " ";
  }
  return text;
}

// SQLite's allocator with a countdown: the nth allocation from now on fails, and every
// one after it when persistent.
struct FailingAllocator {
  static inline sqlite3_mem_methods wrapped{};
  static inline std::int64_t countdown = 0;
  static inline bool persistent = false;
  static inline bool failed = false;

  static bool fails() {
    if (failed && persistent) return true;
    if (countdown <= 0 || --countdown > 0) return false;
    failed = true;
    return true;
  }
  static void* allocate(int size) { return fails() ? nullptr : wrapped.xMalloc(size); }
  static void* reallocate(void* memory, int size) { return fails() ? nullptr : wrapped.xRealloc(memory, size); }
};

// Swaps SQLite's allocator for the failing one for the scope; SQLite takes a new
// allocator only while it is shut down.
class ScopedFailingAllocator {
 public:
  ScopedFailingAllocator() {
    sqlite3_shutdown();
    sqlite3_config(SQLITE_CONFIG_GETMALLOC, &FailingAllocator::wrapped);
    sqlite3_mem_methods methods = FailingAllocator::wrapped;
    methods.xMalloc = FailingAllocator::allocate;
    methods.xRealloc = FailingAllocator::reallocate;
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
    sqlite3_initialize();
  }
  ~ScopedFailingAllocator() {
    FailingAllocator::countdown = 0;
    sqlite3_shutdown();
    sqlite3_config(SQLITE_CONFIG_MALLOC, &FailingAllocator::wrapped);
    sqlite3_initialize();
  }
  ScopedFailingAllocator(const ScopedFailingAllocator&) = delete;
  ScopedFailingAllocator& operator=(const ScopedFailingAllocator&) = delete;
};

enum class Failing { Write, Sync, Allocation };

class StoreFaultRunTest : public StoreTest {
 protected:
  // Syncs cost nothing in shared memory, which keeps hundreds of runs quick.
  StoreFaultRunTest() {
    if (std::filesystem::is_directory("/dev/shm")) {
      shmFolder_ = std::filesystem::path("/dev/shm") / folder.path().filename();
      std::filesystem::create_directories(shmFolder_);
      file = shmFolder_ / "settings.db";
    }
  }
  ~StoreFaultRunTest() override {
    std::error_code error;
    if (!shmFolder_.empty()) std::filesystem::remove_all(shmFolder_, error);
  }

  // The game's writes over a few rounds, calling back after each; waiting for the disk
  // after each keeps the background flushes in the same place in every run.
  static void playRun(SettingsStore& store, const std::function<void()>& afterWrite) {
    const auto step = [&](const std::function<void()>& write) {
      write();
      store.waitForDisk();
      afterWrite();
    };
    for (int round = 0; round < 8; ++round) {
      step([&] { store.setInt("UnlockLevel", round + 1); });
      step([&] { store.setString("PlayerName", "player " + std::to_string(round)); });
      if (round % 4 == 2) {
        step([&] { store.deleteKey("highscore"); });
      } else {
        step([&] { store.setInt("highscore", 10 * round); });
      }
      step([&] { store.setFloat("volume", static_cast<float>(round) / 12.0f); });
      if (round % 4 == 3) step([&] { store.flush(); });
    }
  }

  static void arm(Failing failing, std::uint64_t nth, bool persistent) {
    switch (failing) {
      case Failing::Write: failChecksumVfsCall(ChecksumVfsCall::Write, nth, persistent); break;
      case Failing::Sync: failChecksumVfsCall(ChecksumVfsCall::Sync, nth, persistent); break;
      case Failing::Allocation:
        FailingAllocator::countdown = static_cast<std::int64_t>(nth);
        FailingAllocator::persistent = persistent;
        FailingAllocator::failed = false;
        break;
    }
  }

  static void disarm() {
    failChecksumVfsCall(ChecksumVfsCall::Write, 0, false);
    FailingAllocator::countdown = 0;
    FailingAllocator::failed = false;
  }

  static bool hasFailed(Failing failing) {
    return failing == Failing::Allocation ? FailingAllocator::failed : checksumVfsCallFailed();
  }

  int saveWarnings() const {
    int count = 0;
    for (const std::string& line : warnings()) count += line.find("cannot save settings") != std::string::npos;
    return count;
  }

  // Runs the game's writes with the nth call failing; false once a run meets no failure.
  bool runFailingAt(Failing failing, std::uint64_t nth, bool persistent) {
    SCOPED_TRACE("call " + std::to_string(nth) + (persistent ? " and on" : ""));
    removeStoreFiles();
    {
      const auto seed = open();
      seed->setInt("UnlockLevel", 0);
    }
    capture.clear();
    // The values the store held after each round, from the last one before the failure on.
    std::vector<Values> since;
    bool failed = false;
    const auto store = open();
    EXPECT_TRUE(store->isPersistent());
    Values lastGood = valuesOf(*store);
    since.push_back(lastGood);
    arm(failing, nth, persistent);
    playRun(*store, [&] {
      Values now = valuesOf(*store);
      if (failed) {
        since.push_back(std::move(now));
      } else if (hasFailed(failing)) {
        failed = true;
        since = {lastGood, std::move(now)};
      } else {
        lastGood = now;
        since = {std::move(now)};
      }
    });
    if (!persistent) {
      // With the disk good again, the next write catches the file up with memory.
      disarm();
      store->setInt("closing", 1);
      store->flush();
      store->waitForDisk();
      since = {valuesOf(*store)};
    }
    EXPECT_EQ(saveWarnings(), failed ? 1 : 0) << capture.text();
    EXPECT_EQ(warnings().size(), static_cast<std::size_t>(saveWarnings())) << capture.text();
    return finish(failed, since, persistent, store);
  }

  bool finish(bool failed, const std::vector<Values>& since, bool persistent,
              const std::unique_ptr<SettingsStore>& store) {
    const_cast<std::unique_ptr<SettingsStore>&>(store).reset();
    disarm();
    capture.clear();
    const auto reopened = open();
    EXPECT_EQ(warnings(), std::vector<std::string>{}) << "the file is unsound";
    const Values found = valuesOf(*reopened);
    // Each write is a transaction of its own: the file holds the values of one moment,
    // none older than the last write the store let stand.
    bool matches = false;
    for (const Values& values : since) matches = matches || values == found;
    EXPECT_TRUE(matches) << "found " << describe(found) << "\nexpected at least " << describe(since.front())
                         << (persistent ? "" : " (all of it)");
    return failed;
  }

  void removeStoreFiles() {
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
      std::filesystem::remove_all(entry);
    }
  }

  void failEveryCallInTurn(Failing failing) {
    for (const bool persistent : {false, true}) {
      std::uint64_t nth = 1;
      while (runFailingAt(failing, nth, persistent) && !HasFailure()) ++nth;
      // A run that never met its failure ends the loop: every call has failed once.
      EXPECT_GT(nth, 1u) << "no call of the run failed";
    }
  }

 private:
  std::filesystem::path shmFolder_;
};

TEST_F(StoreFaultRunTest, EveryWriteFailingInTurnLosesNothingTheStoreLetStand) {
  failEveryCallInTurn(Failing::Write);
}

TEST_F(StoreFaultRunTest, EverySyncFailingInTurnLosesNothingTheStoreLetStand) {
  failEveryCallInTurn(Failing::Sync);
}

TEST_F(StoreFaultRunTest, EveryAllocationFailingInTurnLosesNothingTheStoreLetStand) {
  const ScopedFailingAllocator allocator;
  failEveryCallInTurn(Failing::Allocation);
}

}  // namespace
}  // namespace engine::testing
