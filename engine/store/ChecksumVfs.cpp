/*
 * Puts a layer between SQLite and its default VFS. registerOnce builds the VFS, vfsOpen prepares
 * one ChecksumFile per open file, and SQLite's later calls on that file arrive through
 * kFileMethods and go on to the wrapped file. fileWrite seals whole database pages on the way,
 * while reads pass through unchanged. Writes, truncates, syncs, shared-memory growth and database
 * opens first look at process-wide test state, which can make them fail or open read-only. That
 * state is atomic or guarded by spaceMutex, since connections on several threads share it.
 */
#include "engine/store/ChecksumVfs.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>

#include <sqlite3.h>

#include "engine/store/PageChecksum.h"

namespace engine {

namespace {

enum class FileKind { Database, Wal, Other };

// SQLite allocates szOsFile bytes per open file: this header, then the wrapped VFS's own
// file object right behind it.
struct ChecksumFile {
  // Must stay the first member: SQLite only knows the sqlite3_file pointer, and every callback
  // casts it back to ChecksumFile.
  sqlite3_file base;
  sqlite3_file* wrapped;
  // Other covers rollback journals and temporary files, which get no seals, faults or sync counts.
  FileKind kind;
  // A database file opened to use, not to create; see fileDeviceCharacteristics.
  bool existing;
  // Shared-memory regions this handle has mapped; mapping one more grows the file.
  int shmRegions;
};

std::atomic<ChecksumVfsFault> fault{ChecksumVfsFault::None};
std::atomic<std::uint64_t> databaseSyncs{0};
std::atomic<std::uint64_t> walSyncs{0};
thread_local ChecksumVfsSyncCounts syncsOnThisThread;

// The free space of the pretend disk of setChecksumVfsFreeBytes.
std::mutex spaceMutex;
// Empty means no limit, which differs from 0, where any growth fails.
std::optional<std::int64_t> freeBytes;

// Checks and subtracts under one lock, so two threads cannot spend the same bytes. A refused
// request takes nothing: with 100 free, 60 leaves 40, and a following 50 fails and still leaves
// 40.
bool takeSpace(std::int64_t bytes) {
  const std::lock_guard lock(spaceMutex);
  // Zero or less means the write stays inside the file's present size, which succeeds even on a
  // full disk.
  if (!freeBytes || bytes <= 0) return true;
  if (bytes > *freeBytes) return false;
  *freeBytes -= bytes;
  return true;
}

void giveSpace(std::int64_t bytes) {
  const std::lock_guard lock(spaceMutex);
  if (freeBytes && bytes > 0) *freeBytes += bytes;
}

bool spaceLimited() {
  const std::lock_guard lock(spaceMutex);
  return freeBytes.has_value();
}

// The call of failChecksumVfsCall, one per kind of call.
struct CallFault {
  // Calls left until the one that fails, that one included; 0 means disarmed.
  std::atomic<std::uint64_t> countdown{0};
  std::atomic<bool> persistent{false};
  std::atomic<bool> failed{false};
};
std::array<CallFault, 2> callFaults;

// Counts one call down and says whether it is the one to fail. Armed with 3, two calls take the
// countdown to 1 and pass, the third takes it to 0 and fails; later calls fail only if persistent
// is set.
bool callFails(ChecksumVfsCall call) {
  CallFault& armed = callFaults[static_cast<std::size_t>(call)];
  if (armed.failed.load() && armed.persistent.load()) return true;
  std::uint64_t left = armed.countdown.load();
  while (left > 0) {
    // A failed exchange reloads left, so the loop retries with the current count and concurrent
    // calls each use up their own step.
    if (armed.countdown.compare_exchange_weak(left, left - 1)) {
      // left still holds the count from before the decrement, so 1 marks the call that was waited
      // for.
      if (left > 1) return false;
      armed.failed.store(true);
      return true;
    }
  }
  return false;
}

sqlite3_vfs* wrappedVfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

sqlite3_file* wrappedFile(sqlite3_file* file) { return reinterpret_cast<ChecksumFile*>(file)->wrapped; }

bool isStoreFile(sqlite3_file* file) { return reinterpret_cast<ChecksumFile*>(file)->kind != FileKind::Other; }

bool faulty(sqlite3_file* file, ChecksumVfsFault kind) { return isStoreFile(file) && fault.load() == kind; }

// An unreadable size counts as 0, which makes fileWrite charge for everything up to the end of the
// write.
sqlite3_int64 currentSize(sqlite3_file* inner) {
  sqlite3_int64 size = 0;
  if (inner->pMethods->xFileSize(inner, &size) != SQLITE_OK) return 0;
  return size;
}

int fileClose(sqlite3_file* file) {
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xClose(inner);
}

int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xRead(inner, buffer, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  // The standing faults come before callFails, so writes they reject do not use up its countdown.
  if (faulty(file, ChecksumVfsFault::IoError)) return SQLITE_IOERR_WRITE;
  if (faulty(file, ChecksumVfsFault::DiskFull)) return SQLITE_FULL;
  if (isStoreFile(file) && callFails(ChecksumVfsCall::Write)) return SQLITE_IOERR_WRITE;
  sqlite3_file* inner = wrappedFile(file);
  // Only growth past the current end is charged: in an 8192-byte file, 4096 bytes at offset 8192
  // cost 4096, while the same write at offset 4096 costs nothing. Asking spaceLimited first spares
  // the size query when no limit is set.
  if (isStoreFile(file) && spaceLimited() && !takeSpace(offset + amount - currentSize(inner))) return SQLITE_FULL;
  // A seal covers one full page at its own offset, so a write of any other size or alignment goes
  // through as it is.
  const bool wholePage = amount == static_cast<int>(kPageSize) && offset % kPageSize == 0;
  if (reinterpret_cast<ChecksumFile*>(file)->kind != FileKind::Database || !wholePage) {
    return inner->pMethods->xWrite(inner, buffer, amount, offset);
  }
  // SQLite hands us its page cache buffer; seal a copy so the cache stays as SQLite left it.
  std::array<unsigned char, kPageSize> page;
  std::memcpy(page.data(), buffer, kPageSize);
  // Page numbers start at 1: offset 0 is page 1 and offset 8192 is page 3. The seal overwrites the
  // last kPageReserveBytes of the copy, so the database must keep them reserved.
  sealPage(page, static_cast<std::uint32_t>(offset / kPageSize + 1));
  return inner->pMethods->xWrite(inner, page.data(), amount, offset);
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size) {
  if (faulty(file, ChecksumVfsFault::IoError)) return SQLITE_IOERR_TRUNCATE;
  if (isStoreFile(file) && callFails(ChecksumVfsCall::Write)) return SQLITE_IOERR_TRUNCATE;
  sqlite3_file* inner = wrappedFile(file);
  // The old size has to be read before the truncate. With no limit, before equals size and nothing
  // is given back; with one, cutting 12288 bytes to 4096 returns 8192.
  const sqlite3_int64 before = isStoreFile(file) && spaceLimited() ? currentSize(inner) : size;
  const int result = inner->pMethods->xTruncate(inner, size);
  if (result == SQLITE_OK) giveSpace(before - size);
  return result;
}

int fileSync(sqlite3_file* file, int flags) {
  // Injected failures return ahead of the counters, so only syncs handed on to the wrapped file
  // are counted.
  if (faulty(file, ChecksumVfsFault::IoError)) return SQLITE_IOERR_FSYNC;
  if (isStoreFile(file) && callFails(ChecksumVfsCall::Sync)) return SQLITE_IOERR_FSYNC;
  switch (reinterpret_cast<ChecksumFile*>(file)->kind) {
    case FileKind::Database:
      ++databaseSyncs;
      ++syncsOnThisThread.database;
      break;
    case FileKind::Wal:
      ++walSyncs;
      ++syncsOnThisThread.wal;
      break;
    case FileKind::Other: break;
  }
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xSync(inner, flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) {
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xFileSize(inner, size);
}

int fileLock(sqlite3_file* file, int level) {
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xLock(inner, level);
}

int fileUnlock(sqlite3_file* file, int level) {
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xUnlock(inner, level);
}

int fileCheckReservedLock(sqlite3_file* file, int* reserved) {
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xCheckReservedLock(inner, reserved);
}

int fileControl(sqlite3_file* file, int op, void* argument) {
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xFileControl(inner, op, argument);
}

int fileSectorSize(sqlite3_file* file) {
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xSectorSize(inner);
}

// SQLite asks the database file whether the device writes in order, and if not, syncs the
// WAL header each time the log starts over, which with our checkpoints is the first write
// after every flush: a sync in the middle of play. Saying yes costs nothing we promise: a
// power cut that keeps frames but loses the header only loses the log, that is the writes
// since the last flush, and the database file itself is still synced by every checkpoint.
// Not said while a store is being created, whose rollback journal does rely on it.
int fileDeviceCharacteristics(sqlite3_file* file) {
  sqlite3_file* inner = wrappedFile(file);
  const int characteristics = inner->pMethods->xDeviceCharacteristics(inner);
  return reinterpret_cast<ChecksumFile*>(file)->existing ? characteristics | SQLITE_IOCAP_SEQUENTIAL : characteristics;
}

int fileShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** memory) {
  auto* own = reinterpret_cast<ChecksumFile*>(file);
  // Regions count from 0 and shmRegions is one past the highest mapped, so with 2 mapped, region 1
  // is free to map again and region 2 needs space.
  const bool grows = extend != 0 && region >= own->shmRegions;
  if (grows && (fault.load() == ChecksumVfsFault::DiskFull || !takeSpace(regionSize))) {
    *memory = nullptr;
    return SQLITE_IOERR_SHMSIZE;
  }
  sqlite3_file* inner = wrappedFile(file);
  const int result = inner->pMethods->xShmMap(inner, region, regionSize, extend, memory);
  // Without extend, a region that does not exist yet gives SQLITE_OK and a null pointer. It must
  // not count as mapped, or the later call that creates it would go uncharged.
  if (result == SQLITE_OK && *memory != nullptr) own->shmRegions = std::max(own->shmRegions, region + 1);
  return result;
}

int fileShmLock(sqlite3_file* file, int offset, int count, int flags) {
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xShmLock(inner, offset, count, flags);
}

void fileShmBarrier(sqlite3_file* file) {
  sqlite3_file* inner = wrappedFile(file);
  inner->pMethods->xShmBarrier(inner);
}

int fileShmUnmap(sqlite3_file* file, int deleteFlag) {
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xShmUnmap(inner, deleteFlag);
}

int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages) {
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xFetch(inner, offset, amount, pages);
}

int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages) {
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xUnfetch(inner, offset, pages);
}

