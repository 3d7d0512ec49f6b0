#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// After a hit-mode game the result screens count up that game's score, not the number
// authored into their labels. The level scene binds ShowGameScore to the screen manager's
// level events ahead of the manager's own handlers, so the score is in ScoreTexts before a
// screen shows and reads it. In story mode, or with no live hit-mode controller, it writes
// nothing.
//
// Scene file ("HitModeResultHandler"): ScoreTexts (list of Text), the result screens' score
// labels.
class HitModeResultHandler : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Text>> ScoreTexts;

  void ShowGameScore();

  static void describe(engine::TypeBuilder<HitModeResultHandler>& type);
};

}  // namespace game
