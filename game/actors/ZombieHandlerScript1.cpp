#include "game/actors/ZombieHandlerScript1.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/actors/FOVDetection1.h"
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
  target = world().find("FPS Player");
}

bool ZombieHandlerScript1::inView() const { return FOVDetection1::instance && FOVDetection1::instance->isInFov; }

void ZombieHandlerScript1::animate(const std::string& move) {
  if (anim) anim->CrossFade(move == "attack" ? "attack 3" : move, kCrossFadeSeconds);
}

void ZombieHandlerScript1::runningAudio() { setAudioEnabled(true); }

void ZombieHandlerScript1::afterRunning() {
  SoundManager* sound = Singleton<SoundManager>::Instance(world());
  if (sound == nullptr) return;
  if (!sound->IsEffectsPlaying()) playEffect(world(), &AudioClipsSource::Sunspense);
  sound->EffectsVolume(kChaseEffectsVolume);
}

void ZombieHandlerScript1::attack() {
  animate("attack");
  over = true;
  setAudioEnabled(false);
  world().log().info("game", "attack");
  FOVDetection1::over = true;
  running = false;
  walking = false;
  stopAgent();
  invoke("ApplyDead", kApplyDeadDelaySeconds);
  if (inView() && agent && !agent->isStopped) stopAgent();
}

void ZombieHandlerScript1::describe(engine::TypeBuilder<ZombieHandlerScript1>& type) {
  describeCommon(type);
  type.field("anim", &ZombieHandlerScript1::anim);
}

}  // namespace game
