#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

// What a store file must look like before SQLite gets to see it: a non-zero whole number
// of kPageSize pages, the SQLite header with our page size and reserve, every page sealed
// by ChecksumVfs, and (unless a WAL may still hold part of the database) the page count
// in the header equal to the file size. Returns why the file cannot be trusted, or
// nothing when it passes.
//
// walPending: a WAL with frames sits next to the file. A checkpoint interrupted by a
// crash may then have grown the file only part way; the WAL replay completes it and
// the quick_check after opening covers the result.
[[nodiscard]] std::optional<std::string> findImageDamage(std::span<const unsigned char> image, bool walPending);

// findImageDamage on the file as it is on disk, looking at its "-wal" sidecar for
// walPending. A file that cannot be read counts as damaged.
[[nodiscard]] std::optional<std::string> findFileDamage(const std::filesystem::path& file);

}  // namespace engine
