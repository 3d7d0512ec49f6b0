/*
 * Connects the component names written in scene files to the C++ classes that implement them, for
 * enemies, their detectors, the companion and ambient effects. The one function fills the registry
 * it is given and keeps no state of its own. It has to run before a scene or fragment naming these
 * types is parsed; EnemyPoolManager, for example, parses its target against the world's registry.
 */
#include "game/actors/ActorComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/actors/Companion.h"
#include "game/actors/Enemy.h"
#include "game/actors/EnemyPoolManager.h"
#include "game/actors/FOVDetection.h"
#include "game/actors/FOVDetection1.h"
#include "game/actors/FaceCamera.h"
#include "game/actors/Heartbeat.h"
#include "game/actors/HitMode.h"
#include "game/actors/Lightning.h"
#include "game/actors/ScriptedMoment.h"
#include "game/actors/ShootManager.h"
#include "game/actors/WeaponRotation.h"
#include "game/actors/ZombieHandlerScript.h"
#include "game/actors/ZombieHandlerScript1.h"
#include "game/actors/ZombieCries.h"
#include "game/actors/ZombieGroans.h"
#include "game/actors/ZombieHandlerScript2.h"

namespace game {

void registerActorComponents(engine::ComponentRegistry& registry) {
  // The strings are part of the scene format: renaming a class is harmless while its string stays,
  // but changing a string breaks the scenes that use it.
  registry.add<FOVDetection>("FOVDetection");
  registry.add<FOVDetection1>("FOVDetection1");
  registry.add<ZombieHandlerScript>("ZombieHandlerScript");
  registry.add<ZombieHandlerScript1>("ZombieHandlerScript1");
  registry.add<ZombieHandlerScript2>("ZombieHandlerScript2");
  registry.add<Companion>("Companion");
  registry.add<HitMode>("HitMode");
  registry.add<EnemyPoolManager>("EnemyPoolManager");
  registry.add<ShootManager>("ShootManager");
  registry.add<Enemy>("Enemy");
  registry.add<Lightning>("Lightning");
  registry.add<FaceCamera>("FaceCamera");
  registry.add<WeaponRotation>("WeaponRotation");
  registry.add<ScriptedMoment>("ScriptedMoment");
  registry.add<Heartbeat>("Heartbeat");
  registry.add<ZombieGroans>("ZombieGroans");
  registry.add<ZombieCries>("ZombieCries");
}

}  // namespace game
