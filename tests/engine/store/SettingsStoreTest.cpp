/*
 * Checks the settings store from two sides: through its own getters and, where the file matters,
 * through a separate SQL query on the same database file. The shared fixture supplies the file
 * path, the captured log and open(), and a test that cares about persistence closes its store by
 * leaving a scope before it opens the next one. Two helpers write a table of typed entries and
 * compare it with what a store returns, so the same expectations run before and after reopening.
 * Many tests also require an empty warning list, since a store that gave up its file could still
 * answer reads.
 */
#include "engine/store/SettingsStore.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/ChecksumVfs.h"
#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreFileCheck.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine::testing {
namespace {

using namespace std::string_literals;

// Keys must stay unique, because the reopening test compares the number of stored entries with the
// size of this list. The texts are std::string literals so that "before\0after" keeps its full
// length; a plain C string would end at the zero.
const std::vector<SettingsStore::Entry>& awkwardValues() {
  static const std::vector<SettingsStore::Entry> values = {
      {"zero", 0},
      {"negative", -1},
      {"int min", std::numeric_limits<int>::min()},
      {"int max", std::numeric_limits<int>::max()},
      {"whole float", 1.0f},
      {"negative zero", -0.0f},
      {"float max", std::numeric_limits<float>::max()},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"third", 1.0f / 3.0f},
      {"empty string", ""s},
      {"digits as text", "42"s},
      {"utf-8", "Ünïcødé 幽霊 ☾"s},
      {"embedded zero", "before\0after"s},
      // Larger than a page: SQLite moves it to overflow pages, which the checksums cover too.
      {"long", std::string(20'000, 'x') + "end"},
      {"", "the empty key"s},
      {"UnlockLevel", 3},
  };
  return values;
}

// Reads each entry under its own type and also under another one. The second read must return the
// fallback, which proves that the type was kept and not converted on the way. The fallbacks 12345
// and "fallback" match no entry in the table, so a missing value cannot pass as a stored one.
void expectHolds(const SettingsStore& store, const std::vector<SettingsStore::Entry>& expected) {
  for (const SettingsStore::Entry& entry : expected) {
    SCOPED_TRACE("key \"" + entry.key + "\"");
    // A fatal assertion in a helper only leaves the helper: the remaining entries are skipped, but
    // the calling test goes on.
    ASSERT_TRUE(store.hasKey(entry.key));
    if (const int* number = std::get_if<int>(&entry.value)) {
      EXPECT_EQ(store.getInt(entry.key, 12345), *number);
      EXPECT_EQ(store.getString(entry.key, "fallback"), "fallback");
    } else if (const float* real = std::get_if<float>(&entry.value)) {
      const float stored = store.getFloat(entry.key, 12345.0f);
      // -0.0f == 0.0f is true, so the equality below would accept a lost sign; only the sign bit
      // tells them apart.
      EXPECT_EQ(std::signbit(stored), std::signbit(*real));
      EXPECT_EQ(stored, *real);
      // Matters most for 1.0f: a store that turned whole floats into integers would return 1 here
      // instead of the fallback.
      EXPECT_EQ(store.getInt(entry.key, 12345), 12345);
    } else {
      EXPECT_EQ(store.getString(entry.key, "fallback"), std::get<std::string>(entry.value));
      EXPECT_EQ(store.getInt(entry.key, 12345), 12345);
    }
  }
}

// An entry holds exactly one of the three types, so just one of the tests in the loop matches and
// each entry is written once.
void write(SettingsStore& store, const std::vector<SettingsStore::Entry>& entries) {
  for (const SettingsStore::Entry& entry : entries) {
    if (const int* number = std::get_if<int>(&entry.value)) store.setInt(entry.key, *number);
    if (const float* real = std::get_if<float>(&entry.value)) store.setFloat(entry.key, *real);
    if (const std::string* text = std::get_if<std::string>(&entry.value)) store.setString(entry.key, *text);
  }
}

class SettingsStoreTest : public StoreTest {};

TEST_F(SettingsStoreTest, ValuesKeepTheirTypeAndExactValueAcrossReopening) {
  {
    const auto store = open();
    ASSERT_TRUE(store->isPersistent());
    write(*store, awkwardValues());
    expectHolds(*store, awkwardValues());
  }
  const auto reopened = open();
  expectHolds(*reopened, awkwardValues());
  // Catches what the per-key checks cannot: extra rows that nobody wrote.
  EXPECT_EQ(reopened->entries().size(), awkwardValues().size());
  EXPECT_EQ(warnings(), std::vector<std::string>{});
}

// The store stays open throughout, so closing it cannot be what brings the values into view of the
// second connection.
TEST_F(SettingsStoreTest, EveryWriteIsInTheFileAsSoonAsItReturns) {
  const auto store = open();
  store->setInt("UnlockLevel", 4);
  // A second connection sees only what is committed.
  EXPECT_EQ(querySql(file, "SELECT value FROM settings WHERE key = 'UnlockLevel'"), "4");
  store->setString("PlayerName", "Mara");
  EXPECT_EQ(querySql(file, "SELECT value FROM settings WHERE key = 'PlayerName'"), "Mara");
  store->deleteKey("UnlockLevel");
  EXPECT_EQ(querySql(file, "SELECT count(*) FROM settings"), "1");
  store->deleteAll();
  EXPECT_EQ(querySql(file, "SELECT count(*) FROM settings"), "0");
}

TEST_F(SettingsStoreTest, MissingKeysGiveTheReadersFallback) {
  const auto store = open();
  EXPECT_FALSE(store->hasKey("highscore"));
  EXPECT_EQ(store->getInt("highscore"), 0);
  EXPECT_EQ(store->getInt("highscore", 7), 7);
  EXPECT_EQ(store->getFloat("volume"), 0.0f);
  EXPECT_EQ(store->getFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store->getString("PlayerName"), "");
  EXPECT_EQ(store->getString("PlayerName", "Player"), "Player");
}

// Setting a key replaces both value and type. After 1.5f and then 2, "gamma" is an int only, and a
// float read gets its fallback. Four writes to two keys therefore leave two entries.
TEST_F(SettingsStoreTest, AWriteReplacesTheKeysValueWhateverItsType) {
  {
    const auto store = open();
    store->setInt("sounds_settings_key", 1);
    store->setString("sounds_settings_key", "True");
    store->setFloat("gamma", 1.5f);
    store->setInt("gamma", 2);
  }
  const auto store = open();
  EXPECT_EQ(store->getString("sounds_settings_key"), "True");
  EXPECT_EQ(store->getInt("sounds_settings_key", -1), -1);
  EXPECT_EQ(store->getInt("gamma"), 2);
  EXPECT_EQ(store->getFloat("gamma", -1.0f), -1.0f);
  EXPECT_EQ(store->entries().size(), 2u);
}

// The stored values are left as they were written; the limits apply to the result of a read. For
// example 500 read with limits 0 and 100 gives 100, and -3 gives 0.
TEST_F(SettingsStoreTest, ClampingReadsKeepStoredValuesInTheirRange) {
  {
    const auto store = open();
    store->setInt("above", 500);
    store->setInt("below", -3);
    store->setInt("inside", 50);
    store->setFloat("loud", 2.5f);
    store->setFloat("quiet", -0.25f);
    store->setFloat("half", 0.5f);
  }
  const auto store = open();
  struct IntCase {
    const char* key;
    int fallback, min, max, expected;
  };
  for (const IntCase& c : std::vector<IntCase>{
           {"above", 0, 0, 100, 100},
           {"below", 0, 0, 100, 0},
           {"inside", 0, 0, 100, 50},
           {"missing", 200, 0, 100, 100},  // the fallback is clamped too
           {"missing", -5, 0, 100, 0},
           {"inside", 0, 80, 10, 80},  // an empty range gives its minimum
           {"loud", 7, 0, 100, 7},     // a float is not an int
       }) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->getInt(c.key, c.fallback, c.min, c.max), c.expected);
  }
  struct FloatCase {
    const char* key;
    float fallback, min, max, expected;
  };
  // The last case needs its own rule: NaN compares false with both limits, so a plain clamp would
  // let it through. The read must give the minimum, 0.25, instead.
  for (const FloatCase& c : std::vector<FloatCase>{
           {"loud", 0.0f, 0.0f, 1.0f, 1.0f},
           {"quiet", 0.0f, 0.0f, 1.0f, 0.0f},
           {"half", 0.0f, 0.0f, 1.0f, 0.5f},
           {"missing", 3.0f, 0.0f, 1.0f, 1.0f},
           {"missing", std::numeric_limits<float>::quiet_NaN(), 0.25f, 1.0f, 0.25f},
       }) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->getFloat(c.key, c.fallback, c.min, c.max), c.expected);
  }
}

