#include "game/actors/ZombieHandlerScript2.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/actors/FOVDetection1.h"

namespace game {

void ZombieHandlerScript2::start() {
  PursuingZombie::start();
  target = world().find("FPS Player");
}

bool ZombieHandlerScript2::inView() const { return FOVDetection1::instance && FOVDetection1::instance->isInFov; }

void ZombieHandlerScript2::animate(const std::string& move) {
  if (anim) anim->SetTrigger(move);
}

void ZombieHandlerScript2::attack() {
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

void ZombieHandlerScript2::describe(engine::TypeBuilder<ZombieHandlerScript2>& type) {
  describeCommon(type);
  type.field("anim", &ZombieHandlerScript2::anim);
}

}  // namespace game
