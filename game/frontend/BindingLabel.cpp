/*
 * Lists the label's three settings under the names a scene file uses for them.
 */
#include "game/frontend/BindingLabel.h"

namespace game {

void BindingLabel::describe(engine::TypeBuilder<BindingLabel>& type) {
  type.field("input", &BindingLabel::input)
      .field("device", &BindingLabel::device)
      .field("conflictNote", &BindingLabel::conflictNote);
}

}  // namespace game
