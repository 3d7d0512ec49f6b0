#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEnumCodec.h"

namespace engine {

// What a button shows: the UiSystem sets it every frame from the pointer.
enum class ButtonState {
  Normal,
  Highlighted,  // the pointer is over it
  Pressed,      // pressed on it and still held over it
  Disabled,     // not interactable
};

template <>
struct UiEnumNames<ButtonState> {
  static constexpr std::array<std::string_view, 4> kNames{"Normal", "Highlighted", "Pressed", "Disabled"};
};

// Something to press. A press that goes down and comes up over the same interactable button
// clicks it (see UiSystem); a click invokes onClick: the scene file's bindings, then the
// listeners added in code. The button's area is its object's rectangle; its look is its
// target image (or the Image on its own object) tinted by the colour of its state.
//
// Scene file ("Button"):
//   interactable      boolean, default true ("clickable")
//   onClick           a list of method bindings (see Event.h)
//   targetGraphic     the Image to tint, an id or null (default: the image on this object)
//   normalColor, highlightedColor, pressedColor, disabledColor
//                     tints, default white, light grey, grey and half-transparent grey
class Button : public Component {
 public:
  [[nodiscard]] bool interactable() const { return interactable_; }
  // A button made not interactable while pressed forgets the press.
  void setInteractable(bool interactable) { interactable_ = interactable; }

  [[nodiscard]] Event& onClick() { return onClick_; }
  [[nodiscard]] const Event& onClick() const { return onClick_; }

  // Invokes onClick when the button is interactable and enabled on an object active in the
  // hierarchy; returns whether it did. Logs nothing: the headless driver's clicks and the
  // pointer's are the same.
  bool click();
  // Whether click() would invoke onClick now.
  [[nodiscard]] bool clickable() const;

  [[nodiscard]] ButtonState state() const { return interactable_ ? state_ : ButtonState::Disabled; }
  void setState(ButtonState state) { state_ = state; }

  // The image this button tints: targetGraphic, else the Image on its own object, else null.
  [[nodiscard]] Image* targetImage() const;
  // The tint of the current state.
  [[nodiscard]] Color tint() const;
  void setTints(Color normal, Color highlighted, Color pressed, Color disabled);

  // interactable, state.
  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<Button>& type);

 private:
  bool interactable_ = true;
  Event onClick_;
  Ref<Image> targetGraphic_;
  Color normalColor_{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor_{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
  ButtonState state_ = ButtonState::Normal;
};

}  // namespace engine
