#pragma once

#include <cstdint>

namespace engine {

// A SQLite VFS that wraps the platform's default one and seals every full page written
// to a main database file with its checksum (see PageChecksum.h), so damage anywhere in
// the file, even in bytes SQLite itself never looks at, is found when the store opens.
// WAL files pass through untouched: SQLite checksums WAL frames itself, and pages get
// sealed when a checkpoint copies them into the database file.
inline constexpr const char* kChecksumVfsName = "dimlight-checksum";

// Registers the VFS under kChecksumVfsName (not as the default VFS). Safe to call any
// number of times from any thread; false if SQLite has no default VFS to wrap.
[[nodiscard]] bool registerChecksumVfs();

// How often files opened through the VFS were synced to storage since the process started.
struct ChecksumVfsSyncCounts {
  std::uint64_t database = 0;
  std::uint64_t wal = 0;
};
[[nodiscard]] ChecksumVfsSyncCounts checksumVfsSyncCounts();

// Test hook standing in for a failing drive: while on, every write, truncate and sync of a
// database or WAL file opened through the VFS fails with an I/O error. Process-wide.
void setChecksumVfsWriteFault(bool failing);

}  // namespace engine