TEST_F(SettingsStoreTest, NonFiniteFloatsAreRefusedAndTheKeyKeepsItsValue) {
  const auto store = open();
  store->setFloat("volume", 0.75f);
  // The value is read back after each refusal, so one bad write cannot be hidden by a later one.
  // Each refusal logs its own warning, hence three in total.
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
    store->setFloat("volume", bad);
    EXPECT_EQ(store->getFloat("volume"), 0.75f);
  }
  EXPECT_EQ(warnings().size(), 3u);
  EXPECT_TRUE(capture.contains("store", "\"volume\""));
  EXPECT_EQ(querySql(file, "SELECT value FROM settings WHERE key = 'volume'"), "0.75");
}

TEST_F(SettingsStoreTest, DeletionsLastAcrossReopening) {
  {
    const auto store = open();
    store->setInt("m4", 1);
    store->setInt("sniper", 1);
    store->setString("PlayerName", "Mara");
    store->deleteKey("m4");
    store->deleteKey("never written");
  }
  {
    const auto store = open();
    EXPECT_FALSE(store->hasKey("m4"));
    EXPECT_EQ(store->getInt("sniper"), 1);
    store->deleteAll();
    EXPECT_TRUE(store->entries().empty());
    store->setInt("shotgun", 1);
  }
  const auto store = open();
  ASSERT_EQ(store->entries().size(), 1u);
  EXPECT_EQ(store->entries()[0].key, "shotgun");
}

