#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

// The objective panel shown as a level starts: types the level's objective into _text, a
// character every 0.125 s of game time, so the level's timer runs while it is read. The
// fire or use input skips the typing: the whole text at once and the OK button, which
// closes the panel. Once the whole text shows (typed out or skipped) the Hint shows too,
// and the next fire, use or pointer press closes the panel: with the mouse captured, or a
// gamepad in hand, the OK button is out of reach.
class ObjectiveHandler : public engine::Behaviour {
 public:
  // The first live panel.
  inline static engine::Ref<ObjectiveHandler> Instance;

  // Entry n - 1 is the objective of level n.
  std::vector<std::string> ObjectiveDescriptions;
  engine::Ref<engine::Text> ObjDesText;
  engine::Ref<engine::Text> _text;
  // Kept for the scene; the typing delay is a fixed 0.125 s.
  float letterPause = 0.2f;
  // Expected hidden when the panel opens; only the fire input shows it.
  engine::Ref<engine::Object> OkButton;
  std::string message;
  // The text being typed: the current level's objective.
  std::string story;
  // Says how to close the panel; shown once the whole objective is.
  engine::Ref<engine::Object> Hint;

  // Bound to OkButton: closes the panel.
  void OkButtonClick();

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<ObjectiveHandler>& type);

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  // The current level's objective, or "" when the scene has none for it.
  [[nodiscard]] std::string currentObjective() const;
  engine::Routine typeText();

  engine::RoutineHandle typing_;
};

}  // namespace game
