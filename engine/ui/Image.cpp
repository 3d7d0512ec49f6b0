/*
 * Keeps an image's fill settings usable by whoever draws it. The fields can be loaded with
 * out-of-range numbers, so the getters clamp or wrap on reading, and dumpState() reports those
 * corrected values.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StateWriter.h"

namespace engine {

float Image::fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }

void Image::setFillAmount(float amount) {
  // Tested first because clamp would return NaN unchanged.
  if (std::isnan(amount)) return;
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

int Image::fillOrigin() const {
  const int origins = fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical ? 2 : 4;
  // The remainder of a negative number is negative in C++, hence the added count: with four
  // origins, -1 becomes 3, and 5 becomes 1.
  return ((fillOrigin_ % origins) + origins) % origins;
}

void Image::dumpState(StateWriter& out) const {
  out["color"] = colorJson(color_);
  out["sprite"] = sprite_;
  out["fillAmount"] = fillAmount();
  out["fillMethod"] = uiEnumName(fillMethod_);
  out["fillOrigin"] = fillOrigin();
}

void Image::describe(TypeBuilder<Image>& type) {
  type.field("color", &Image::color_)
      .field("sprite", &Image::sprite_)
      .field("fillMethod", &Image::fillMethod_)
      .field("fillAmount", &Image::fillAmount_)
      .field("fillOrigin", &Image::fillOrigin_)
      .field("fillClockwise", &Image::fillClockwise_)
      .field("raycastTarget", &Image::raycastTarget_)
      .method("setFillAmount", &Image::setFillAmount)
      .method("setSprite", &Image::setSprite);
}

}  // namespace engine