// Keys are written as b, c, a, so neither insertion order nor its reverse gives the expected
// order. std::get throws if an entry has the wrong type, so the types are checked along with the
// values.
TEST_F(SettingsStoreTest, EntriesListEveryKeySortedWithItsValue) {
  const auto store = open();
  store->setString("b", "two");
  store->setInt("c", 3);
  store->setFloat("a", 1.5f);
  const std::vector<SettingsStore::Entry> entries = store->entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_EQ(std::get<float>(entries[0].value), 1.5f);
  EXPECT_EQ(entries[1].key, "b");
  EXPECT_EQ(std::get<std::string>(entries[1].value), "two");
  EXPECT_EQ(entries[2].key, "c");
  EXPECT_EQ(std::get<int>(entries[2].value), 3);
}

// The store is opened and closed once first so that the settings table exists for the raw inserts.
// 4000000000 is above the int maximum of 2147483647, and 1e300 is far above the largest float;
// neither may be cut down to fit.
TEST_F(SettingsStoreTest, ValuesOfTypesOrRangesTheGameCannotHoldReadAsMissing) {
  { const auto store = open(); }
  // As another program (or a later version of the game) might have written them.
  for (const char* sql :
       {"INSERT INTO settings VALUES('big', 4000000000)", "INSERT INTO settings VALUES('blob', x'00ff')",
        "INSERT INTO settings VALUES('huge', 1e300)", "INSERT INTO settings VALUES('fine', 5)"}) {
    EXPECT_EQ(querySql(file, sql), "") << sql;
  }
  const auto store = open();
  EXPECT_FALSE(store->hasKey("big"));
  EXPECT_FALSE(store->hasKey("blob"));
  EXPECT_FALSE(store->hasKey("huge"));
  EXPECT_EQ(store->getInt("fine"), 5);
  EXPECT_EQ(warnings(), std::vector<std::string>{});
}

