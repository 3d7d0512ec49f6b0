#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/actors/ZombieGroans.h"
#include "game/services/AudioClipsSource.h"

namespace game {

// Captions of the sounds that carry the game, for players who play without sound: while
// "captions.enabled" is on, CaptionBox shows a sound's caption in CaptionText for
// captionSeconds of real time (a later sound replaces an earlier one), in the player's
// language, each time
//   - the effects player starts a zombie's chase sting, a door, thunder or a grab;
//   - a zombie groans within its groan's reach of the listener: "[groan, behind left]", the
//     way it comes from as the player faces (SoundDirection);
//   - a zombie walks behind the player, nearer than footstepsDistance: "[footsteps, behind]",
//     at most once every footstepsEvery seconds of real time.
//
// It listens to the sound service's effects player and watches the zombies' voices itself, so
// the sounds' callers need to know nothing about it.
//
// Scene file ("CaptionHandler"): CaptionBox (hidden object), CaptionText, captionSeconds (2),
// footstepsDistance (metres, 8), footstepsEvery (seconds, 4).
class CaptionHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> CaptionBox;
  engine::Ref<engine::Text> CaptionText;
  float captionSeconds = 2.0f;
  float footstepsDistance = 8.0f;
  float footstepsEvery = 4.0f;

  // The string id of a clip field's caption, or null for a sound that has none.
  [[nodiscard]] static const char* captionOf(engine::AudioClipPtr AudioClipsSource::*clip);

  static void describe(engine::TypeBuilder<CaptionHandler>& type);

 protected:
  void update() override;

 private:
  struct Watched {
    engine::AudioClipPtr AudioClipsSource::*clip;
    const char* caption;
  };
  struct Zombie {
    engine::Ref<ZombieGroans> voice;
    int groaned = 0;
    engine::Vec3 position{0.0f};
  };
  static const std::array<Watched, 5>& watched();

  void show(const std::string& caption);
  // Listens for groans and steps of the zombies around the listener.
  void watchZombies(bool enabled);

  std::array<int, 5> sounding_{};
  std::vector<Zombie> zombies_;
  double hideAt_ = -1.0;
  double stepsAgainAt_ = 0.0;
};

}  // namespace game
