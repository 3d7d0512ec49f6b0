/*
 * Turns the stored volume percentages into gains for the mixer's channel groups, choosing a key
 * for each group and reading its number within bounds.
 */
#include "game/services/VolumeSettings.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/devices/DeviceSettings.h"
#include "engine/store/SettingsStore.h"

namespace game {

std::string_view volumeKeyOf(engine::MixGroup group) {
  switch (group) {
    case engine::MixGroup::Music: return volume::kMusicKey;
    case engine::MixGroup::Ambience: return volume::kAmbienceKey;
    case engine::MixGroup::Effects: break;
  }
  // Effects leaves the switch by break, so it shares this return with any value outside the enum.
  return volume::kEffectsKey;
}

float readVolumePercent(const engine::SettingsStore& store, engine::MixGroup group) {
  return engine::readSettingNumber(store, volumeKeyOf(group), volume::kDefaultPercent, 0.0f, volume::kMaxPercent);
}

void applyVolumeSettings(engine::World& world) {
  engine::Mixer& mixer = world.system<engine::Audio>().mixer();
  for (engine::MixGroup group : {engine::MixGroup::Music, engine::MixGroup::Effects, engine::MixGroup::Ambience}) {
    const float percent = world.hasStore() ? readVolumePercent(world.store(), group) : volume::kDefaultPercent;
    // Gain is a fraction of full: a stored 40 gives 0.4, a stored 250 is clamped to 100 and gives
    // 1.
    mixer.setGroupGain(group, percent / volume::kMaxPercent);
  }
}

}  // namespace game
