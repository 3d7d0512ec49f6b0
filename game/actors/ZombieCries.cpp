/*
 * Subscribes to the first DamageReceiver found from its own object upward and answers its hits
 * with randomly picked one-shot clips. Both awake and start try to subscribe, and onDestroy undoes
 * it. The wound count kept here decides whether the death cry joins the hurt cry.
 */
#include "game/actors/ZombieCries.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "game/kit/DamageReceiver.h"

namespace game {

void ZombieCries::awake() { listen(); }

void ZombieCries::start() {
  if (!player) player = object().getComponent<engine::AudioSource>();
  listen();  // a receiver added after this behaviour
}

void ZombieCries::onDestroy() {
  if (receiver_) receiver_->onHit.removeListener(listener_);
  receiver_.reset();
}

void ZombieCries::listen() {
  // Once subscribed, the later call from start adds no second listener, which would count one hit
  // twice.
  if (receiver_) return;
  for (engine::Object* at = &object(); at != nullptr; at = at->parent()) {
    if (DamageReceiver* receiver = at->getComponent<DamageReceiver>()) {
      receiver_ = receiver;
      // The callback tests this Ref, so a hit raised after the component is gone does nothing.
      engine::Ref<ZombieCries> self(this);
      listener_ = receiver->onHit.addListener([self] {
        if (self) self->wounded();
      });
      return;
    }
  }
}

void ZombieCries::wounded() {
  ++wounds_;
  if (!player) player = object().getComponent<engine::AudioSource>();
  cry(hurt);
  if (wounds_ == 1) cry(die);
}

void ZombieCries::cry(const std::vector<engine::AudioClipPtr>& clips) {
  if (clips.empty() || !player) return;
  // The pick is an index below the clip count, so three clips give 0 to 2; a single clip draws no
  // random number.
  const int pick = clips.size() == 1 ? 0 : world().random().range(0, static_cast<int>(clips.size()));
  player->playOneShot(clips[static_cast<std::size_t>(pick)]);
}

void ZombieCries::dumpState(engine::StateWriter& out) const { out["wounds"] = wounds_; }

void ZombieCries::describe(engine::TypeBuilder<ZombieCries>& type) {
  type.field("hurt", &ZombieCries::hurt).field("die", &ZombieCries::die).field("player", &ZombieCries::player);
}

}  // namespace game
