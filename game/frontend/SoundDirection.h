#pragma once

#include <string_view>

#include "engine/audio/SoundPlacement.h"
#include "engine/core/Math.h"

namespace game {

// Where a sound is as a caption says it, relative to the way the listener faces, on the
// ground plane: one of eight sectors of 45 degrees, as the string id of its words
// ("directionAhead", "directionAheadLeft", "directionLeft", "directionBehindLeft",
// "directionBehind", "directionBehindRight", "directionRight", "directionAheadRight").
// A sound straight above or at the listener is "directionNear".
[[nodiscard]] std::string_view soundDirection(const engine::ListenerPose& ears, engine::Vec3 source);

// Whether the sound is in the half-space behind the listener's face, past the sides by the
// given margin in degrees (0: anything behind the shoulders).
[[nodiscard]] bool isBehind(const engine::ListenerPose& ears, engine::Vec3 source, float marginDegrees);

}  // namespace game
