/*
 * Works out what a label shows, dumps its state and lists its fields for the registry. A textId_
 * wins over text_ and is looked up on each call, so a language change needs no update here.
 */
#include "engine/ui/Text.h"

#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/ui/Strings.h"

namespace engine {

const std::string& Text::text() const {
  if (textId_.empty()) return text_;
  return world().system<Strings>().text(textId_);
}

void Text::dumpState(StateWriter& out) const {
  out["text"] = text();
  if (!textId_.empty()) out["textId"] = textId_;
  out["color"] = colorJson(color_);
  // Goes through the getter, so a stored size of 0 is dumped as 1.
  out["fontSize"] = fontSize();
  out["alignment"] = uiEnumName(alignment_);
}

void Text::describe(TypeBuilder<Text>& type) {
  type.field("text", &Text::text_)
      .field("textId", &Text::textId_)
      .field("color", &Text::color_)
      .field("fontSize", &Text::fontSize_)
      .field("alignment", &Text::alignment_)
      .field("raycastTarget", &Text::raycastTarget_)
      .method("setText", &Text::setText);
}

}  // namespace engine
