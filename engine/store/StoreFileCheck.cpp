#include "engine/store/StoreFileCheck.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "engine/store/PageChecksum.h"

namespace engine {

namespace {

// Offsets into the 100-byte SQLite database header.
constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
constexpr std::size_t kPageSizeOffset = 16;
constexpr std::size_t kWriteVersionOffset = 18;  // 2 for WAL, and so is the read version after it
constexpr std::size_t kReserveOffset = 20;
constexpr std::size_t kPageCountOffset = 28;

// The WAL layout: a 32-byte header, then frames of a 24-byte header and one page each.
constexpr std::size_t kWalHeaderBytes = 32;
constexpr std::size_t kWalFrameHeaderBytes = 24;
constexpr std::size_t kWalFrameBytes = kWalFrameHeaderBytes + kPageSize;
constexpr std::uint32_t kWalMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kWalMagicBigEndian = 0x377f0683;
constexpr std::uint32_t kWalVersion = 3007000;

using WalChecksum = std::array<std::uint32_t, 2>;

std::uint32_t readBigEndian(std::span<const unsigned char> bytes, std::size_t offset, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes[offset + i];
  return value;
}

std::uint32_t readWord(std::span<const unsigned char> bytes, std::size_t offset, bool bigEndian) {
  if (bigEndian) return readBigEndian(bytes, offset, 4);
  return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
         std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

// SQLite's WAL checksum: two running sums over pairs of 32-bit words, read in the byte
// order the WAL's magic number names.
WalChecksum walChecksum(std::span<const unsigned char> bytes, bool bigEndian, WalChecksum sums) {
  for (std::size_t offset = 0; offset + 8 <= bytes.size(); offset += 8) {
    sums[0] += readWord(bytes, offset, bigEndian) + sums[1];
    sums[1] += readWord(bytes, offset + 4, bigEndian) + sums[0];
  }
  return sums;
}

WalChecksum storedChecksum(std::span<const unsigned char> bytes, std::size_t offset) {
  return {readBigEndian(bytes, offset, 4), readBigEndian(bytes, offset + 4, 4)};
}

// One frame of a WAL laid out with our page size.
struct WalFrame {
  std::span<const unsigned char> bytes;

  [[nodiscard]] std::uint32_t pageNumber() const { return readBigEndian(bytes, 0, 4); }
  [[nodiscard]] bool isCommit() const { return readBigEndian(bytes, 4, 4) != 0; }
  [[nodiscard]] std::span<const unsigned char> salts() const { return bytes.subspan(8, 8); }
  [[nodiscard]] WalChecksum stored() const { return storedChecksum(bytes, 16); }
  // The checksum covers the page number, the commit size and the page, chained on from the
  // frame before.
  [[nodiscard]] WalChecksum computed(bool bigEndian, WalChecksum previous) const {
    const WalChecksum header = walChecksum(bytes.first(8), bigEndian, previous);
    return walChecksum(bytes.subspan(kWalFrameHeaderBytes), bigEndian, header);
  }
};

WalFrame frameAt(std::span<const unsigned char> wal, std::size_t index) {
  return {wal.subspan(kWalHeaderBytes + index * kWalFrameBytes, kWalFrameBytes)};
}

// Whether the frames from first on chain from the checksum seed up to a commit, as they
// do when a damaged frame sits in front of them.
bool commitChainsOn(std::span<const unsigned char> wal, std::size_t first, std::size_t frames,
                    std::span<const unsigned char> salts, bool bigEndian, WalChecksum seed) {
  for (std::size_t index = first; index < frames; ++index) {
    const WalFrame frame = frameAt(wal, index);
    if (std::memcmp(frame.salts().data(), salts.data(), salts.size()) != 0 || frame.pageNumber() == 0) return false;
    seed = frame.computed(bigEndian, seed);
    if (seed != frame.stored()) return false;
    if (frame.isCommit()) return true;
  }
  return false;
}

// Whether a commit chains on from any frame from first on, each frame's stored checksum
// seeding the next. Damage spanning several frames ends where a frame's stored checksum
// is whole again: the frames behind it still chain on from it.
bool laterCommitChainsOn(std::span<const unsigned char> wal, std::size_t first, std::size_t frames,
                         std::span<const unsigned char> salts, bool bigEndian) {
  for (std::size_t index = first; index + 1 < frames; ++index) {
    if (commitChainsOn(wal, index + 1, frames, salts, bigEndian, frameAt(wal, index).stored())) return true;
  }
  return false;
}

// Whether two commits of this log stand at or behind the first frame that fails: then a
// whole transaction lies behind the damage, not just a write a crash cut short, even when
// the damage hit the very checksums the frames behind it would chain on from. Only this
// log's frames carry its salts, and only a finished transaction writes a commit frame.
bool commitFollowsCommit(std::span<const unsigned char> wal, std::size_t first, std::size_t frames,
                         std::span<const unsigned char> salts) {
  int commits = 0;
  for (std::size_t index = first; index < frames; ++index) {
    const WalFrame frame = frameAt(wal, index);
    const bool ours = std::memcmp(frame.salts().data(), salts.data(), salts.size()) == 0 && frame.pageNumber() != 0;
    if (ours && frame.isCommit() && ++commits == 2) return true;
  }
  return false;
}

// The pages SQLite takes from the WAL instead of the file: those of every frame up to the
// last commit that chains on from a sound header, and the database size that commit set.
struct WalCover {
  std::set<std::uint32_t> pages;
  std::uint32_t databasePages = 0;
  bool committed = false;
};

WalCover walCover(std::span<const unsigned char> wal) {
  WalCover cover;
  if (wal.size() < kWalHeaderBytes + kWalFrameBytes) return cover;
  const std::uint32_t magic = readBigEndian(wal, 0, 4);
  if (magic != kWalMagicLittleEndian && magic != kWalMagicBigEndian) return cover;
  const bool bigEndian = (magic & 1) != 0;
  const WalChecksum stored = storedChecksum(wal, 24);
  if (readBigEndian(wal, 4, 4) != kWalVersion || readBigEndian(wal, 8, 4) != kPageSize ||
      walChecksum(wal.first(24), bigEndian, {0, 0}) != stored) {
    return cover;
  }
  const std::span<const unsigned char> salts = wal.subspan(16, 8);
  const std::size_t frames = (wal.size() - kWalHeaderBytes) / kWalFrameBytes;
  std::set<std::uint32_t> pending;
  WalChecksum running = stored;
  for (std::size_t index = 0; index < frames; ++index) {
    const WalFrame frame = frameAt(wal, index);
    running = frame.computed(bigEndian, running);
    if (std::memcmp(frame.salts().data(), salts.data(), salts.size()) != 0 || frame.pageNumber() == 0 ||
        running != frame.stored()) {
      break;
    }
    pending.insert(frame.pageNumber());
    if (frame.isCommit()) {
      cover.pages.merge(pending);
      pending.clear();
      cover.databasePages = readBigEndian(frame.bytes, 4, 4);
      cover.committed = true;
    }
  }
  return cover;
}

}  // namespace

std::optional<std::string> findImageDamage(std::span<const unsigned char> image, std::span<const unsigned char> wal) {
  const bool walPending = wal.size() > kWalHeaderBytes;
  if (image.empty()) return "the file is empty";
  if (image.size() % kPageSize != 0) {
    return "its size of " + std::to_string(image.size()) + " bytes is not a whole number of pages";
  }
  if (std::memcmp(image.data(), kMagic, sizeof kMagic) != 0) return "the database header is missing";
  const std::uint32_t pageSize = readBigEndian(image, kPageSizeOffset, 2);
  if (pageSize != kPageSize) return "its page size is " + std::to_string(pageSize);
  if (image[kReserveOffset] != kPageReserveBytes) return "its pages carry no checksums";
  // Every store is switched to WAL before it is first used; SQLite would switch any
  // other file over, writing to it before it could be moved aside as found.
  if (image[kWriteVersionOffset] != 2 || image[kWriteVersionOffset + 1] != 2) return "it is not kept with a WAL";
  const std::size_t pages = image.size() / kPageSize;
  const std::uint32_t headerPages = readBigEndian(image, kPageCountOffset, 4);
  if (!walPending && headerPages != pages) {
    return "its header counts " + std::to_string(headerPages) + " pages but it holds " + std::to_string(pages);
  }
  const WalCover cover = walCover(wal);
  for (std::size_t index = 0; index < pages; ++index) {
    const auto pageNumber = static_cast<std::uint32_t>(index + 1);
    if (cover.committed && (pageNumber > cover.databasePages || cover.pages.contains(pageNumber))) continue;
    const std::span<const unsigned char, kPageSize> page(image.data() + index * kPageSize, kPageSize);
    if (!isPageSealed(page, pageNumber)) return "page " + std::to_string(pageNumber) + " fails its checksum";
  }
  return std::nullopt;
}

std::optional<std::string> findWalDamage(std::span<const unsigned char> wal) {
  if (wal.size() < kWalHeaderBytes + kWalFrameBytes) return std::nullopt;
  // A frame cut off by the end of the file is a write a crash interrupted; SQLite ignores it.
  const std::size_t frames = (wal.size() - kWalHeaderBytes) / kWalFrameBytes;
  const std::uint32_t magic = readBigEndian(wal, 0, 4);
  const bool magicKnown = magic == kWalMagicLittleEndian || magic == kWalMagicBigEndian;
  const WalChecksum stored = storedChecksum(wal, 24);
  const std::span<const unsigned char> headerSalts = wal.subspan(16, 8);

  const auto headerSum = [&](bool bigEndian) { return walChecksum(wal.first(24), bigEndian, {0, 0}); };
  const bool headerSound = magicKnown && readBigEndian(wal, 4, 4) == kWalVersion &&
                           readBigEndian(wal, 8, 4) == kPageSize && headerSum((magic & 1) != 0) == stored;
  if (!headerSound) {
    // SQLite then ignores the whole log. It held real commits if its first frames chain on
    // from the header's checksum as stored or as its bytes give it. Both byte orders are
    // tried: a hit on the magic number's last bit turns one order's magic into the other's.
    const WalFrame first = frameAt(wal, 0);
    for (const bool bigEndian : {false, true}) {
      for (const WalChecksum& seed : {stored, headerSum(bigEndian)}) {
        if (commitChainsOn(wal, 0, frames, first.salts(), bigEndian, seed)) return "the header of its WAL is damaged";
      }
    }
    return std::nullopt;
  }

  const bool bigEndian = (magic & 1) != 0;
  WalChecksum running = stored;
  for (std::size_t index = 0; index < frames; ++index) {
    const WalFrame frame = frameAt(wal, index);
    const WalChecksum computed = frame.computed(bigEndian, running);
    const bool sound = std::memcmp(frame.salts().data(), headerSalts.data(), headerSalts.size()) == 0 &&
                       frame.pageNumber() != 0 && computed == frame.stored();
    if (sound) {
      running = computed;
      continue;
    }
    // The log ends here for SQLite. The frames behind it chain on from this frame's true
    // checksum: the stored one when its content is hit, the computed one when the stored
    // checksum itself is.
    const std::string damage = "frame " + std::to_string(index + 1) + " of its WAL fails its checksum";
    for (const WalChecksum& seed : {frame.stored(), computed}) {
      if (commitChainsOn(wal, index + 1, frames, headerSalts, bigEndian, seed)) return damage;
    }
    if (laterCommitChainsOn(wal, index + 1, frames, headerSalts, bigEndian)) return damage;
    if (commitFollowsCommit(wal, index, frames, headerSalts)) return damage;
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> findFileDamage(const std::filesystem::path& file) {
  const auto read = [](const std::filesystem::path& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
  };
  std::vector<unsigned char> image;
  if (!read(file, image)) return "it cannot be read";
  std::filesystem::path walFile = file;
  walFile += "-wal";
  std::vector<unsigned char> wal;
  std::error_code error;
  if (std::filesystem::exists(walFile, error) && !read(walFile, wal)) return "its WAL cannot be read";
  if (std::optional<std::string> damage = findWalDamage(wal)) return damage;
  return findImageDamage(image, wal);
}

}  // namespace engine
