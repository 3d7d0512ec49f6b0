/*
 * Plays a clip chosen by a pointer to a member of AudioClipsSource, read from the current instance
 * at the moment of the call.
 */
#include "game/services/Sound.h"

#include "game/services/SoundManager.h"

namespace game {

void playEffect(engine::World& world, engine::AudioClipPtr AudioClipsSource::*clip) {
  // Checked before the singleton is reached, so a call without a clip source does not create a
  // SoundManager.
  if (!AudioClipsSource::Instance || clip == nullptr) return;
  if (SoundManager* sound = Singleton<SoundManager>::Instance(world)) sound->PlayEffect(AudioClipsSource::Instance.get()->*clip);
}

void playMusic(engine::World& world, engine::AudioClipPtr AudioClipsSource::*clip) {
  if (!AudioClipsSource::Instance || clip == nullptr) return;
  if (SoundManager* sound = Singleton<SoundManager>::Instance(world)) {
    sound->PlayBackgroundMusic(AudioClipsSource::Instance.get()->*clip);
  }
}

}  // namespace game
