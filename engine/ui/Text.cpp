#include "engine/ui/Text.h"

#include "engine/core/StateWriter.h"

namespace engine {

void Text::dumpState(StateWriter& out) const {
  out["text"] = text_;
  out["color"] = colorJson(color_);
  out["fontSize"] = fontSize();
  out["alignment"] = uiEnumName(alignment_);
}

void Text::describe(TypeBuilder<Text>& type) {
  type.field("text", &Text::text_)
      .field("color", &Text::color_)
      .field("fontSize", &Text::fontSize_)
      .field("alignment", &Text::alignment_)
      .field("raycastTarget", &Text::raycastTarget_)
      .method("setText", &Text::setText);
}

}  // namespace engine
