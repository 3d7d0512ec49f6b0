#pragma once

#include <string_view>

#include "engine/audio/MixGroup.h"

namespace engine {
class SettingsStore;
class World;
}  // namespace engine

namespace game {

// The player's three volumes, in per cent of full, kept in the settings store beside the
// sound switches. They set the gains of the mixer's channel groups, so they scale on top of
// whatever a player's own volume is; a switch that is off still silences its player whatever
// its volume says. Stored values are clamped into 0..100 when read; a missing key or one of
// the wrong type is full volume.
namespace volume {
inline constexpr std::string_view kMusicKey = "sound.musicVolume";
inline constexpr std::string_view kEffectsKey = "sound.effectsVolume";
inline constexpr std::string_view kAmbienceKey = "sound.ambienceVolume";
inline constexpr float kDefaultPercent = 100.0f;
inline constexpr float kMaxPercent = 100.0f;
}  // namespace volume

[[nodiscard]] std::string_view volumeKeyOf(engine::MixGroup group);
// 0..100.
[[nodiscard]] float readVolumePercent(const engine::SettingsStore& store, engine::MixGroup group);
// Gives every channel group of the world's mixer its stored volume (full without a store).
void applyVolumeSettings(engine::World& world);

}  // namespace game
