/*
 * Passes the in-level screens' requests on to the sound and advertising services; the two
 * advertising calls test the shared instance first and are dropped when it is unset.
 */
#include "game/level/LevelCalls.h"

#include "engine/core/World.h"
#include "game/services/AdsDemoScript.h"
#include "game/services/AudioClipsSource.h"
#include "game/services/Sound.h"

namespace game::levelcalls {

void click(engine::World& world) { playEffect(world, &AudioClipsSource::GenericButtonClip); }

void videoAd() {
  if (AdsDemoScript::instance) AdsDemoScript::instance->ShowVideoInterstitial();
}

void mediatedAd() {
  if (AdsDemoScript::instance) AdsDemoScript::instance->ShowInterstitialMediation();
}

}  // namespace game::levelcalls
