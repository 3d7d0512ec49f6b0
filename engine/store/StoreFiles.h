#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// A store is a file plus the sidecars SQLite keeps next to it ("-wal", "-shm", and
// "-journal" while a new store is set up). These helpers always treat them as one set:
// a WAL left behind without its database would be replayed into whatever database
// next takes that name.

// Renames the set to "<file>.corrupt-<unix time>" (with "-2", "-3", ... if taken), each
// sidecar keeping its suffix so the moved set can still be opened and inspected as a
// whole. Returns the new name of the file, or nothing if the file itself stayed put;
// a sidecar that cannot be renamed is deleted.
[[nodiscard]] std::optional<std::filesystem::path> moveStoreAside(const std::filesystem::path& file);

// Deletes the sidecars of the file, whichever exist.
void removeStoreSidecars(const std::filesystem::path& file);

// Deletes the file and its sidecars, whichever exist.
void removeStoreFiles(const std::filesystem::path& file);

// Makes renames and creations in the folder survive a power cut.
void syncFolder(const std::filesystem::path& folder);

}  // namespace engine
