#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace game {

// A zombie's voice: one of its groans now and then (a wait drawn from shortestWait to
// longestWait seconds of game time, never the same groan twice running) on the zombie's own
// audio player, which the scene makes spatial so the groan comes from the zombie. While that
// player is switched off (a story zombie that has started to chase) nothing sounds.
//
// Scene file ("ZombieGroans"): groans (sound names), player (the AudioSource; the one on its
// object when not set), shortestWait (default 3), longestWait (default 8).
class ZombieGroans : public engine::Behaviour {
 public:
  std::vector<engine::AudioClipPtr> groans;
  engine::Ref<engine::AudioSource> player;
  float shortestWait = 3.0f;
  float longestWait = 8.0f;

  [[nodiscard]] int groaned() const { return groaned_; }

  static void describe(engine::TypeBuilder<ZombieGroans>& type);

 protected:
  void start() override;
  void update() override;

 private:
  void drawWait();

  float wait_ = 0.0f;
  int groaned_ = 0;
  int last_ = -1;
};

}  // namespace game
