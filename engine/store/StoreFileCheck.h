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
// walPending: a WAL with frames sits next to the file. A checkpoint interrupted by a
// crash may then have grown the file only part way; the WAL replay completes it and
// the integrity check after opening covers the result.
[[nodiscard]] std::optional<std::string> findImageDamage(std::span<const unsigned char> image, bool walPending);

// Damage in a WAL that SQLite would pass over in silence: it replays frames up to the
// first one that fails its checksum and drops the rest, which is right for a write that a
// crash cut short at the end of the log but loses committed writes when a frame in the
// middle has rotted. So a failing frame (or header) counts as damage when a later frame
// of the same log still chains on from it up to a commit. A damaged last transaction
// looks exactly like a cut-short write and is dropped like one: it was not flushed yet.
[[nodiscard]] std::optional<std::string> findWalDamage(std::span<const unsigned char> wal);

// findImageDamage and findWalDamage on the file and its "-wal" sidecar as they are on
// disk. A file that cannot be read counts as damaged.
[[nodiscard]] std::optional<std::string> findFileDamage(const std::filesystem::path& file);

}  // namespace engine
