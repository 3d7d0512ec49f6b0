#pragma once

#include <cstdint>
#include <optional>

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
// The same, counting only the syncs the calling thread made.
[[nodiscard]] ChecksumVfsSyncCounts checksumVfsSyncCountsOnThisThread();

// Test hook standing in for a failing drive, for database and WAL files opened through the
// VFS. Process-wide; tests switch it on and off around the calls that should meet it.
enum class ChecksumVfsFault {
  None,
  // Every write, truncate and sync fails with an I/O error.
  IoError,
  // Every write fails as on a full disk, and so does growing the shared memory SQLite
  // keeps next to a WAL (it needs disk blocks too); truncates and syncs still work.
  DiskFull,
  // Database files open read-only, as SQLite does by itself for a file the game may not
  // write (in a folder it may).
  ReadOnly,
};
void setChecksumVfsFault(ChecksumVfsFault fault);

// Test hook standing in for a disk with this many bytes free: a write that grows a store
// file (or its shared memory) beyond them fails as on a full disk, and shrinking or
// deleting a store file gives its bytes back. Nothing sets no limit.
void setChecksumVfsFreeBytes(std::optional<std::int64_t> bytes);

// Test hook for failing one call in a run, the way SQLite's own I/O-error tests do: the
// nth write (writes and truncates) or sync on a store file from now on fails with an I/O
// error, and with persistent every call of that kind after it too. nth 0 fails nothing.
enum class ChecksumVfsCall { Write, Sync };
void failChecksumVfsCall(ChecksumVfsCall call, std::uint64_t nth, bool persistent);
// Whether the call set by failChecksumVfsCall has failed yet.
[[nodiscard]] bool checksumVfsCallFailed();

}  // namespace engine
