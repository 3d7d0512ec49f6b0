// Damaged, torn and foreign files: each is found when the store opens, moved aside whole
// and replaced by a fresh store, with one warning.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/ChecksumVfs.h"
#include "engine/store/PageChecksum.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreFileCheck.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine::testing {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t kWalHeaderBytes = 32;
constexpr std::size_t kWalFrameBytes = 24 + kPageSize;

std::int64_t unixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

Bytes flipped(Bytes bytes, std::size_t position, unsigned char mask) {
  bytes[position] ^= mask;
  return bytes;
}

class StoreDamageTest : public StoreTest {
 protected:
  // A small store with a key, a page-sized string (so it has an overflow page) and the
  // values the tests look for; flushed and closed, so the main file holds all of it.
  Bytes writeSmallStore() {
    {
      const auto store = open();
      store->setInt("UnlockLevel", 7);
      store->setString("PlayerName", "Mara");
      store->setString("notes", std::string(5000, 'n'));
      store->flush();
    }
    EXPECT_FALSE(hasWal(file));
    return readBytes(file);
  }

  // The store was found damaged: the bytes it found are kept under the aside name, one
  // warning says so, and a fresh, working store holds the file's place.
  void expectReplaced(const Bytes& found, const std::string& reason) {
    const std::int64_t before = unixNow();
    {
      const auto store = open();
      const std::vector<std::string> logged = warnings();
      ASSERT_EQ(logged.size(), 1u) << capture.text();
      EXPECT_NE(logged[0].find("[store] settings file \"" + file.string() + "\" is damaged ("), std::string::npos)
          << logged[0];
      EXPECT_NE(logged[0].find(reason), std::string::npos) << logged[0];
      EXPECT_NE(logged[0].find("and started from defaults"), std::string::npos) << logged[0];
      EXPECT_TRUE(store->isPersistent());
      EXPECT_TRUE(store->entries().empty());
      store->setInt("UnlockLevel", 1);
    }
    // The moved file, and beside it only the sidecars SQLite made should it have opened it.
    const std::vector<std::filesystem::path> aside = filesContaining(folder.path(), ".corrupt-");
    ASSERT_FALSE(aside.empty());
    const std::string name = aside[0].filename().string();
    const std::string prefix = "settings.db.corrupt-";
    const std::string digits = name.substr(std::min(name.size(), prefix.size()));
    ASSERT_TRUE(name.starts_with(prefix) && !digits.empty() &&
                digits.find_first_not_of("0123456789") == std::string::npos)
        << name;
    for (std::size_t i = 1; i < aside.size(); ++i) {
      EXPECT_TRUE(aside[i] == withSuffix(aside[0], "-wal") || aside[i] == withSuffix(aside[0], "-shm")) << aside[i];
    }
    const std::int64_t stamp = std::stoll(digits);
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, unixNow());
    EXPECT_EQ(readBytes(aside[0]), found);
    EXPECT_NE(capture.text().find(aside[0].string()), std::string::npos);

    capture.clear();
    EXPECT_EQ(open()->getInt("UnlockLevel"), 1);
    EXPECT_EQ(warnings(), std::vector<std::string>{});
  }
};

struct TornCase {
  const char* name;
  const char* reason;  // a fragment of the warning
  std::function<Bytes(const Bytes&)> tear;
};

