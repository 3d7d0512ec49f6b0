#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class DamageReceiver;

// A zombie's cries when the player's shots land, on an audio player of its body that the scene
// makes spatial, so they come from where the zombie is: every hit is heard as a wound (one of
// hurt), and the first, which kills it, also as its death (one of die). The zombie's own
// player (its groans) is switched off by the death, so these play on one of their own.
//
// Scene file ("ZombieCries"): hurt, die (sound names), player (the AudioSource; the one on its
// object when not set). It hears the DamageReceiver on its object or the nearest one above it.
class ZombieCries : public engine::Behaviour {
 public:
  std::vector<engine::AudioClipPtr> hurt;
  std::vector<engine::AudioClipPtr> die;
  engine::Ref<engine::AudioSource> player;

  [[nodiscard]] int wounds() const { return wounds_; }

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<ZombieCries>& type);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void listen();
  void wounded();
  void cry(const std::vector<engine::AudioClipPtr>& clips);

  engine::Ref<DamageReceiver> receiver_;
  engine::Event::ListenerId listener_ = 0;
  int wounds_ = 0;
};

}  // namespace game
