/*
 * Adapts the shared pursuit to a zombie animated by named clips. Sight, target and attack come
 * from helpers inherited from PursuingZombie, so what is added here is the clip naming, the chase
 * sound and the attack delay.
 */
#include "game/actors/ZombieHandlerScript1.h"

#include "engine/core/World.h"
#include "game/services/AudioClipsSource.h"
#include "game/services/Singleton.h"
#include "game/services/Sound.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
constexpr float kChaseEffectsVolume = 0.5f;
}  // namespace

void ZombieHandlerScript1::start() {
  PursuingZombie::start();
  targetPlayer();
}

bool ZombieHandlerScript1::inView() const { return hitModeDetectorSees(); }

void ZombieHandlerScript1::animate(const std::string& move) {
  // The move "attack" is stored under the clip name "attack 3"; other moves pass unchanged, so
  // "run" fades to "run".
  if (anim) anim->CrossFade(move == "attack" ? "attack 3" : move, kCrossFadeSeconds);
}

void ZombieHandlerScript1::runningAudio() { setAudioEnabled(true); }

void ZombieHandlerScript1::afterRunning() {
  SoundManager* sound = Singleton<SoundManager>::Instance(world());
  if (sound == nullptr) return;
  if (!sound->IsEffectsPlaying()) playEffect(world(), &AudioClipsSource::Sunspense);
  // Applied whether or not the effect was started here, so one that was already sounding also
  // changes to this volume.
  sound->EffectsVolume(kChaseEffectsVolume);
}

void ZombieHandlerScript1::attack() { hitModeAttack(kApplyDeadDelaySeconds); }

void ZombieHandlerScript1::describe(engine::TypeBuilder<ZombieHandlerScript1>& type) {
  describeCommon(type);
  type.field("anim", &ZombieHandlerScript1::anim);
}

}  // namespace game