TEST_F(StoreDamageTest, TornFilesAreMovedAsideAndTheGameStartsFromDefaults) {
  const std::vector<TornCase> cases = {
      // What a file system can leave of a file whose data never reached the disk. The store
      // never writes one (it renames a finished file into place), so it is a lost store.
      {"empty", "the file is empty", [](const Bytes&) { return Bytes{}; }},
      {"zero-filled", "the database header is missing", [](const Bytes& good) { return Bytes(good.size(), 0); }},
      {"cut inside the header", "not a whole number of pages",
       [](const Bytes& good) { return Bytes(good.begin(), good.begin() + 50); }},
      {"cut inside a page", "not a whole number of pages",
       [](const Bytes& good) { return Bytes(good.begin(), good.begin() + kPageSize + 1234); }},
      {"cut to its first pages", "pages but it holds",
       [](const Bytes& good) { return Bytes(good.begin(), good.end() - kPageSize); }},
      {"a page appended twice", "pages but it holds",
       [](const Bytes& good) {
         Bytes longer = good;
         longer.insert(longer.end(), good.end() - kPageSize, good.end());
         return longer;
       }},
      {"last page zeroed", "fails its checksum",
       [](const Bytes& good) {
         Bytes torn = good;
         std::fill(torn.end() - kPageSize, torn.end(), 0);
         return torn;
       }},
      {"half a page old", "page 2 fails its checksum",
       [](const Bytes& good) {
         Bytes torn = good;
         std::fill(torn.begin() + kPageSize + kPageSize / 2, torn.begin() + 2 * kPageSize, 0xaa);
         return torn;
       }},
      {"two pages swapped", "page 2 fails its checksum",
       [](const Bytes& good) {
         Bytes swapped = good;
         std::swap_ranges(swapped.begin() + kPageSize, swapped.begin() + 2 * kPageSize,
                          swapped.begin() + 2 * kPageSize);
         return swapped;
       }},
      {"a text file", "not a whole number of pages",
       [](const Bytes&) {
         const std::string text = "volume=3\n";
         return Bytes(text.begin(), text.end());
       }},
  };
  for (const TornCase& c : cases) {
    SCOPED_TRACE(c.name);
    removeStoreTree();
    capture.clear();
    const Bytes good = writeSmallStore();
    ASSERT_GE(good.size(), 3 * kPageSize);
    const Bytes torn = c.tear(good);
    writeBytes(file, torn);
    expectReplaced(torn, c.reason);
  }
}

TEST_F(StoreDamageTest, EveryFlippedByteOfAFlushedStoreIsFound) {
  const Bytes good = writeSmallStore();
  ASSERT_EQ(findImageDamage(good), std::nullopt);
  for (std::size_t position = 0; position < good.size(); ++position) {
    // The lowest and the highest bit: a single-bit rot and a whole byte turned over.
    for (const unsigned char mask : {0x01, 0xff}) {
      if (!findImageDamage(flipped(good, position, mask))) {
        ADD_FAILURE() << "byte " << position << " ^ " << int{mask} << " passes";
      }
    }
  }
}

TEST_F(StoreDamageTest, AFlippedByteMakesTheStoreStartOver) {
  const Bytes good = writeSmallStore();
  // The header fields the check reads, then a spread over every page.
  std::vector<std::size_t> positions = {0, 15, 16, 17, 20, 28, 31, 99, kPageSize - 1};
  for (std::size_t position = 100; position < good.size(); position += 499) positions.push_back(position);
  for (const std::size_t position : positions) {
    SCOPED_TRACE("byte " + std::to_string(position));
    removeStoreTree();
    ASSERT_EQ(writeSmallStore(), good);
    const Bytes damaged = flipped(good, position, 0x10);
    writeBytes(file, damaged);
    expectReplaced(damaged, "");
  }
}

void seal(Bytes& image, std::size_t pageIndex) {
  sealPage(std::span<unsigned char, kPageSize>(image.data() + pageIndex * kPageSize, kPageSize),
           static_cast<std::uint32_t>(pageIndex + 1));
}

TEST_F(StoreDamageTest, SealedPagesThatSqliteFindsBrokenAreFoundToo) {
  // Damage done before the pages were sealed, as a bug in SQLite or in the sealing would do
  // it: every checksum passes and only SQLite can tell.
  struct Broken {
    const char* name;
    const char* reason;
    std::function<void(Bytes&)> breakIt;
  };
  const std::vector<Broken> cases = {
      // Every row still reads; only the integrity check walks the whole file.
      {"a page no b-tree uses", "Page 4 is never used",
       [](Bytes& image) {
         ASSERT_EQ(image.size(), 3 * kPageSize);
         image.resize(4 * kPageSize, 0);
         image[31] = 4;  // the header's page count, big-endian at 28
         seal(image, 0);
         seal(image, 3);
       }},
      // Page 2 is the settings table; its first byte says what kind of b-tree page it is.
      {"a page of the wrong kind", "",
       [](Bytes& image) {
         ASSERT_EQ(image[kPageSize], 0x0a);
         image[kPageSize] = 0x0d;
         seal(image, 1);
       }},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    removeStoreTree();
    capture.clear();
    Bytes image = writeSmallStore();
    c.breakIt(image);
    ASSERT_EQ(findImageDamage(image), std::nullopt);
    writeBytes(file, image);
    expectReplaced(image, c.reason);
  }
}

