#pragma once


#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace game {

// The player's heart: while any zombie's eyes (FOVDetection, FOVDetection1) see the player,
// fear rises (to 1 in about riseSeconds); once none does, it ebbs away over fallSeconds. The
// heart is heard only while there is fear: one beat clip on the player's own audio player,
// from restRate beats a minute and quiet at the first fear up to panicRate and full volume at
// the most. Game time: a paused game's heart stops with it.
//
// Scene file ("Heartbeat"): beat (sound name), player (the AudioSource it plays on; the one on
// its object when not set), riseSeconds (default 3), fallSeconds (default 6), restRate (default
// 70), panicRate (default 150), quietest (volume at the first fear, default 0.25).
class Heartbeat : public engine::Behaviour {
 public:
  engine::AudioClipPtr beat;
  engine::Ref<engine::AudioSource> player;
  float riseSeconds = 3.0f;
  float fallSeconds = 6.0f;
  float restRate = 70.0f;
  float panicRate = 150.0f;
  float quietest = 0.25f;

  // 0 (calm) to 1 (seen for riseSeconds or more).
  [[nodiscard]] float fear() const { return fear_; }
  // Beats a minute now, 0 while calm.
  [[nodiscard]] float rate() const;
  // How many beats it has played.
  [[nodiscard]] int beats() const { return beats_; }
  // Whether a zombie's eyes see the player now.
  [[nodiscard]] bool seen() const;

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<Heartbeat>& type);

 protected:
  void start() override;
  void update() override;

 private:
  float fear_ = 0.0f;
  float phase_ = 0.0f;  // of the beat, 0..1; a beat sounds as it passes 1
  int beats_ = 0;
};

}  // namespace game
