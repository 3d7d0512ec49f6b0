/*
 * Places the world's spatial sounds for the listener and keeps the mix moving. Listeners and
 * sources register here; each frame the sounding spatial sources get their muffling and placement
 * first, and then, when headless, the mixer is run for the time that passed. With speakers the
 * attached device draws from the mixer instead, so frame must not mix as well.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

Audio::Audio(World& world) : world_(world) {
  // The device is the program's: a world made after the window opened it keeps it as it is.
  AudioDevice& device = AudioDevice::instance();
  deviceOpen_ = device.isOpen() || device.open(AudioDevice::Driver::Dummy, world_.log());
}

// The device must let go of the mixer before this object's members are destroyed.
Audio::~Audio() { AudioDevice::instance().detach(&mixer_); }

bool Audio::useOutput(Output output) {
  AudioDevice& device = AudioDevice::instance();
  device.detach(&mixer_);
  output_ = output;
  deviceOpen_ =
      device.open(output == Output::Speakers ? AudioDevice::Driver::System : AudioDevice::Driver::Dummy, world_.log());
  if (output == Output::Speakers && deviceOpen_) {
    device.attach(&mixer_);
  } else if (output == Output::Speakers) {
    // Nothing to hear; the mix still moves on with the frames.
    output_ = Output::Headless;
  }
  // Time owed from before the switch is dropped, so the new output does not begin by catching up.
  owedFrames_ = 0.0;
  return deviceOpen_;
}

void Audio::pauseAll() { mixer_.hold(true); }

void Audio::resumeAll() { mixer_.hold(false); }

namespace {

// How quickly a wall's muffling comes and goes, in seconds to close most of the way.
constexpr float kOcclusionSeconds = 0.1f;
// A hit this close before the sound's own point is the sound's own surroundings (the lamp's
// fitting, the floor under a pipe), not a wall.
constexpr float kOcclusionSlack = 0.3f;

// True when one object is the other or lies above it in the tree, in either direction. Siblings
// under a shared parent do not match.
bool sameBody(const Object* hit, const Object& source) {
  for (const Object* up = &source; up != nullptr; up = up->parent()) {
    if (up == hit) return true;
  }
  for (const Object* up = hit; up != nullptr; up = up->parent()) {
    if (up == &source) return true;
  }
  return false;
}

}  // namespace

void Audio::addListener(AudioListener& listener) {
  // Removing first puts a listener that joins again at the end, where listenerPose looks. When the
  // last one leaves, the one before it is heard.
  removeListener(listener);
  listeners_.push_back(&listener);
}

void Audio::removeListener(const AudioListener& listener) { std::erase(listeners_, &listener); }

void Audio::addSource(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void Audio::removeSource(const AudioSource& source) { std::erase(sources_, &source); }

std::optional<ListenerPose> Audio::listenerPose() const {
  if (listeners_.empty()) return std::nullopt;
  const Transform& ears = listeners_.back()->transform();
  return ListenerPose{ears.position(), ears.forward(), ears.right()};
}

VoicePlacement Audio::placementFor(const AudioSource& source) const {
  if (!source.spatial()) return {};
  const auto ears = listenerPose();
  if (!ears) return {};
  return placeSound(*ears, source.soundPosition(), source.range(), source.occlusion());
}

// Needs a registered listener, since it reads listeners_.back(); placeSpatialSources calls it only
// once it has a pose.
bool Audio::occluded(const ListenerPose& ears, Vec3 point, const AudioSource& source) const {
  Physics* physics = world_.findSystem<Physics>();
  if (physics == nullptr) return false;
  const Vec3 toSource = point - ears.position;
  const float distance = glm::length(toSource);
  // This also keeps the division by distance below away from zero.
  if (distance <= kOcclusionSlack) return false;
  const Object* listener = &listeners_.back()->object();
  const Object* player = listener;
  while (player->parent() != nullptr) player = player->parent();
  constexpr LayerMask kWalls = kDefaultRaycastLayers & ~layerBit(layers::kEnemy);
  Vec3 from = ears.position;
  float left = distance;
  const Vec3 direction = toSource / distance;
  // The listener's own body (the player's capsule around the camera) is looked through.
  for (int tries = 0; tries < 4 && left > kOcclusionSlack; ++tries) {
    RaycastHit hit;
    if (!physics->raycast(from, direction, left, hit, kWalls, QueryTriggers::Ignore)) return false;
    if (hit.object == nullptr || !sameBody(hit.object, *player)) {
      // The first hit outside the listener's tree decides. With 5 units left, a wall at 3 muffles,
      // but a hit at 4.8 is past 4.7 and counts as the sound's surroundings.
      return hit.distance < left - kOcclusionSlack && (hit.object == nullptr || !sameBody(hit.object, source.object()));
    }
    // Starts the next ray just beyond the surface, so that it does not hit the same spot again;
    // left shrinks by the same amount.
    const float past = hit.distance + 0.01f;
    from += direction * past;
    left -= past;
  }
  return false;
}

void Audio::placeSpatialSources() {
  const auto ears = listenerPose();
  // A 0.02 second frame gives a step of 0.2, so muffling goes 0, 0.2, 0.36 and so on towards 1.
  // The cap makes a long frame land on the target instead of overshooting.
  const float step = std::min(1.0f, world_.time().unscaledDeltaTime() / kOcclusionSeconds);
  for (AudioSource* source : sources_) {
    if (!source->spatial() || !source->sounding()) continue;
    if (ears) {
      const float target = occluded(*ears, source->soundPosition(), *source) ? 1.0f : 0.0f;
      source->setOcclusion(source->occlusion() + (target - source->occlusion()) * step);
    }
    // Without a listener the muffling keeps its value and the source gets the default placement.
    source->place(placementFor(*source));
  }
}

void Audio::frame() {
  placeSpatialSources();
  if (output_ == Output::Speakers) return;
  // Whole frames are mixed and the fraction is carried over, so rounding does not make the mix
  // drift. At 0.016 seconds, 705.6 are owed: 705 are mixed and 0.6 stays, so the next frame mixes
  // 706.
  owedFrames_ += static_cast<double>(world_.time().unscaledDeltaTime()) * kHeadlessRate;
  const auto frames = static_cast<std::size_t>(std::floor(owedFrames_));
  if (frames == 0) return;
  owedFrames_ -= static_cast<double>(frames);
  // Two floats for each frame, left and right.
  scratch_.resize(frames * 2);
  mixer_.mix(scratch_, kHeadlessRate);
}

}  // namespace engine
