// A drive that refuses writes: through ChecksumVfs's fault hook, which fails the calls
// SQLite makes on the store's files the way a failing or full disk does.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/ChecksumVfs.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreFileCheck.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine::testing {
namespace {

class StoreFailureTest : public StoreTest, public ::testing::WithParamInterface<ChecksumVfsFault> {
 protected:
  // Settings as they were before the drive started failing, flushed and not.
  void writeEarlierValues(SettingsStore& store) {
    store.setInt("UnlockLevel", 3);
    store.setString("PlayerName", "Mara");
    store.flush();
    store.setInt("highscore", 40);
    store.setFloat("volume", 0.5f);
  }

  // Every kind of write, each refused.
  void writeWhileFailing(SettingsStore& store) {
    store.setInt("UnlockLevel", 4);
    store.setInt("m4", 1);
    store.deleteKey("PlayerName");
    store.setFloat("volume", 0.25f);
    store.flush();
    store.setString("highscore", "not a number");
  }

  void expectEarlierValues(const SettingsStore& store) {
    EXPECT_EQ(store.getInt("UnlockLevel"), 3);
    EXPECT_EQ(store.getString("PlayerName"), "Mara");
    EXPECT_EQ(store.getInt("highscore"), 40);
    EXPECT_EQ(store.getFloat("volume"), 0.5f);
    EXPECT_FALSE(store.hasKey("m4"));
  }

  void expectLaterValues(const SettingsStore& store) {
    EXPECT_EQ(store.getInt("UnlockLevel"), 4);
    EXPECT_FALSE(store.hasKey("PlayerName"));
    EXPECT_EQ(store.getString("highscore"), "not a number");
    EXPECT_EQ(store.getFloat("volume"), 0.25f);
    EXPECT_EQ(store.getInt("m4"), 1);
  }

  int saveWarnings() const {
    int count = 0;
    for (const std::string& line : warnings()) count += line.find("cannot save settings") != std::string::npos;
    return count;
  }
};

TEST_P(StoreFailureTest, TheFirstWriteThatSucceedsSavesWhatTheFailuresRefused) {
  {
    const auto store = open();
    writeEarlierValues(*store);
    {
      const ScopedFault fault(GetParam());
      writeWhileFailing(*store);
      // The game goes on with what the player chose.
      expectLaterValues(*store);
    }
    // Closing with the drive back must not sneak the refused writes in: this is what the
    // file held when the game stopped (a crash would leave the same).
    store->setInt("closing", 1);
    ASSERT_EQ(saveWarnings(), 1) << capture.text();
  }
  ASSERT_EQ(warnings().size(), 1u) << capture.text();
  EXPECT_TRUE(capture.contains("store", "cannot save settings to \"" + file.string() + "\""));
  capture.clear();
  const auto reopened = open();
  EXPECT_EQ(warnings(), std::vector<std::string>{});
  EXPECT_EQ(findFileDamage(file), std::nullopt);
  // The write after the failures caught the file up with memory.
  expectLaterValues(*reopened);
  EXPECT_EQ(reopened->getInt("closing"), 1);
}

TEST_P(StoreFailureTest, TheFileKeepsTheEarlierValuesWhileTheDriveFails) {
  {
    const auto store = open();
    writeEarlierValues(*store);
    const ScopedFault fault(GetParam());
    writeWhileFailing(*store);
    // The store closes while the drive still fails, as when the game is killed.
  }
  capture.clear();
  const auto reopened = open();
  EXPECT_EQ(warnings(), std::vector<std::string>{});
  expectEarlierValues(*reopened);
}

TEST_P(StoreFailureTest, OneWarningForEachRunOfFailures) {
  const auto store = open();
  store->setInt("UnlockLevel", 1);
  {
    const ScopedFault fault(GetParam());
    for (int i = 0; i < 10; ++i) store->setInt("UnlockLevel", i);
    store->flush();
  }
  EXPECT_EQ(saveWarnings(), 1);
  store->setInt("UnlockLevel", 20);
  store->setInt("UnlockLevel", 21);
  EXPECT_EQ(saveWarnings(), 1);
  {
    const ScopedFault fault(GetParam());
    store->setInt("UnlockLevel", 22);
    store->deleteAll();
    store->flush();
  }
  EXPECT_EQ(saveWarnings(), 2);
  store->flush();
  EXPECT_EQ(saveWarnings(), 2);
  EXPECT_EQ(warnings().size(), 2u) << capture.text();
  EXPECT_EQ(querySql(file, "SELECT count(*) FROM settings"), "0");
}

INSTANTIATE_TEST_SUITE_P(Drive, StoreFailureTest,
                         ::testing::Values(ChecksumVfsFault::IoError, ChecksumVfsFault::DiskFull),
                         [](const ::testing::TestParamInfo<ChecksumVfsFault>& info) {
                           return info.param == ChecksumVfsFault::IoError ? std::string("IoError")
                                                                          : std::string("DiskFull");
                         });

// A disk with little room: the WAL is what fills it, and copying it into the file is what
// frees it again.
class StoreFullDiskTest : public StoreTest {
 protected:
  ~StoreFullDiskTest() override { setChecksumVfsFreeBytes(std::nullopt); }

