#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/ui/UiScreen.h"

namespace engine {

class Object;

// An axis-aligned rectangle: canvas units or screen pixels, origin top left, y down.
struct UiBox {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  [[nodiscard]] Vec2 size() const { return max - min; }
  [[nodiscard]] Vec2 center() const { return (min + max) * 0.5f; }
  // Left and top edges inside, right and bottom edges outside, so a box of no width
  // (a button scaled to 0) contains nothing.
  [[nodiscard]] bool contains(Vec2 point) const {
    return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
  }
  friend bool operator==(const UiBox&, const UiBox&) = default;
};

// Where a UI object sits inside its parent's rectangle (the canvas for a top-level one).
// All in canvas units, origin at the top left, y down; fractions of the parent run from
// (0, 0) at its top left to (1, 1) at its bottom right.
//   anchorMin, anchorMax  fractions of the parent marking the anchor span; equal for a fixed
//                         size, apart to stretch with the parent ((0, 0)–(1, 1) fills it)
//   pivot                 the fraction of this rectangle that position places and that
//                         scale and rotation turn about; (0.5, 0.5) is its centre
//   position              from the anchor point (the pivot's fraction of the anchor span)
//                         to the pivot
//   size                  added to the anchor span: the size itself for equal anchors, the
//                         margin (negative to inset) for stretching ones
// The object's transform scale (x, y) scales the rectangle and its children about the pivot,
// so a button tweened to scale 0 can no longer be hit. Its transform position is not used;
// rotation is left to the renderer and ignored by hit testing. An object between the canvas
// and a UiRect that has none of its own fills its parent.
//
// On a phone with a notch a canvas fits itself to the safe area (UiScreen); an object right
// under a canvas with ignoreSafeArea set is laid out in the whole screen instead, so a backdrop
// or a dimming panel reaches under the notch too. Anywhere else the flag does nothing.
//
// Scene file ("UiRect"): anchorMin, anchorMax, pivot, position, size: each [x, y]; defaults
// anchors and pivot [0.5, 0.5], position [0, 0], size [100, 100]; ignoreSafeArea, default false.
class UiRect : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 position() const { return position_; }
  Vec2 size() const { return size_; }
  void setAnchorMin(Vec2 anchor) { anchorMin_ = anchor; }
  void setAnchorMax(Vec2 anchor) { anchorMax_ = anchor; }
  void setAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
  }
  void setPivot(Vec2 pivot) { pivot_ = pivot; }
  void setPosition(Vec2 position) { position_ = position; }
  void setSize(Vec2 size) { size_ = size; }
  [[nodiscard]] bool ignoreSafeArea() const { return ignoreSafeArea_; }
  void setIgnoreSafeArea(bool ignore) { ignoreSafeArea_ = ignore; }

  // This rectangle inside a parent rectangle, before this object's own scale.
  [[nodiscard]] UiBox layoutIn(const UiBox& parent) const;
  // The point of parent space that position places (the pivot's place).
  [[nodiscard]] Vec2 pivotPointIn(const UiBox& parent) const;

  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<UiRect>& type);

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 position_{0.0f, 0.0f};
  Vec2 size_{100.0f, 100.0f};
  bool ignoreSafeArea_ = false;
};

// The object's rectangle in screen pixels on this screen (a size without a positive width and
// height means "unknown": the canvas's reference size), laid out through its parents from the
// outermost Canvas at or above it, in that canvas's safe area. The object of that canvas covers
// the whole screen; a canvas nested in it is laid out like any other object. Empty when no
// canvas is at or above the object.
[[nodiscard]] std::optional<UiBox> screenRectOf(const Object& object, const UiScreen& screen);

// Whether the object lays out in its canvas's whole screen rather than its safe area: it sits
// right under a canvas and its UiRect says ignoreSafeArea.
[[nodiscard]] bool laysOutInWholeScreen(const Object& object);

}  // namespace engine
