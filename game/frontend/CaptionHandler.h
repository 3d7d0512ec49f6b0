#pragma once

#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/services/AudioClipsSource.h"

namespace game {

// Captions of the sounds that carry the game, for players who play without sound: while
// "captions.enabled" is on, each time the effects player starts a zombie's chase sting, a
// door, thunder or a grab, CaptionBox shows that sound's caption in CaptionText for
// captionSeconds of real time (a later sound replaces an earlier one).
//
// It listens to the sound service's effects player itself, so the sounds' callers need to
// know nothing about it.
//
// Scene file ("CaptionHandler"): CaptionBox (hidden object), CaptionText, captionSeconds (2).
class CaptionHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> CaptionBox;
  engine::Ref<engine::Text> CaptionText;
  float captionSeconds = 2.0f;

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
  static const std::array<Watched, 5>& watched();

  std::array<int, 5> sounding_{};
  double hideAt_ = -1.0;
};

}  // namespace game
