/*
 * Poses a character's parts from one clip, or from two during a fade. play only records what to
 * play; advance moves the clocks, samples each clip into arrays indexed like parts_, then blends
 * them and writes the local transforms. Each pose is built from the stored rest transform, so
 * nothing accumulates from frame to frame.
 */
#include "engine/anim/PosePlayer.h"

#include <algorithm>
#include <deque>

#include "engine/core/Object.h"

namespace engine {

namespace {

// Searches level by level, so the match nearest the root wins; the root itself is not considered.
Object* findPart(Object& root, const std::string& name) {
  if (name.find('/') != std::string::npos) return root.findPath(name);
  std::deque<Object*> queue(root.children().begin(), root.children().end());
  while (!queue.empty()) {
    Object* at = queue.front();
    queue.pop_front();
    if (at->name() == name) return at;
    queue.insert(queue.end(), at->children().begin(), at->children().end());
  }
  return nullptr;
}

}  // namespace

// Playing the current clip again restarts it from time 0. When fading, the outgoing clip keeps its
// time and speed.
bool PosePlayer::play(const std::string& clip, float fade, float speed) {
  if (controller_ == nullptr || controller_->clip(clip) == nullptr) return false;
  if (isPlaying() && fade > 0.0f) {
    previous_ = current_;
    fade_ = fade;
    faded_ = 0.0f;
  } else {
    previous_ = Playing{};
    fade_ = 0.0f;
  }
  current_ = Playing{clip, 0.0, speed};
  return true;
}

// Time is already scaled by speed: a clip of length 1.0 at speed 2 finishes after 0.5 seconds.
bool PosePlayer::finished() const {
  if (controller_ == nullptr || !isPlaying()) return false;
  const AnimClip* clip = controller_->clip(current_.clip);
  return clip != nullptr && !clip->loop && current_.time >= clip->length;
}

// A name is searched for once; a miss is stored too, with no object, so it is not searched for
// every frame. The returned pointer holds only until the next new part, as parts_ may reallocate.
PosePlayer::Part* PosePlayer::part(Object& root, const std::string& name) {
  for (Part& known : parts_) {
    if (known.name == name) return known.object ? &known : nullptr;
  }
  Object* found = findPart(root, name);
  Part made{name, found, found ? found->transform().localPosition() : Vec3{0.0f},
            found ? found->transform().localRotation() : Quat{1.0f, 0.0f, 0.0f, 0.0f}};
  parts_.push_back(made);
  return found ? &parts_.back() : nullptr;
}

void PosePlayer::sample(const Playing& playing, std::vector<Vec3>& positions, std::vector<Vec3>& rotations,
                        Object& root) {
  const AnimClip* clip = playing.clip.empty() ? nullptr : controller_->clip(playing.clip);
  if (clip == nullptr) return;
  const float time = clip->localTime(playing.time);
  for (const AnimTrack& track : clip->tracks) {
    if (part(root, track.part) == nullptr) continue;
    const auto index = static_cast<std::size_t>(
        std::find_if(parts_.begin(), parts_.end(), [&](const Part& p) { return p.name == track.part; }) - parts_.begin());
    // Zero means no offset from rest. The arrays can stay shorter than parts_ when the other clip
    // adds parts later, which is why advance checks each index.
    if (positions.size() <= index) {
      positions.resize(parts_.size(), Vec3{0.0f});
      rotations.resize(parts_.size(), Vec3{0.0f});
    }
    positions[index] = AnimClip::sample(track.position, time);
    rotations[index] = AnimClip::sample(track.rotation, time);
  }
}

void PosePlayer::advance(Object& root, float dt) {
  if (controller_ == nullptr || !isPlaying()) return;
  current_.time += static_cast<double>(dt) * current_.speed;
  if (!previous_.clip.empty()) previous_.time += static_cast<double>(dt) * previous_.speed;
  if (fade_ > 0.0f) {
    faded_ += dt;
    // Ending the fade here, before sampling, means the old clip is not sampled on the last step.
    if (faded_ >= fade_) {
      fade_ = 0.0f;
      previous_ = Playing{};
    }
  }
  // Both poses first (so every part either moves is known), then the blend of the two.
  std::vector<Vec3> nowPositions, nowRotations, thenPositions, thenRotations;
  sample(current_, nowPositions, nowRotations, root);
  if (fade_ > 0.0f) sample(previous_, thenPositions, thenRotations, root);
  // With a fade of 0.2 seconds and 0.05 gone, the weight is 0.25: a quarter new clip, three
  // quarters old.
  const float weight = fade_ > 0.0f ? std::clamp(faded_ / fade_, 0.0f, 1.0f) : 1.0f;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    Part& p = parts_[i];
    Object* object = p.object.get();
    if (object == nullptr) continue;
    const Vec3 nowPosition = i < nowPositions.size() ? nowPositions[i] : Vec3{0.0f};
    const Vec3 nowRotation = i < nowRotations.size() ? nowRotations[i] : Vec3{0.0f};
    const Vec3 thenPosition = i < thenPositions.size() ? thenPositions[i] : Vec3{0.0f};
    const Vec3 thenRotation = i < thenRotations.size() ? thenRotations[i] : Vec3{0.0f};
    const Quat now = quatFromEulerDegrees(nowRotation);
    const Quat offset = weight >= 1.0f ? now : glm::slerp(quatFromEulerDegrees(thenRotation), now, weight);
    // Track values are offsets: the position is added to rest, and the rotation is applied within
    // the rest orientation. A part neither clip moves gets zero offsets and so returns to rest.
    object->transform().setLocalPosition(p.restPosition + glm::mix(thenPosition, nowPosition, weight));
    object->transform().setLocalRotation(p.restRotation * offset);
  }
}

}  // namespace engine