TEST_F(SettingsStoreTest, NeitherWritesNorFlushesWaitForTheDisk) {
  const auto store = open();
  const ChecksumVfsSyncCounts before = checksumVfsSyncCounts();
  // Taken after open(), so syncs made while opening do not count against this thread. Both kinds
  // of counter are compared as differences from a starting point.
  const ChecksumVfsSyncCounts gameBefore = checksumVfsSyncCountsOnThisThread();
  // Each of the 20 keys is written ten times. The final round, 180 to 199, adds up to 3790;
  // deleting key3 takes away its 183, which leaves the 3607 over 19 keys expected at the end.
  for (int i = 0; i < 200; ++i) store->setInt("key" + std::to_string(i % 20), i);
  // 200 writes ask for a checkpoint or two in the background; these come after them.
  store->waitForDisk();
  store->setString("PlayerName", "Mara");
  store->deleteKey("key3");
  const ChecksumVfsSyncCounts afterWrites = checksumVfsSyncCounts();
  ASSERT_TRUE(hasWal(file));
  EXPECT_GT(std::filesystem::file_size(withSuffix(file, "-wal")), 0u);

  store->flush();
  // The flush is carried out on another thread, so the counters and the main file may be read only
  // after this wait.
  store->waitForDisk();
  const ChecksumVfsSyncCounts afterFlush = checksumVfsSyncCounts();
  EXPECT_GT(afterFlush.database, afterWrites.database);
  EXPECT_GT(afterFlush.wal, afterWrites.wal);
  EXPECT_GT(afterFlush.database, before.database);
  // Every one of those syncs was made off the game's thread.
  const ChecksumVfsSyncCounts gameAfter = checksumVfsSyncCountsOnThisThread();
  EXPECT_EQ(gameAfter.database, gameBefore.database);
  EXPECT_EQ(gameAfter.wal, gameBefore.wal);
  // Everything is in the main file now: a copy of it alone holds every value.
  EXPECT_EQ(findFileDamage(file), std::nullopt);
  const std::filesystem::path copy = folder.file("copy.db");
  std::filesystem::copy_file(file, copy);
  // The last of the 200 writes to each of key0..key19 is 180..199; key3 is gone.
  EXPECT_EQ(querySql(copy, "SELECT count(*) || ' ' || sum(value) FROM settings WHERE key LIKE 'key%'"), "19 3607");
  EXPECT_EQ(querySql(copy, "SELECT value FROM settings WHERE key = 'PlayerName'"), "Mara");
  EXPECT_EQ(warnings(), std::vector<std::string>{});
}

TEST_F(SettingsStoreTest, TheWalStaysBoundedWhenTheGameNeverFlushes) {
  const auto store = open();
  // Every write changes the value and so adds at least one frame; a log that was never restarted
  // would end up holding about three times the limit.
  constexpr int kWrites = 3 * StoreDatabase::kWalLimitFrames;
  std::uintmax_t largest = 0;
  for (int i = 0; i < kWrites; ++i) {
    store->setInt("counter", i);
    if (i % 64 == 0) largest = std::max(largest, std::filesystem::file_size(withSuffix(file, "-wal")));
  }
  // A WAL frame is a 24-byte header and one page. The 32 added to the bound below is the header of
  // the WAL file itself.
  constexpr std::uintmax_t kFrameBytes = 24 + 4096;
  EXPECT_LE(largest, (StoreDatabase::kWalLimitFrames + 64) * kFrameBytes + 32);
  EXPECT_EQ(store->getInt("counter"), kWrites - 1);
  EXPECT_EQ(querySql(file, "SELECT value FROM settings WHERE key = 'counter'"), std::to_string(kWrites - 1));
}

TEST_F(SettingsStoreTest, OpeningCreatesTheMissingFolders) {
  // open() uses this path, so it must be changed before the first call. Neither "a" nor "b" exists
  // yet.
  file = folder.file("a") / "b" / "settings.db";
  {
    const auto store = open();
    EXPECT_TRUE(store->isPersistent());
    store->setInt("UnlockLevel", 2);
  }
  EXPECT_EQ(open()->getInt("UnlockLevel"), 2);
  EXPECT_EQ(warnings(), std::vector<std::string>{});
  // The new store was built under another name and renamed; nothing of it is left over.
  EXPECT_EQ(filesContaining(file.parent_path(), ".new"), std::vector<std::filesystem::path>{});
}

TEST_F(SettingsStoreTest, AnInMemoryStoreWorksButKeepsNothing) {
  const auto store = SettingsStore::inMemory(log);
  EXPECT_FALSE(store->isPersistent());
  store->setInt("UnlockLevel", 5);
  store->setString("PlayerName", "Mara");
  store->deleteKey("PlayerName");
  store->flush();
  EXPECT_EQ(store->getInt("UnlockLevel"), 5);
  EXPECT_FALSE(store->hasKey("PlayerName"));
  // The first store is still alive and holds UnlockLevel, so an empty second one shows that
  // in-memory stores share nothing.
  EXPECT_EQ(SettingsStore::inMemory(log)->entries().size(), 0u);
  EXPECT_EQ(capture.lines().size(), 0u);
}

}  // namespace
}  // namespace engine::testing