TEST_F(StoreDamageTest, FilesThatAreNotOurStoresAreMovedAside) {
  struct Foreign {
    const char* name;
    const char* reason;
    const char* vfs;  // null: SQLite's own
    bool reserve;
  };
  for (const Foreign& c : {Foreign{"another program's database", "carry no checksums", nullptr, false},
                           Foreign{"our format with another table", "no such table", kChecksumVfsName, true}}) {
    SCOPED_TRACE(c.name);
    removeStoreTree();
    ASSERT_TRUE(registerChecksumVfs());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, c.vfs), SQLITE_OK);
    int reserve = static_cast<int>(kPageReserveBytes);
    if (c.reserve) {
      ASSERT_EQ(sqlite3_file_control(db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve), SQLITE_OK);
    }
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT, points INTEGER);"
                           "INSERT INTO scores VALUES('a', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const Bytes foreign = readBytes(file);
    expectReplaced(foreign, c.reason);
  }
}

TEST_F(StoreDamageTest, TheStoreKeptInTheRepositoryStillOpens) {
  // Written by an earlier build; a change of page layout or checksum that would make every
  // player's settings file look damaged fails here.
  std::filesystem::copy_file(fixture("settings-v1.db"), file);
  EXPECT_EQ(findFileDamage(file), std::nullopt);
  const auto store = open();
  EXPECT_EQ(warnings(), std::vector<std::string>{});
  EXPECT_TRUE(store->isPersistent());
  EXPECT_EQ(store->getInt("UnlockLevel"), 3);
  EXPECT_EQ(store->getInt("highscore"), 120);
  EXPECT_EQ(store->getString("PlayerName"), "Mara");
  EXPECT_EQ(store->getString("sounds_settings_key"), "False");
  EXPECT_EQ(store->getFloat("volume"), 0.75f);
  EXPECT_EQ(store->entries().size(), 5u);
}

TEST_F(StoreDamageTest, EachDamagedFileGetsItsOwnAsideName) {
  const Bytes good = writeSmallStore();
  const Bytes first = flipped(good, 200, 0x01);
  const Bytes second = flipped(good, 300, 0x01);
  writeBytes(file, first);
  open();
  writeBytes(file, second);
  open();
  const std::vector<std::filesystem::path> aside = filesContaining(folder.path(), ".corrupt-");
  ASSERT_EQ(aside.size(), 2u);
  // Within one second the second name gets "-2".
  const std::vector<Bytes> kept = {readBytes(aside[0]), readBytes(aside[1])};
  EXPECT_TRUE((kept == std::vector<Bytes>{first, second}) || (kept == std::vector<Bytes>{second, first}));
  EXPECT_EQ(warnings().size(), 2u);
}

// A crash leaves the store as the database file and the WAL holding the writes since the
// last checkpoint; a copy of both taken while the store is open is the same picture.
class StoreWalDamageTest : public StoreDamageTest {
 protected:
  void SetUp() override {
    const auto store = open();
    store->setInt("UnlockLevel", 2);
    store->flush();
    store->waitForDisk();
    for (const char* key : {"m4", "sniper", "shotgun", "mp5"}) store->setInt(key, 1);
    image_ = readBytes(file);
    wal_ = readBytes(withSuffix(file, "-wal"));
  }

  void crashWith(const Bytes& wal) {
    removeStoreTree();
    writeBytes(file, image_);
    writeBytes(withSuffix(file, "-wal"), wal);
  }

  Bytes image_;
  Bytes wal_;
};

TEST_F(StoreWalDamageTest, TheWalOfACrashIsReplayed) {
  ASSERT_EQ(wal_.size(), kWalHeaderBytes + 4 * kWalFrameBytes);
  EXPECT_EQ(findWalDamage(wal_), std::nullopt);
  crashWith(wal_);
  EXPECT_EQ(findFileDamage(file), std::nullopt);
  const auto store = open();
  EXPECT_EQ(warnings(), std::vector<std::string>{});
  EXPECT_EQ(store->getInt("UnlockLevel"), 2);
  EXPECT_EQ(store->getInt("mp5"), 1);
  // Opening folded the WAL into the file.
  EXPECT_EQ(std::filesystem::file_size(withSuffix(file, "-wal")), 0u);
}

