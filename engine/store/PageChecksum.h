#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// Layout of every page of a settings store file. The page size is fixed so a file can be
// checked page by page without trusting its header; the last kPageReserveBytes of each
// page are left unused by SQLite and hold that page's checksum.
inline constexpr std::size_t kPageSize = 4096;
inline constexpr std::size_t kPageReserveBytes = 8;
inline constexpr std::size_t kPageUsableBytes = kPageSize - kPageReserveBytes;

// 64-bit FNV-1a over the page number and the usable bytes of the page. Mixing in the page
// number (1-based, as SQLite counts) makes a page that landed at the wrong offset fail too.
// FNV-1a changes its result for any change of a single byte, which is the damage a torn
// or rotten file shows most often.
[[nodiscard]] std::uint64_t pageChecksum(std::span<const unsigned char, kPageSize> page,
                                         std::uint32_t pageNumber);

// Stores the checksum of the page in its last kPageReserveBytes, little-endian.
void sealPage(std::span<unsigned char, kPageSize> page, std::uint32_t pageNumber);

// Whether the checksum stored in the page matches its content.
[[nodiscard]] bool isPageSealed(std::span<const unsigned char, kPageSize> page,
                                std::uint32_t pageNumber);

}  // namespace engine
