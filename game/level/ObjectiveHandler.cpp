/*
 * Types the current level's objective into the panel and closes the panel on a later press. The
 * start step launches typeText as a routine and keeps its handle; update asks each frame whether
 * that routine still runs, which decides if a press skips the typing or closes the panel.
 */
#include "game/level/ObjectiveHandler.h"

#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Strings.h"
#include "game/core/GameManager.h"
#include "game/level/TypedText.h"

namespace game {

namespace {

// An objective of 40 characters takes 40 x 0.125 = 5 s to type.
constexpr float kLetterSeconds = 0.125f;

}  // namespace

std::string ObjectiveHandler::currentObjective() const {
  const int level = GameManager::currentLevel();
  if (level < 1 || static_cast<std::size_t>(level) > ObjectiveDescriptions.size()) return {};
  // The level table writes objectives in English; that text is its own string id.
  return world().system<engine::Strings>().text(ObjectiveDescriptions[static_cast<std::size_t>(level - 1)]);
}

void ObjectiveHandler::awake() {
  if (!Instance) Instance = this;
  story = currentObjective();
  // The typing appends to whatever the text holds, so it has to begin empty.
  if (_text) _text->setText("");
}

void ObjectiveHandler::start() {
  // Read again: a level chosen at launch reaches the game manager after the scene's objects
  // were created, before their first frame. In play the level is set long before.
  story = currentObjective();
  typing_ = startRoutine(typeText());
}

engine::Routine ObjectiveHandler::typeText() {
  // Works on its own copy, so a later change of story does not disturb the typing. With an empty
  // story the loop does not run and the panel counts as typed at once.
  const std::u16string units = toUtf16Units(story);
  for (std::size_t index = 0; index < units.size(); ++index) {
    if (_text) _text->setText(_text->text() + typedStep(units, index));
    co_await engine::waitSeconds(kLetterSeconds);
  }
}

void ObjectiveHandler::update() {
  const engine::Input& input = world().input();
  // Read once, before the input is tested, so the press that skips the typing cannot also close
  // the panel in the same frame.
  const bool typed = !world().routines().isRunning(typing_);
  if (Hint) Hint->setActive(typed);
  const bool pressed = input.wentDown(engine::buttons::kFire1) || input.wentDown(engine::buttons::kUse);
  if (typed && (pressed || input.pointerWentDown())) {
    OkButtonClick();
    return;
  }
  // A pointer press during the typing ends here: it does not skip the text.
  if (!pressed) return;
  // Stopped before the whole text is set, or the routine would go on appending letters to it.
  stopRoutine(typing_);
  if (OkButton) OkButton->setActive(true);
  if (Hint) Hint->setActive(true);
  if (_text) _text->setText(currentObjective());
}

void ObjectiveHandler::OkButtonClick() { object().setActive(false); }

void ObjectiveHandler::dumpState(engine::StateWriter& out) const {
  out["story"] = story;
  out["typing"] = world().routines().isRunning(typing_);
}

void ObjectiveHandler::describe(engine::TypeBuilder<ObjectiveHandler>& type) {
  type.field("ObjectiveDescriptions", &ObjectiveHandler::ObjectiveDescriptions)
      .field("ObjDesText", &ObjectiveHandler::ObjDesText)
      .field("_text", &ObjectiveHandler::_text)
      .field("letterPause", &ObjectiveHandler::letterPause)
      .field("OkButton", &ObjectiveHandler::OkButton)
      .field("message", &ObjectiveHandler::message)
      .field("Hint", &ObjectiveHandler::Hint)
      .method("OkButtonClick", &ObjectiveHandler::OkButtonClick);
}

}  // namespace game