// Version 3 (shared memory for WAL, memory-mapped reads); the wrapped unix VFS has the same.
constexpr sqlite3_io_methods kFileMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

FileKind kindOf(int openFlags) {
  if (openFlags & SQLITE_OPEN_MAIN_DB) return FileKind::Database;
  if (openFlags & SQLITE_OPEN_WAL) return FileKind::Wal;
  return FileKind::Other;
}

// pMethods stays null until the wrapped open succeeds, because SQLite calls xClose on any file
// whose pMethods is set, even after a failed open.
int vfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* own = reinterpret_cast<ChecksumFile*>(file);
  own->base.pMethods = nullptr;
  // This room exists because registerOnce adds the wrapped szOsFile to the size of ChecksumFile.
  own->wrapped = reinterpret_cast<sqlite3_file*>(own + 1);
  own->kind = kindOf(flags);
  // Taken from the flags as SQLite passed them, before the ReadOnly fault below can strip
  // SQLITE_OPEN_CREATE.
  own->existing = own->kind == FileKind::Database && (flags & SQLITE_OPEN_CREATE) == 0;
  own->shmRegions = 0;
  if (own->kind == FileKind::Database && (flags & SQLITE_OPEN_READWRITE) != 0 &&
      fault.load() == ChecksumVfsFault::ReadOnly) {
    // SQLITE_OPEN_CREATE has to go along with READWRITE, as SQLite only allows it in that
    // combination.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int result = wrappedVfs(vfs)->xOpen(wrappedVfs(vfs), name, own->wrapped, flags, outFlags);
  if (result != SQLITE_OK) {
    // SQLite will not close a file whose open failed, so the wrapped one is closed here.
    if (own->wrapped->pMethods != nullptr) own->wrapped->pMethods->xClose(own->wrapped);
    return result;
  }
  own->base.pMethods = &kFileMethods;
  return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
  // Only the database and its WAL draw on the pretend disk; a rollback journal does not.
  const bool counted = spaceLimited() && !std::string_view(name).ends_with("-journal");
  std::error_code error;
  // Measured before the delete, when the file is still there. If that fails, error is set and the
  // size, then a huge error value, is never given back.
  const std::uintmax_t size = counted ? std::filesystem::file_size(name, error) : 0;
  const int result = wrappedVfs(vfs)->xDelete(wrappedVfs(vfs), name, syncDirectory);
  if (result == SQLITE_OK && !error) giveSpace(static_cast<std::int64_t>(size));
  return result;
}

