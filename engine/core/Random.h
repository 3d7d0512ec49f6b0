#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Every random draw of the game comes from the world's Random, seeded once, so a
// headless run with the same seed repeats exactly. The ranges are computed here, not by
// the standard distributions, so a seed gives the same draws with any standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
  void seed(std::uint64_t seed) { engine_.seed(seed); }
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  [[nodiscard]] int range(int minInclusive, int maxExclusive);
  // Uniform float in [min, max).
  [[nodiscard]] float range(float min, float max);
  // Uniform float in [0, 1).
  [[nodiscard]] float value();

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
