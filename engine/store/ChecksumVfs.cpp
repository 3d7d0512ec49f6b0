#include "engine/store/ChecksumVfs.h"

#include <array>
#include <atomic>
#include <cstring>

#include <sqlite3.h>

#include "engine/store/PageChecksum.h"

namespace engine {

namespace {

enum class FileKind { Database, Wal, Other };

// SQLite allocates szOsFile bytes per open file: this header, then the wrapped VFS's own
// file object right behind it.
struct ChecksumFile {
  sqlite3_file base;
  sqlite3_file* wrapped;
  FileKind kind;
  // A database file opened to use, not to create; see fileDeviceCharacteristics.
  bool existing;
};

std::atomic<ChecksumVfsFault> fault{ChecksumVfsFault::None};
std::atomic<std::uint64_t> databaseSyncs{0};
std::atomic<std::uint64_t> walSyncs{0};

sqlite3_vfs* wrappedVfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

sqlite3_file* wrappedFile(sqlite3_file* file) { return reinterpret_cast<ChecksumFile*>(file)->wrapped; }

bool faulty(sqlite3_file* file, ChecksumVfsFault kind) {
  return reinterpret_cast<ChecksumFile*>(file)->kind != FileKind::Other && fault.load() == kind;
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
  if (faulty(file, ChecksumVfsFault::IoError)) return SQLITE_IOERR_WRITE;
  if (faulty(file, ChecksumVfsFault::DiskFull)) return SQLITE_FULL;
  sqlite3_file* inner = wrappedFile(file);
  const bool wholePage = amount == static_cast<int>(kPageSize) && offset % kPageSize == 0;
  if (reinterpret_cast<ChecksumFile*>(file)->kind != FileKind::Database || !wholePage) {
    return inner->pMethods->xWrite(inner, buffer, amount, offset);
  }
  // SQLite hands us its page cache buffer; seal a copy so the cache stays as SQLite left it.
  std::array<unsigned char, kPageSize> page;
  std::memcpy(page.data(), buffer, kPageSize);
  sealPage(page, static_cast<std::uint32_t>(offset / kPageSize + 1));
  return inner->pMethods->xWrite(inner, page.data(), amount, offset);
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size) {
  if (faulty(file, ChecksumVfsFault::IoError)) return SQLITE_IOERR_TRUNCATE;
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xTruncate(inner, size);
}

int fileSync(sqlite3_file* file, int flags) {
  if (faulty(file, ChecksumVfsFault::IoError)) return SQLITE_IOERR_FSYNC;
  switch (reinterpret_cast<ChecksumFile*>(file)->kind) {
    case FileKind::Database: ++databaseSyncs; break;
    case FileKind::Wal: ++walSyncs; break;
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
  sqlite3_file* inner = wrappedFile(file);
  return inner->pMethods->xShmMap(inner, region, regionSize, extend, memory);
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

int vfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* own = reinterpret_cast<ChecksumFile*>(file);
  own->base.pMethods = nullptr;
  own->wrapped = reinterpret_cast<sqlite3_file*>(own + 1);
  own->kind = kindOf(flags);
  own->existing = own->kind == FileKind::Database && (flags & SQLITE_OPEN_CREATE) == 0;
  if (own->kind == FileKind::Database && (flags & SQLITE_OPEN_READWRITE) != 0 &&
      fault.load() == ChecksumVfsFault::ReadOnly) {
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
  return wrappedVfs(vfs)->xDelete(wrappedVfs(vfs), name, syncDirectory);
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
  static const bool registered = registerOnce();
  return registered;
}

ChecksumVfsSyncCounts checksumVfsSyncCounts() { return {databaseSyncs.load(), walSyncs.load()}; }

void setChecksumVfsFault(ChecksumVfsFault kind) { fault.store(kind); }

}  // namespace engine
