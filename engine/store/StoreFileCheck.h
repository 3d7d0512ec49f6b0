#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

// What a store file must look like before SQLite gets to see it: a non-zero whole number
// of kPageSize pages, the SQLite header with our page size, reserve and WAL mode, every page sealed
// by ChecksumVfs, and (unless a WAL may still hold part of the database) the page count
// in the header equal to the file size. Returns why the file cannot be trusted, or
// nothing when it passes.
//
// An empty file counts as damaged. The store never leaves one behind itself (a new store
// is built under another name and renamed into place whole), so a 0-byte file means the
// file system lost what the store had written, and the player is told their settings are
// gone rather than silently handed the defaults.
//
// wal: the WAL beside the file, as found. SQLite reads the pages its committed frames hold
// from the WAL, not from the file, and copies them into the file before it empties the
// WAL; a checkpoint a crash cut short may have left such a page in the file half-copied
// or not copied at all, and the page count in the header behind. Those pages, and pages
// past the end of the database as its last commit in the WAL left it, are not checked;
// the WAL replay completes them and the integrity check after opening covers the result.
[[nodiscard]] std::optional<std::string> findImageDamage(std::span<const unsigned char> image,
                                                         std::span<const unsigned char> wal = {});

// Damage in a WAL that SQLite would pass over in silence: it replays frames up to the
// first one that fails its checksum and drops the rest, which is right for a write that a
// crash cut short at the end of the log but loses committed writes when a frame in the
// middle has rotted. So a failing frame (or header) counts as damage when later frames
// of the same log still chain on up to a commit, from it or from any frame behind it
// (damage that spans several frames). A damaged last transaction
// looks exactly like a cut-short write and is dropped like one: it was not flushed yet.
[[nodiscard]] std::optional<std::string> findWalDamage(std::span<const unsigned char> wal);

// findImageDamage and findWalDamage on the file and its "-wal" sidecar as they are on
// disk. A file that cannot be read counts as damaged.
[[nodiscard]] std::optional<std::string> findFileDamage(const std::filesystem::path& file);

}  // namespace engine