int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
  return wrappedVfs(vfs)->xAccess(wrappedVfs(vfs), name, flags, result);
}

int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return wrappedVfs(vfs)->xFullPathname(wrappedVfs(vfs), name, size, out);
}

void* vfsDlOpen(sqlite3_vfs* vfs, const char* name) { return wrappedVfs(vfs)->xDlOpen(wrappedVfs(vfs), name); }

void vfsDlError(sqlite3_vfs* vfs, int size, char* message) {
  wrappedVfs(vfs)->xDlError(wrappedVfs(vfs), size, message);
}

void (*vfsDlSym(sqlite3_vfs* vfs, void* library, const char* symbol))() {
  return wrappedVfs(vfs)->xDlSym(wrappedVfs(vfs), library, symbol);
}

void vfsDlClose(sqlite3_vfs* vfs, void* library) { wrappedVfs(vfs)->xDlClose(wrappedVfs(vfs), library); }

int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
  return wrappedVfs(vfs)->xRandomness(wrappedVfs(vfs), size, out);
}

int vfsSleep(sqlite3_vfs* vfs, int microseconds) { return wrappedVfs(vfs)->xSleep(wrappedVfs(vfs), microseconds); }

int vfsCurrentTime(sqlite3_vfs* vfs, double* julianDay) {
  return wrappedVfs(vfs)->xCurrentTime(wrappedVfs(vfs), julianDay);
}

