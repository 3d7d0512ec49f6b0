#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

// One bit per object layer (bit n is layer n).
using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// What a ray cast looks at unless told otherwise: every layer but the one ray casts ignore.
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(LayerMask{1} << layers::kIgnoreRaycast);

[[nodiscard]] constexpr LayerMask layerBit(int layer) { return LayerMask{1} << layer; }

}  // namespace engine