// A checkpoint a kill cut short may leave a page the WAL holds half-copied into the file,
// or a hole of zeros where the file grew; SQLite takes that page from the WAL. A page the
// WAL does not hold is still checked.
TEST_F(StoreWalDamageTest, PagesTheWalHoldsAreTakenFromItWhateverTheFileHasInTheirPlace) {
  ASSERT_EQ(image_.size(), 2 * kPageSize);
  struct Case {
    const char* name;
    std::size_t first;
    std::size_t count;
    bool damaged;
  };
  const std::vector<Case> cases = {
      {"a hole in place of the page the writes changed", kPageSize, kPageSize, false},
      {"that page copied half-way", kPageSize + kPageSize / 2, kPageSize / 2, false},
      {"a hit in the first page, which the WAL does not hold", 200, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes image = image_;
    for (std::size_t position = c.first; position < c.first + c.count; ++position) image[position] ^= 0xa5;
    if (c.count == kPageSize) std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(c.first), c.count, 0);
    crashWith(wal_);
    writeBytes(file, image);
    capture.clear();
    {
      const auto store = open();
      if (c.damaged) {
        EXPECT_TRUE(capture.contains("store", "page 1 fails its checksum")) << capture.text();
        continue;
      }
      EXPECT_EQ(warnings(), std::vector<std::string>{});
      EXPECT_EQ(store->getInt("UnlockLevel"), 2);
      EXPECT_EQ(store->getInt("mp5"), 1);
    }
    EXPECT_EQ(findFileDamage(file), std::nullopt);
  }
}

TEST_F(StoreWalDamageTest, EveryFlippedByteInFrontOfTheLastWriteIsFound) {
  const std::size_t lastFrame = wal_.size() - kWalFrameBytes;
  for (std::size_t position = 0; position < lastFrame; ++position) {
    if (!findWalDamage(flipped(wal_, position, 0x01))) ADD_FAILURE() << "WAL byte " << position << " passes";
  }
}

TEST_F(StoreWalDamageTest, AFlippedByteInTheWalMovesTheStoreAsideWithIt) {
  for (const std::size_t position : {std::size_t{3}, std::size_t{20}, kWalHeaderBytes + 2, kWalHeaderBytes + 100,
                                     kWalHeaderBytes + kWalFrameBytes + 9, kWalHeaderBytes + 3 * kWalFrameBytes - 1}) {
    SCOPED_TRACE("WAL byte " + std::to_string(position));
    const Bytes damaged = flipped(wal_, position, 0x01);
    crashWith(damaged);
    capture.clear();
    {
      const auto store = open();
      ASSERT_EQ(warnings().size(), 1u) << capture.text();
      EXPECT_TRUE(capture.contains("store", "WAL"));
      EXPECT_TRUE(store->entries().empty());
    }
    const std::vector<std::filesystem::path> aside = filesContaining(folder.path(), ".corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(readBytes(aside[0]), image_);
    EXPECT_EQ(aside[1], withSuffix(aside[0], "-wal"));
    EXPECT_EQ(readBytes(aside[1]), damaged);
  }
}

// Damage that spans two frames leaves no frame that chains on from the first one hit; the
// frames behind the second still chain on from its stored checksum up to a commit.
TEST_F(StoreWalDamageTest, DamageSpanningTwoFramesIsFoundAndTheStoreMovedAside) {
  const auto frameStart = [](std::size_t frame) { return kWalHeaderBytes + frame * kWalFrameBytes; };
  struct Span {
    std::size_t first;
    std::size_t last;
  };
  const std::vector<Span> spans = {
      {frameStart(0) + 100, frameStart(1) + 100},                    // pages of the first two writes
      {frameStart(1) + 30, frameStart(2) + 4000},                    // the second and third pages
      {frameStart(1) - 8, frameStart(1) + 24},                       // a tear over a frame header
      {frameStart(0) + 16, frameStart(2) + 24},                      // three frames, checksums and all
      {frameStart(1) + 16, frameStart(2) + 23},                      // the stored checksum of the second
  };
  for (const Span& span : spans) {
    SCOPED_TRACE("bytes " + std::to_string(span.first) + " to " + std::to_string(span.last));
    Bytes damaged = wal_;
    for (std::size_t position = span.first; position <= span.last; ++position) damaged[position] ^= 0x5a;
    EXPECT_NE(findWalDamage(damaged), std::nullopt);
    crashWith(damaged);
    capture.clear();
    {
      const auto store = open();
      ASSERT_EQ(warnings().size(), 1u) << capture.text();
      EXPECT_TRUE(capture.contains("store", "of its WAL")) << capture.text();
    }
    const std::vector<std::filesystem::path> aside = filesContaining(folder.path(), ".corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(readBytes(aside[1]), damaged);
  }
}

TEST_F(StoreWalDamageTest, RandomDamageAcrossTwoFramesInFrontOfTheLastWriteIsFound) {
  std::mt19937 random(17);
  const std::size_t lastFrame = wal_.size() - kWalFrameBytes;
  for (int trial = 0; trial < 500; ++trial) {
    // Two hits in different frames, both in front of the last write.
    const std::size_t first = std::uniform_int_distribution<std::size_t>(kWalHeaderBytes, lastFrame - kWalFrameBytes - 1)(random);
    const std::size_t frame = (first - kWalHeaderBytes) / kWalFrameBytes;
    const std::size_t second = std::uniform_int_distribution<std::size_t>(
        kWalHeaderBytes + (frame + 1) * kWalFrameBytes, lastFrame - 1)(random);
    Bytes damaged = wal_;
    damaged[first] ^= static_cast<unsigned char>(1u << (trial % 8));
    damaged[second] ^= static_cast<unsigned char>(0x80u >> (trial % 8));
    if (!findWalDamage(damaged)) ADD_FAILURE() << "WAL bytes " << first << " and " << second << " pass";
  }
}

TEST_F(StoreWalDamageTest, ADamagedLastWriteIsDroppedLikeOneACrashCutShort) {
  // Nothing tells a rotten last frame from one a crash left half-written, and that write
  // was never flushed: SQLite drops it and the store opens without a word.
  for (const std::size_t offset : {std::size_t{1}, std::size_t{24 + 100}, kWalFrameBytes - 1}) {
    SCOPED_TRACE("last frame byte " + std::to_string(offset));
    crashWith(flipped(wal_, wal_.size() - kWalFrameBytes + offset, 0x01));
    capture.clear();
    const auto store = open();
    EXPECT_EQ(warnings(), std::vector<std::string>{});
    EXPECT_EQ(store->getInt("shotgun"), 1);
    EXPECT_FALSE(store->hasKey("mp5"));
  }
}

TEST_F(StoreWalDamageTest, AWalCutShortByACrashIsNoDamage) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{10}, kWalHeaderBytes, kWalHeaderBytes + 100,
                                 wal_.size() - kWalFrameBytes + 24, wal_.size() - 1}) {
    SCOPED_TRACE("WAL of " + std::to_string(size) + " bytes");
    crashWith(Bytes(wal_.begin(), wal_.begin() + static_cast<std::ptrdiff_t>(size)));
    capture.clear();
    const auto store = open();
    EXPECT_EQ(warnings(), std::vector<std::string>{});
    EXPECT_EQ(store->getInt("UnlockLevel"), 2);
    EXPECT_EQ(store->hasKey("shotgun"), size >= wal_.size() - kWalFrameBytes);
    EXPECT_FALSE(store->hasKey("mp5"));
  }
}