int vfsGetLastError(sqlite3_vfs* vfs, int size, char* message) {
  return wrappedVfs(vfs)->xGetLastError(wrappedVfs(vfs), size, message);
}

int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* milliseconds) {
  return wrappedVfs(vfs)->xCurrentTimeInt64(wrappedVfs(vfs), milliseconds);
}

// The struct declares version 2, which ends at xCurrentTimeInt64; the three null entries after it
// are the system-call hooks of version 3. It cannot be const, since SQLite links registered VFSes
// through its pNext field.
bool registerOnce() {
  sqlite3_vfs* wrapped = sqlite3_vfs_find(nullptr);
  if (wrapped == nullptr) return false;
  // Lives for the whole process: SQLite keeps the pointer once registered.
  static sqlite3_vfs vfs = {
      2,
      static_cast<int>(sizeof(ChecksumFile)) + wrapped->szOsFile,
      wrapped->mxPathname,
      nullptr,
      kChecksumVfsName,
      wrapped,
      vfsOpen,
      vfsDelete,
      vfsAccess,
      vfsFullPathname,
      vfsDlOpen,
      vfsDlError,
      vfsDlSym,
      vfsDlClose,
      vfsRandomness,
      vfsSleep,
      vfsCurrentTime,
      vfsGetLastError,
      vfsCurrentTimeInt64,
      nullptr,
      nullptr,
      nullptr,
  };
  return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
}

}  // namespace

bool registerChecksumVfs() {
  // The static runs registerOnce a single time even when threads race here, and a failure is
  // remembered too: later calls return false without trying again.
  static const bool registered = registerOnce();
  return registered;
}

ChecksumVfsSyncCounts checksumVfsSyncCounts() { return {databaseSyncs.load(), walSyncs.load()}; }

ChecksumVfsSyncCounts checksumVfsSyncCountsOnThisThread() { return syncsOnThisThread; }

// Files already open meet IoError and DiskFull at their next call, but ReadOnly only affects
// databases opened after it is set.
void setChecksumVfsFault(ChecksumVfsFault kind) { fault.store(kind); }

// Replaces the budget rather than adding to it; bytes already in the files are not charged.
void setChecksumVfsFreeBytes(std::optional<std::int64_t> bytes) {
  const std::lock_guard lock(spaceMutex);
  freeBytes = bytes;
}

void failChecksumVfsCall(ChecksumVfsCall call, std::uint64_t nth, bool persistent) {
  // Both kinds are disarmed first, so at most one is armed at a time and checksumVfsCallFailed
  // speaks only of the latest setting.
  for (CallFault& armed : callFaults) {
    armed.countdown.store(0);
    armed.failed.store(false);
  }
  CallFault& armed = callFaults[static_cast<std::size_t>(call)];
  armed.persistent.store(persistent);
  // Stored last because a nonzero countdown is what arms the fault; by then persistent already has
  // its new value.
  armed.countdown.store(nth);
}

bool checksumVfsCallFailed() {
  return std::any_of(callFaults.begin(), callFaults.end(), [](const CallFault& armed) { return armed.failed.load(); });
}

}  // namespace engine
