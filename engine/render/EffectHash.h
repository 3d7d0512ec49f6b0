#pragma once

#include <cstdint>

namespace engine {

// A repeatable 0..1 draw from a number and a salt: the particle effects place each of their
// pieces by its number, so they need no state and a run repeats exactly.
[[nodiscard]] inline float effectHash(std::uint32_t index, std::uint32_t salt) {
  std::uint32_t h = index * 2654435761u ^ (salt + 0x9e3779b9u) * 2246822519u;
  h = (h ^ (h >> 15)) * 2246822519u;
  h = (h ^ (h >> 13)) * 3266489917u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

}  // namespace engine
