#include "engine/store/StoreFileCheck.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/store/PageChecksum.h"

namespace engine {

namespace {

// Offsets into the 100-byte SQLite database header.
constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
constexpr std::size_t kPageSizeOffset = 16;
constexpr std::size_t kReserveOffset = 20;
constexpr std::size_t kPageCountOffset = 28;

// A WAL header alone is 32 bytes; anything longer may carry frames.
constexpr std::uintmax_t kWalHeaderBytes = 32;

std::uint32_t readBigEndian(std::span<const unsigned char> bytes, std::size_t offset, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes[offset + i];
  return value;
}

}  // namespace

std::optional<std::string> findImageDamage(std::span<const unsigned char> image, bool walPending) {
  if (image.empty()) return "the file is empty";
  if (image.size() % kPageSize != 0) {
    return "its size of " + std::to_string(image.size()) + " bytes is not a whole number of pages";
  }
  if (std::memcmp(image.data(), kMagic, sizeof kMagic) != 0) return "the database header is missing";
  const std::uint32_t pageSize = readBigEndian(image, kPageSizeOffset, 2);
  if (pageSize != kPageSize) return "its page size is " + std::to_string(pageSize);
  if (image[kReserveOffset] != kPageReserveBytes) return "its pages carry no checksums";
  const std::size_t pages = image.size() / kPageSize;
  const std::uint32_t headerPages = readBigEndian(image, kPageCountOffset, 4);
  if (!walPending && headerPages != pages) {
    return "its header counts " + std::to_string(headerPages) + " pages but it holds " + std::to_string(pages);
  }
  for (std::size_t index = 0; index < pages; ++index) {
    const std::span<const unsigned char, kPageSize> page(image.data() + index * kPageSize, kPageSize);
    if (!isPageSealed(page, static_cast<std::uint32_t>(index + 1))) {
      return "page " + std::to_string(index + 1) + " fails its checksum";
    }
  }
  return std::nullopt;
}

std::optional<std::string> findFileDamage(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "it cannot be read";
  const std::vector<unsigned char> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return "it cannot be read";
  std::error_code error;
  std::filesystem::path wal = file;
  wal += "-wal";
  const std::uintmax_t walSize = std::filesystem::file_size(wal, error);
  return findImageDamage(image, !error && walSize > kWalHeaderBytes);
}

}  // namespace engine
