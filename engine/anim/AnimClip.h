#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A value of a part at a moment of a clip.
struct Keyframe {
  float time = 0.0f;
  Vec3 value{0.0f};
};

// How one part of a character moves in a clip: offsets from its rest pose (the local
// transform it has in the scene), so one clip fits characters of other sizes. Positions
// add to the rest position; rotations are Euler degrees turned after the rest rotation.
struct AnimTrack {
  std::string part;  // the child's name (or a path of names) under the animated object
  std::vector<Keyframe> position;
  std::vector<Keyframe> rotation;
};

// A named, keyframed movement of a part-assembled character; values between keys are
// interpolated linearly. A looping clip wraps round; one that does not holds its last pose.
struct AnimClip {
  std::string name;
  float length = 1.0f;
  bool loop = true;
  std::vector<AnimTrack> tracks;

  // The clip's own time for time seconds since it started.
  [[nodiscard]] float localTime(double time) const;
  // A track's keys at the clip's own time (zero without keys).
  [[nodiscard]] static Vec3 sample(const std::vector<Keyframe>& keys, float time);
};

}  // namespace engine
