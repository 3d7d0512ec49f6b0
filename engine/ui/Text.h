#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEnumCodec.h"

namespace engine {

// Where the lines of a text sit in its rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

template <>
struct UiEnumNames<TextAlignment> {
  static constexpr std::array<std::string_view, 9> kNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                          "LowerLeft",  "LowerCenter",  "LowerRight"};
};
template <>
struct FieldCodec<TextAlignment> : UiEnumCodec<TextAlignment> {};

// A label: a UTF-8 string drawn in the object's rectangle. Drawn while the component is
// enabled and its object active.
//
// Scene file ("Text"):
//   text           string, default "": shown as it is (a number, a name, a key's letter)
//   textId         string, default "": when set, the text of this id in the player's
//                  language (Strings) is shown in place of text; setText clears it
//   color          colour, default white
//   fontSize       integer, canvas units, default 32 (at least 1 when drawn)
//   alignment      TextAlignment, default MiddleCenter
//   raycastTarget  boolean, default true: the text stops a press from reaching what is
//                  under it; a press on a button's label still goes to the button
class Text : public Component {
 public:
  // What the label shows: the text of textId in the player's language, or the text set.
  [[nodiscard]] const std::string& text() const;
  void setText(std::string text) {
    text_ = std::move(text);
    textId_.clear();
  }
  [[nodiscard]] const std::string& textId() const { return textId_; }
  void setTextId(std::string id) { textId_ = std::move(id); }
  [[nodiscard]] Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  [[nodiscard]] int fontSize() const { return fontSize_ < 1 ? 1 : fontSize_; }
  void setFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
  [[nodiscard]] TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment alignment) { alignment_ = alignment; }
  [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

  // text (as shown), textId when set, color, fontSize, alignment.
  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<Text>& type);

 private:
  std::string text_;
  std::string textId_;
  Color color_;
  int fontSize_ = 32;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  bool raycastTarget_ = true;
};

}  // namespace engine