TEST_F(StoreDamageTest, AWalLeftWithoutItsDatabaseIsNotReplayedIntoANewOne) {
  const TempFolder elsewhere;
  {
    const auto store = open();
    store->setInt("UnlockLevel", 9);
    std::filesystem::copy_file(withSuffix(file, "-wal"), elsewhere.file("old-wal"));
  }
  removeStoreTree();
  std::filesystem::copy_file(elsewhere.file("old-wal"), withSuffix(file, "-wal"));
  const auto store = open();
  EXPECT_FALSE(store->hasKey("UnlockLevel"));
  EXPECT_EQ(warnings(), std::vector<std::string>{});
}

TEST_F(StoreDamageTest, AFolderInPlaceOfTheFileIsLeftAloneAndTheStoreWorksInMemory) {
  std::filesystem::create_directories(file / "inside");
  const auto store = open();
  EXPECT_FALSE(store->isPersistent());
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_TRUE(capture.contains("store", "settings will not be saved this run"));
  EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
  EXPECT_EQ(filesContaining(folder.path(), ".corrupt-"), std::vector<std::filesystem::path>{});
  store->setInt("UnlockLevel", 4);
  EXPECT_EQ(store->getInt("UnlockLevel"), 4);
}

TEST_F(StoreDamageTest, AFolderThatCannotBeCreatedGivesAnInMemoryStore) {
  // Works as root too, which permission bits would not: the folder's parent is a file.
  writeBytes(folder.file("blocker"), {1, 2, 3});
  file = folder.file("blocker") / "Dimlight" / "settings.db";
  const auto store = open();
  EXPECT_FALSE(store->isPersistent());
  const std::vector<std::string> logged = warnings();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("cannot use settings file"), std::string::npos) << logged[0];
  store->setString("PlayerName", "Mara");
  store->flush();
  EXPECT_EQ(store->getString("PlayerName"), "Mara");
  EXPECT_EQ(warnings().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