  // Rounds of the game's writes, waiting for the disk now and then as the game's frames do.
  static void writeRounds(SettingsStore& store, int rounds) {
    for (int round = 1; round <= rounds; ++round) {
      store.setInt("counter", round);
      store.setString("last", "round " + std::to_string(round));
      if (round % 16 == 0) store.waitForDisk();
    }
  }

  int saveWarnings() const {
    int count = 0;
    for (const std::string& line : warnings()) count += line.find("cannot save settings") != std::string::npos;
    return count;
  }

  void expectRounds(int rounds) {
    capture.clear();
    const auto reopened = open();
    EXPECT_EQ(warnings(), std::vector<std::string>{}) << capture.text();
    EXPECT_EQ(reopened->getInt("counter"), rounds);
    EXPECT_EQ(reopened->getString("last"), "round " + std::to_string(rounds));
  }
};

TEST_F(StoreFullDiskTest, TheWalNeverFillsTheRoomOfASmallDisk) {
  {
    const auto store = open();
    setChecksumVfsFreeBytes(300 * 1024);
    writeRounds(*store, 400);
    EXPECT_EQ(warnings(), std::vector<std::string>{}) << capture.text();
  }
  setChecksumVfsFreeBytes(std::nullopt);
  expectRounds(400);
}

TEST_F(StoreFullDiskTest, AWalThatFilledTheDiskIsCopiedInAndTheNextWriteSavesEverything) {
  {
    const auto store = open();
    // Less than the WAL grows to before it asks for a checkpoint.
    setChecksumVfsFreeBytes(100 * 1024);
    writeRounds(*store, 100);
    // As the game does when it ends; a write the disk refused last is saved by it.
    store->flush();
    EXPECT_GE(saveWarnings(), 1) << capture.text();
    // Each refusal was followed by a write that saved everything again.
    EXPECT_EQ(store->getInt("counter"), 100);
    EXPECT_LE(saveWarnings(), 100 / 10) << capture.text();
  }
  setChecksumVfsFreeBytes(std::nullopt);
  expectRounds(100);
}

TEST_F(StoreFullDiskTest, AStoreOnAFullDiskOpensWithItsValuesAndSavesOnceThereIsRoom) {
  {
    const auto store = open();
    store->setInt("UnlockLevel", 6);
    store->setInt("highscore", 120);
    store->setString("sounds_settings_key", "False");
  }
  {
    const ScopedFault fault(ChecksumVfsFault::DiskFull);
    const auto store = open();
    // The player's progress is all there, and no warning for a store that is not written.
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(warnings(), std::vector<std::string>{}) << capture.text();
    EXPECT_EQ(store->getInt("UnlockLevel"), 6);
    EXPECT_EQ(store->getString("sounds_settings_key"), "False");
    store->setInt("UnlockLevel", 7);
    store->setString("sounds_settings_key", "True");
    store->flush();
    store->setInt("highscore", 130);
    EXPECT_EQ(saveWarnings(), 1) << capture.text();
    setChecksumVfsFault(ChecksumVfsFault::None);
    store->setInt("m4", 1);
    store->flush();
    EXPECT_EQ(warnings().size(), 1u) << capture.text();
  }
  capture.clear();
  const auto store = open();
  EXPECT_EQ(warnings(), std::vector<std::string>{}) << capture.text();
  EXPECT_EQ(store->getInt("UnlockLevel"), 7);
  EXPECT_EQ(store->getInt("highscore"), 130);
  EXPECT_EQ(store->getString("sounds_settings_key"), "True");
  EXPECT_EQ(store->getInt("m4"), 1);
}

class StoreUnwritableTest : public StoreTest {};

TEST_F(StoreUnwritableTest, AReadOnlyFileGivesItsValuesToAnInMemoryStore) {
  {
    const auto store = open();
    store->setInt("UnlockLevel", 6);
    store->setString("PlayerName", "Mara");
  }
  {
    const ScopedFault fault(ChecksumVfsFault::ReadOnly);
    const auto store = open();
    EXPECT_FALSE(store->isPersistent());
    ASSERT_EQ(warnings().size(), 1u) << capture.text();
    EXPECT_TRUE(capture.contains("store", "is read-only")) << capture.text();
    EXPECT_EQ(store->getInt("UnlockLevel"), 6);
    store->setInt("UnlockLevel", 7);
    store->deleteKey("PlayerName");
    store->flush();
    EXPECT_EQ(store->getInt("UnlockLevel"), 7);
    EXPECT_EQ(warnings().size(), 1u);
  }
  capture.clear();
  const auto store = open();
  EXPECT_EQ(warnings(), std::vector<std::string>{});
  EXPECT_EQ(store->getInt("UnlockLevel"), 6);
  EXPECT_EQ(store->getString("PlayerName"), "Mara");
}

// The same through file permissions, which bind every user but root (CI runs as root).
TEST_F(StoreUnwritableTest, PermissionsThatForbidWritingGiveAnInMemoryStore) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write whatever the permissions say";
  using std::filesystem::perms;
  {
    const auto store = open();
    store->setInt("UnlockLevel", 6);
  }
  std::filesystem::permissions(file, perms::owner_read | perms::group_read | perms::others_read);
  {
    const auto store = open();
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(capture.contains("store", "is read-only")) << capture.text();
    EXPECT_EQ(store->getInt("UnlockLevel"), 6);
  }
  capture.clear();
  const std::filesystem::path locked = folder.file("locked");
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(locked, perms::owner_read | perms::owner_exec);
  file = locked / "settings.db";
  {
    const auto store = open();
    EXPECT_FALSE(store->isPersistent());
    EXPECT_EQ(warnings().size(), 1u) << capture.text();
    store->setInt("UnlockLevel", 1);
    EXPECT_EQ(store->getInt("UnlockLevel"), 1);
  }
  std::filesystem::permissions(locked, perms::owner_all);
}

