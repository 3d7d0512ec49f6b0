/*
 * Computes a page's checksum and writes or compares it in the page's tail; sealing and checking
 * share pageChecksum, so they cannot drift apart.
 */
#include "engine/store/PageChecksum.h"

namespace engine {

namespace {

constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

std::uint64_t fnvMix(std::uint64_t hash, unsigned char byte) { return (hash ^ byte) * kFnvPrime; }

}  // namespace

std::uint64_t pageChecksum(std::span<const unsigned char, kPageSize> page, std::uint32_t pageNumber) {
  std::uint64_t hash = kFnvOffsetBasis;
  // Feeds the number in lowest byte first by shifting, so the result does not depend on the
  // machine's byte order.
  for (int shift = 0; shift < 32; shift += 8) {
    hash = fnvMix(hash, static_cast<unsigned char>(pageNumber >> shift));
  }
  // Stops before the reserved tail, so storing the checksum there does not change it.
  for (std::size_t i = 0; i < kPageUsableBytes; ++i) hash = fnvMix(hash, page[i]);
  return hash;
}

void sealPage(std::span<unsigned char, kPageSize> page, std::uint32_t pageNumber) {
  const std::uint64_t checksum = pageChecksum(page, pageNumber);
  for (std::size_t i = 0; i < kPageReserveBytes; ++i) {
    page[kPageUsableBytes + i] = static_cast<unsigned char>(checksum >> (8 * i));
  }
}

bool isPageSealed(std::span<const unsigned char, kPageSize> page, std::uint32_t pageNumber) {
  std::uint64_t stored = 0;
  for (std::size_t i = 0; i < kPageReserveBytes; ++i) {
    stored |= std::uint64_t{page[kPageUsableBytes + i]} << (8 * i);
  }
  return stored == pageChecksum(page, pageNumber);
}

}  // namespace engine
