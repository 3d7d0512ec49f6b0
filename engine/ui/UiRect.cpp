#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEnumCodec.h"

namespace engine {

namespace {

// A scale and an offset taking a point of some object's layout space to screen pixels.
struct Placement {
  Vec2 scale{1.0f};
  Vec2 offset{0.0f};
  [[nodiscard]] Vec2 apply(Vec2 point) const { return offset + scale * point; }
};

UiBox layoutOf(const Object& object, const UiBox& parent) {
  if (const UiRect* rect = object.getComponent<UiRect>()) return rect->layoutIn(parent);
  return parent;
}

Vec2 pivotPointOf(const Object& object, const UiBox& parent) {
  if (const UiRect* rect = object.getComponent<UiRect>()) return rect->pivotPointIn(parent);
  return parent.center();
}

}  // namespace

Vec2 UiRect::pivotPointIn(const UiBox& parent) const {
  const Vec2 spanMin = parent.min + anchorMin_ * parent.size();
  const Vec2 spanMax = parent.min + anchorMax_ * parent.size();
  return spanMin + (spanMax - spanMin) * pivot_ + position_;
}

UiBox UiRect::layoutIn(const UiBox& parent) const {
  const Vec2 span = (anchorMax_ - anchorMin_) * parent.size();
  const Vec2 extent = span + size_;
  const Vec2 min = pivotPointIn(parent) - extent * pivot_;
  return UiBox{min, min + extent};
}

void UiRect::dumpState(StateWriter& out) const {
  out["anchorMin"] = vec2Json(anchorMin_);
  out["anchorMax"] = vec2Json(anchorMax_);
  out["pivot"] = vec2Json(pivot_);
  out["position"] = vec2Json(position_);
  out["size"] = vec2Json(size_);
  if (ignoreSafeArea_) out["ignoreSafeArea"] = true;
}

void UiRect::describe(TypeBuilder<UiRect>& type) {
  type.field("anchorMin", &UiRect::anchorMin_)
      .field("anchorMax", &UiRect::anchorMax_)
      .field("pivot", &UiRect::pivot_)
      .field("position", &UiRect::position_)
      .field("size", &UiRect::size_)
      .field("ignoreSafeArea", &UiRect::ignoreSafeArea_);
}

bool laysOutInWholeScreen(const Object& object) {
  const UiRect* rect = object.getComponent<UiRect>();
  return rect != nullptr && rect->ignoreSafeArea() && object.parent() != nullptr &&
         object.parent()->getComponent<Canvas>() != nullptr;
}

std::optional<UiBox> screenRectOf(const Object& object, const UiScreen& screen) {
  // From the object up to the outermost canvas above it, then laid out from that canvas
  // down. A canvas nested in another is laid out like any object (its UiRect, or its
  // parent's rectangle), so it does not cover the screen.
  std::vector<const Object*> path;
  for (const Object* at = &object; at != nullptr; at = at->parent()) path.push_back(at);
  const Canvas* canvas = nullptr;
  std::size_t rootIndex = 0;
  for (std::size_t i = path.size(); i-- > 0;) {
    if ((canvas = path[i]->getComponent<Canvas>()) != nullptr) {
      rootIndex = i;
      break;
    }
  }
  if (canvas == nullptr) return std::nullopt;
  const std::vector<const Object*> chain(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(rootIndex));

  Placement placement{Vec2(canvas->scaleFor(screen)), canvas->safeAreaFor(screen).min};
  UiBox parent{Vec2(0.0f), canvas->sizeFor(screen)};
  UiBox box = parent;
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
    const Object& current = **at;
    if (at == chain.rbegin() && laysOutInWholeScreen(current)) parent = canvas->wholeScreenFor(screen);
    box = layoutOf(current, parent);
    // The object's scale about its pivot joins the placement of it and its children.
    const Vec3 scale3 = current.transform().localScale();
    const Vec2 scale{scale3.x, scale3.y};
    const Vec2 pivot = pivotPointOf(current, parent);
    placement.offset += placement.scale * pivot * (Vec2(1.0f) - scale);
    placement.scale *= scale;
    parent = box;
  }
  const Vec2 a = placement.apply(box.min);
  const Vec2 b = placement.apply(box.max);
  if (chain.empty()) return UiBox{Vec2(0.0f), canvas->effectiveScreenSize(screen.size)};
  return UiBox{glm::min(a, b), glm::max(a, b)};
}

}  // namespace engine
