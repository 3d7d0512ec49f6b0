#pragma once

#include "engine/audio/Mixer.h"
#include "engine/core/Math.h"

namespace engine {

// Where the listener's ears are: a position and the way its head faces (unit vectors).
struct ListenerPose {
  Vec3 position{0.0f};
  Vec3 forward = kForward;
  Vec3 right = kRight;
};

// How far a sound carries, in metres: full loudness up to minDistance, then falling as
// minDistance / distance (6 dB for each doubling), faded out over the last quarter before
// maxDistance, silent beyond it.
struct SoundRange {
  float minDistance = 1.0f;
  float maxDistance = 30.0f;
};

// How a sound at a point in the world reaches the listener:
//   distance   the range's falloff above;
//   side       the ear facing the sound hears all of it, the other less the more the sound
//              is to the side (a quarter of it at 90 degrees), and duller (low-passed down
//              to 2.5 kHz at 90 degrees), as a head shades it;
//   behind     a sound behind is up to a third quieter and a little dull, so front and back
//              can be told apart with headphones;
//   occlusion  0 (clear line) to 1 (a wall between): up to 55 % quieter and low-passed
//              down to 600 Hz, the muffled sound of the room next door.
// A sound at the listener's own position is centred. Pure: the table tests pin it.
[[nodiscard]] VoicePlacement placeSound(const ListenerPose& ears, Vec3 source, SoundRange range, float occlusion);

// The loudness the range gives at that distance (0..1).
[[nodiscard]] float distanceGain(SoundRange range, float distance);

}  // namespace engine
