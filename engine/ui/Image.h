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

// How much of an image is drawn: the whole of it, or the fill amount's share of it.
enum class FillMethod {
  Simple,      // the whole image; the fill amount is kept but not shown
  Horizontal,  // a bar growing from the left (origin 0) or the right (origin 1)
  Vertical,    // a bar growing from the bottom (origin 0) or the top (origin 1)
  Radial90,    // a quarter sweep about a corner: origin 0 bottom left, 1 top left, 2 top right, 3 bottom right
  Radial180,   // a half sweep about an edge's middle: origin 0 bottom, 1 left, 2 top, 3 right
  Radial360,   // a full sweep about the centre, starting at origin 0 bottom, 1 right, 2 top, 3 left
};

template <>
struct UiEnumNames<FillMethod> {
  static constexpr std::array<std::string_view, 6> kNames{"Simple",   "Horizontal", "Vertical",
                                                          "Radial90", "Radial180",  "Radial360"};
};
template <>
struct FieldCodec<FillMethod> : UiEnumCodec<FillMethod> {};

// A picture in the object's rectangle: a sprite (by name; none draws a plain rectangle) tinted
// by a colour, whole or filled to a fraction (progress bars, the battery gauge, buttons that
// fill in). Drawn while the component is enabled and its object active.
//
// Scene file ("Image"):
//   color          colour, default white
//   sprite         sprite name, default "" (none)
//   fillMethod     FillMethod, default Simple
//   fillAmount     number, kept within 0..1, default 1
//   fillOrigin     integer: where the fill starts (see FillMethod), default 0
//   fillClockwise  boolean, radial fills only, default true
//   raycastTarget  boolean, default true: the image stops a press from reaching what is
//                  under it
class Image : public Component {
 public:
  [[nodiscard]] Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  [[nodiscard]] const std::string& sprite() const { return sprite_; }
  void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
  [[nodiscard]] FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }
  // Always within 0..1, whatever the scene file said.
  [[nodiscard]] float fillAmount() const;
  // Clamped into 0..1 (the battery's last tick below 0 stores 0); NaN keeps the previous
  // amount.
  void setFillAmount(float amount);
  // 0..3, wrapped into the origins the fill method has (Horizontal and Vertical have two).
  [[nodiscard]] int fillOrigin() const;
  void setFillOrigin(int origin) { fillOrigin_ = origin; }
  [[nodiscard]] bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

  // color, sprite, fillAmount, fillMethod, fillOrigin.
  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<Image>& type);

 private:
  Color color_;
  std::string sprite_;
  FillMethod fillMethod_ = FillMethod::Simple;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool raycastTarget_ = true;
};

}  // namespace engine
