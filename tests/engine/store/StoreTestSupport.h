#pragma once

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/ChecksumVfs.h"
#include "engine/store/SettingsStore.h"

namespace engine::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    const std::string name = "dimlight-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                             "-" + std::to_string(std::random_device{}());
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] std::filesystem::path file(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::vector<unsigned char> readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path fixture(const std::string& name) {
  return std::filesystem::path(DIMLIGHT_SOURCE_DIR) / "tests" / "engine" / "store" / "fixtures" / name;
}

// Files in the folder whose name contains the fragment, sorted.
inline std::vector<std::filesystem::path> filesContaining(const std::filesystem::path& folder,
                                                          const std::string& fragment) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(fragment) != std::string::npos) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

inline bool hasWal(const std::filesystem::path& file) {
  std::filesystem::path wal = file;
  wal += "-wal";
  return std::filesystem::exists(wal);
}

inline std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path named = file;
  named += suffix;
  return named;
}

// Runs a one-row query on the file through the store's own VFS, the way the store would
// see the file (another VFS would write unsealed pages on its closing checkpoint), and
// returns the row's first column as text, or the error message.
inline std::string querySql(const std::filesystem::path& file, const std::string& sql) {
  EXPECT_TRUE(registerChecksumVfs());
  sqlite3* db = nullptr;
  std::string text;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, kChecksumVfsName) != SQLITE_OK) {
    text = "open failed: " + std::string(sqlite3_errmsg(db));
  } else {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      text = "prepare failed: " + std::string(sqlite3_errmsg(db));
    } else {
      const int result = sqlite3_step(statement);
      if (result == SQLITE_ROW) {
        const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        text = column != nullptr ? column : "";
      } else if (result != SQLITE_DONE) {
        text = "step failed: " + std::string(sqlite3_errmsg(db));
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return text;
}

// Switches a drive fault on for the scope, and surely off again should the test fail.
class ScopedFault {
 public:
  explicit ScopedFault(ChecksumVfsFault fault) { setChecksumVfsFault(fault); }
  ~ScopedFault() { setChecksumVfsFault(ChecksumVfsFault::None); }
  ScopedFault(const ScopedFault&) = delete;
  ScopedFault& operator=(const ScopedFault&) = delete;
};

// A store file in a fresh folder, with the log the store writes to captured.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() { log.setEcho(false); }

  std::unique_ptr<SettingsStore> open() { return SettingsStore::open(file, log); }

  // Empties the folder, for a test that goes through several stores in turn.
  void removeStoreTree() {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove_all(entry);
  }

  // Warnings the store has logged, as "[store] text" lines.
  [[nodiscard]] std::vector<std::string> warnings() const {
    std::vector<std::string> found;
    for (const LogLine& line : capture.lines()) {
      if (line.level == LogLevel::Warning) found.push_back("[" + line.subsystem + "] " + line.text);
    }
    return found;
  }

  TempFolder folder;
  std::filesystem::path file = folder.file("settings.db");
  Log log;
  LogCapture capture{log};
};

}  // namespace engine::testing
