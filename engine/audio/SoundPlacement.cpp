#include "engine/audio/SoundPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kFarEarShare = 0.75f;    // of the sound the far ear loses at 90 degrees
constexpr float kShadowCutoffHz = 2500.0f;  // the far ear's low-pass at 90 degrees
constexpr float kBehindLoss = 0.35f;     // of the loudness, straight behind
constexpr float kBehindCutoffHz = 5000.0f;
constexpr float kOpenCutoffHz = 16000.0f;  // where dulling starts: above it nothing changes
constexpr float kOccludedLoss = 0.55f;
constexpr float kOccludedCutoffHz = 600.0f;

}  // namespace

float distanceGain(SoundRange range, float distance) {
  const float nearest = std::max(range.minDistance, 0.01f);
  const float farthest = std::max(range.maxDistance, nearest);
  if (!std::isfinite(distance) || distance >= farthest) return 0.0f;
  float gain = distance <= nearest ? 1.0f : nearest / distance;
  const float fadeFrom = nearest + 0.75f * (farthest - nearest);
  if (distance > fadeFrom) gain *= (farthest - distance) / (farthest - fadeFrom);
  return gain;
}

VoicePlacement placeSound(const ListenerPose& ears, Vec3 source, SoundRange range, float occlusion) {
  const Vec3 toSource = source - ears.position;
  const float distance = glm::length(toSource);
  float gain = distanceGain(range, distance);
  float left = 1.0f;
  float right = 1.0f;
  float behind = 0.0f;
  float side = 0.0f;
  if (distance > 1e-4f) {
    const Vec3 direction = toSource / distance;
    side = std::clamp(glm::dot(direction, ears.right), -1.0f, 1.0f);
    behind = std::max(0.0f, -glm::dot(direction, ears.forward));
    left = 1.0f - kFarEarShare * std::max(side, 0.0f);
    right = 1.0f - kFarEarShare * std::max(-side, 0.0f);
  }
  const float blocked = std::isfinite(occlusion) ? std::clamp(occlusion, 0.0f, 1.0f) : 0.0f;
  gain *= (1.0f - kBehindLoss * behind) * (1.0f - kOccludedLoss * blocked);

  // Dulling: the lower of the two cutoffs; a sound in front with a clear line stays open.
  float cutoff = 0.0f;
  if (behind > 0.0f || blocked > 0.0f) {
    const float behindCutoff = kOpenCutoffHz + (kBehindCutoffHz - kOpenCutoffHz) * behind;
    // Geometric, so that half a wall already sounds half muffled to the ear.
    const float occludedCutoff = kOpenCutoffHz * std::pow(kOccludedCutoffHz / kOpenCutoffHz, blocked);
    cutoff = std::min(behindCutoff, occludedCutoff);
  }
  // The head's shadow dulls the far ear more the more the sound is to the side (geometric,
  // like the wall's); the near ear hears it open.
  const float shade = std::abs(side) > 1e-3f ? kOpenCutoffHz * std::pow(kShadowCutoffHz / kOpenCutoffHz, std::abs(side)) : 0.0f;
  return VoicePlacement{gain * left, gain * right, cutoff, side > 0.0f ? shade : 0.0f, side < 0.0f ? shade : 0.0f};
}

}  // namespace engine