TEST_F(StoreUnwritableTest, AStoreThatCannotBeCreatedWorksInMemory) {
  for (const ChecksumVfsFault kind : {ChecksumVfsFault::IoError, ChecksumVfsFault::DiskFull}) {
    capture.clear();
    {
      const ScopedFault fault(kind);
      const auto store = open();
      EXPECT_FALSE(store->isPersistent());
      ASSERT_EQ(warnings().size(), 1u) << capture.text();
      EXPECT_TRUE(capture.contains("store", "settings will not be saved this run"));
      store->setInt("UnlockLevel", 2);
      EXPECT_EQ(store->getInt("UnlockLevel"), 2);
    }
    // Nothing half-made is left to be taken for a damaged store next time.
    EXPECT_EQ(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator());
  }
  capture.clear();
  const auto store = open();
  EXPECT_TRUE(store->isPersistent());
  EXPECT_EQ(warnings(), std::vector<std::string>{});
}

TEST_F(StoreUnwritableTest, ADamagedFileOnAFailingDriveIsStillMovedAsideWithOneWarning) {
  writeBytes(file, {'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'o', 'r', 'e'});
  {
    const ScopedFault fault(ChecksumVfsFault::IoError);
    const auto store = open();
    EXPECT_FALSE(store->isPersistent());
    const std::vector<std::string> logged = warnings();
    ASSERT_EQ(logged.size(), 1u) << capture.text();
    EXPECT_NE(logged[0].find("is damaged"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("cannot create a new one"), std::string::npos) << logged[0];
  }
  EXPECT_EQ(filesContaining(folder.path(), ".corrupt-").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace engine::testing
