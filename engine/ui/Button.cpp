/*
 * Gates a button's clicks and picks its colours. click() goes through clickable(), so asking first
 * and clicking agree on the rule. tint() and dumpState() read state(), which reports Disabled
 * whenever interactable_ is false, whatever setState() last stored.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"

namespace engine {

bool Button::clickable() const { return interactable_ && isActiveAndEnabled(); }

bool Button::click() {
  if (!clickable()) return false;
  // The result stays true even when nothing is bound to the event.
  onClick_.invoke();
  return true;
}

Image* Button::targetImage() const {
  // An explicit target wins. The fallback is looked up on each call and may be null, so callers
  // must check the result.
  if (Image* target = targetGraphic_.get()) return target;
  return object().getComponent<Image>();
}

Color Button::tint() const {
  switch (state()) {
    case ButtonState::Normal:
      return normalColor_;
    case ButtonState::Highlighted:
      return highlightedColor_;
    case ButtonState::Pressed:
      return pressedColor_;
    case ButtonState::Disabled:
      return disabledColor_;
  }
  // Reached only if state_ holds a value outside the enumerators.
  return normalColor_;
}

void Button::setTints(Color normal, Color highlighted, Color pressed, Color disabled) {
  normalColor_ = normal;
  highlightedColor_ = highlighted;
  pressedColor_ = pressed;
  disabledColor_ = disabled;
}

void Button::dumpState(StateWriter& out) const {
  out["interactable"] = interactable_;
  out["state"] = uiEnumName(state());
}

void Button::describe(TypeBuilder<Button>& type) {
  type.field("interactable", &Button::interactable_)
      .field("onClick", &Button::onClick_)
      .field("targetGraphic", &Button::targetGraphic_)
      .field("normalColor", &Button::normalColor_)
      .field("highlightedColor", &Button::highlightedColor_)
      .field("pressedColor", &Button::pressedColor_)
      .field("disabledColor", &Button::disabledColor_)
      .method("setInteractable", &Button::setInteractable);
}

}  // namespace engine
