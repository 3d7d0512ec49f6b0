/*
 * Builds the frame's interface as one mesh of coloured, textured quads and fans. build clears the
 * mesh and walks each canvas's objects depth first, so later shapes lie over earlier ones, and it
 * puts the focus frame last. Boxes are laid out in canvas units without the objects' scale or
 * turn; these gather in a separate affine placement that maps the units to screen pixels. The
 * screen text and rectangle methods append to the same mesh, so they must be called after build.
 * Sprite warnings and fitted text sizes are kept from one build to the next.
 */
#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/ImageFill.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextSettings.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Alpha multiplies too, so a tint with zero alpha hides the image.
Color multiply(Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

UiAffine scaledAbout(const UiAffine& parent, Vec2 pivot, Vec2 scale, float radians) {
  // In the parent's space: move the pivot to the origin, scale, turn, move back.
  UiAffine local;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // glm takes columns, so x maps to (c, -s): with y running down, a positive angle turns
  // anticlockwise on screen.
  const glm::mat2 turn{c, -s, s, c};
  local.linear = turn * glm::mat2(scale.x, 0.0f, 0.0f, scale.y);
  // Keeps the pivot where it is. With pivot (100, 50), scale 2 and no turn the offset is (-100,
  // -50), so (110, 50) goes to (120, 50) and the pivot stays put.
  local.offset = pivot - local.linear * pivot;
  UiAffine combined;
  combined.linear = parent.linear * local.linear;
  combined.offset = parent.linear * local.offset + parent.offset;
  return combined;
}

}  // namespace

// font and log may be null: without a font no text is drawn, and without a log a missing sprite
// goes unreported.
UiDrawList::UiDrawList(const SpriteAtlas& sprites, GlyphAtlas& glyphs, Font* font, Log* log)
    : sprites_(sprites), glyphs_(glyphs), font_(font), log_(log) {}

void UiDrawList::build(const World& world, const UiScreen& screen) {
  mesh_.clear();
  buttonOfImage_.clear();
  // Must be set before the canvases are visited, since fitting each label reads it.
  textScale_ = world.hasStore() ? uiTextScale(world.store()) : 1.0f;
  for (const Button* button : world.findComponents<Button>()) {
    // Lets drawImage find the tint from the image alone. If two buttons share a target image, the
    // one visited later wins.
    if (const Image* target = button->targetImage()) buttonOfImage_[target] = button;
  }
  for (const Canvas* canvas : canvasesInDrawOrder(world)) {
    const float scale = canvas->scaleFor(screen);
    UiAffine placement;
    placement.linear = glm::mat2(scale);
    // Layout starts at (0, 0) in canvas units, and this offset moves that point to the safe area's
    // corner on screen.
    placement.offset = canvas->safeAreaFor(screen).min;
    wholeScreen_ = canvas->wholeScreenFor(screen);
    visit(canvas->object(), UiBox{Vec2(0.0f), canvas->sizeFor(screen)}, placement, scale, true);
  }
  if (const UiSystem* ui = world.findSystem<UiSystem>()) {
    if (const Button* focused = ui->focusedButton()) drawFocus(*focused, screen);
  }
}

void UiDrawList::drawFocus(const Button& button, const UiScreen& screen) {
  // Where the hit test places the button, so the frame marks what "Use" will press.
  const auto box = screenRectOf(button.object(), screen);
  // The box is already in screen pixels, so the frame is drawn with a default placement, not a
  // canvas's.
  const Sprite* frame = sprites_.find(kFocusSprite);
  if (!box || frame == nullptr) return;
  addNineSlice(*frame, UiBox{box->min - Vec2(kFocusMargin), box->max + Vec2(kFocusMargin)}, kFocusColor, UiAffine{});
}

void UiDrawList::visit(const Object& object, const UiBox& parent, const UiAffine& parentPlacement, float canvasScale,
                       bool isCanvas) {
  // Returning here leaves out the whole subtree, whereas a disabled Image or Text further down
  // hides only itself.
  if (!object.activeInHierarchy()) return;
  UiBox box = parent;
  UiAffine placement = parentPlacement;
  if (!isCanvas) {
    // A canvas below another canvas lays out like any other object.
    const UiRect* rect = object.getComponent<UiRect>();
    // Without a UiRect the object passes its parent's box on to its children and turns about that
    // box's centre.
    box = rect ? rect->layoutIn(parent) : parent;
    const Vec2 pivot = rect ? rect->pivotPointIn(parent) : parent.center();
    const Vec3 scale = object.transform().localScale();
    const float turn = glm::radians(object.transform().localEulerAngles().z);
    if (scale.x != 1.0f || scale.y != 1.0f || turn != 0.0f) {
      placement = scaledAbout(parentPlacement, pivot, {scale.x, scale.y}, turn);
    }
    if (scale.x == 0.0f || scale.y == 0.0f) return;
  }
  // Image, then text, then children: this order puts a label over its own background and children
  // over their parent.
  if (const Image* image = object.getComponent<Image>(); image != nullptr && image->enabled()) {
    drawImage(*image, box, placement);
  }
  if (const Text* text = object.getComponent<Text>(); text != nullptr && text->enabled()) {
    drawText(*text, box, placement, canvasScale);
  }
  for (const Object* child : object.children()) {
    // A backdrop right under the canvas may reach under the notch (UiRect::ignoreSafeArea).
    const bool whole = isCanvas && laysOutInWholeScreen(*child);
    // Both boxes go through the same placement, so wholeScreen_ has to be in this canvas's units,
    // measured from the safe area's corner.
    visit(*child, whole ? wholeScreen_ : box, placement, canvasScale, false);
  }
}

void UiDrawList::drawImage(const Image& image, const UiBox& box, const UiAffine& placement) {
  Color color = image.color();
  if (auto button = buttonOfImage_.find(&image); button != buttonOfImage_.end()) {
    color = multiply(color, button->second->tint());
  }
  // Comes before the sprite lookup, so an invisible image does not warn about a missing sprite.
  if (color.a <= 0.0f) return;
  const Sprite* sprite = image.sprite().empty() ? &sprites_.white() : sprites_.find(image.sprite());
  if (sprite == nullptr) {
    // insert reports true only the first time, so each missing name is logged once, with the path
    // of the first object that used it.
    if (log_ != nullptr && warnedSprites_.insert(image.sprite()).second) {
      log_->warning("render", "no sprite named \"" + image.sprite() + "\"; " + image.object().path() +
                                  " draws a plain rectangle");
    }
    sprite = &sprites_.white();
  }
  const Vec2 size = box.size();
  // Written as a negated comparison so that a NaN size is turned away as well.
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;

  // A fill of 1 or more counts as whole and keeps its nine-slice corners; a partial fill ignores
  // the border and stretches the sprite over the full box before cutting it.
  const bool whole = image.fillMethod() == FillMethod::Simple || image.fillAmount() >= 1.0f;
  if (whole && sprite->border != Vec4(0.0f)) {
    addNineSlice(*sprite, box, color, placement);
    return;
  }
  if (whole) {
    mesh_.addQuad(UiTexture::Sprites, box.min, box.max, sprite->uvMin, sprite->uvMax, color, placement);
    return;
  }
  const FillFan fan = fillFan(image.fillMethod(), image.fillAmount(), image.fillOrigin(), image.fillClockwise());
  if (fan.points.size() < 3) return;
  std::vector<Vec2> points;
  std::vector<Vec2> uvs;
  points.reserve(fan.points.size());
  uvs.reserve(fan.points.size());
  for (Vec2 unit : fan.points) {
    // The fan's y runs up; the screen's down.
    points.push_back({box.min.x + unit.x * size.x, box.max.y - unit.y * size.y});
    uvs.push_back({sprite->uvMin.x + unit.x * (sprite->uvMax.x - sprite->uvMin.x),
                   sprite->uvMax.y - unit.y * (sprite->uvMax.y - sprite->uvMin.y)});
  }
  mesh_.addFan(UiTexture::Sprites, points, uvs, color, placement);
}

void UiDrawList::addNineSlice(const Sprite& sprite, const UiBox& box, Color color, const UiAffine& placement) {
  // Corners keep their size (one sprite pixel per unit of the box, shrunk evenly when the box
  // is smaller than its corners), edges and middle stretch.
  const Vec2 size = box.size();
  // The 1e-3 floor avoids dividing by zero for a side without a border.
  const float fitX = std::min(1.0f, size.x / std::max(sprite.border.x + sprite.border.z, 1e-3f));
  const float fitY = std::min(1.0f, size.y / std::max(sprite.border.y + sprite.border.w, 1e-3f));
  // One factor for both axes keeps corners in proportion. With borders of 20, a box 30 wide and
  // 100 high gives min(0.75, 1) = 0.75: corners shrink to 15 and the middle column has no width.
  const float fit = std::min(fitX, fitY);
  const float xs[] = {box.min.x, box.min.x + sprite.border.x * fit, box.max.x - sprite.border.z * fit, box.max.x};
  const float ys[] = {box.min.y, box.min.y + sprite.border.y * fit, box.max.y - sprite.border.w * fit, box.max.y};
  const Vec2 uvSpan = sprite.uvMax - sprite.uvMin;
  // The texture cuts do not use fit, so a shrunken corner still shows all of its picture: a border
  // of 20 on a 64 pixel sprite is always 20/64 of the span.
  const float us[] = {sprite.uvMin.x, sprite.uvMin.x + uvSpan.x * sprite.border.x / sprite.pixelSize.x,
                      sprite.uvMax.x - uvSpan.x * sprite.border.z / sprite.pixelSize.x, sprite.uvMax.x};
  const float vs[] = {sprite.uvMin.y, sprite.uvMin.y + uvSpan.y * sprite.border.y / sprite.pixelSize.y,
                      sprite.uvMax.y - uvSpan.y * sprite.border.w / sprite.pixelSize.y, sprite.uvMax.y};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      mesh_.addQuad(UiTexture::Sprites, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                    {us[column + 1], vs[row + 1]}, color, placement);
    }
  }
}

void UiDrawList::drawText(const Text& text, const UiBox& box, const UiAffine& placement, float canvasScale) {
  if (font_ == nullptr || text.text().empty() || text.color().a <= 0.0f || !(canvasScale > 0.0f)) return;
  // Text is laid out in screen pixels at the size it is rasterised at; the placement's
  // canvas scale is taken back out so only the objects' own scale and turn remain.
  UiAffine pixels = placement;
  // The offset is in screen pixels already and stays. At canvas scale 2, x 10 becomes 20 in
  // pixelBox and is no longer doubled by the matrix, so it lands in the same place.
  pixels.linear = placement.linear * (1.0f / canvasScale);
  const UiBox pixelBox{box.min * canvasScale, box.max * canvasScale};
  const int pixelSize = fittedSize(text, canvasScale, pixelBox);
  for (const PlacedGlyph& glyph : layoutText(*font_, glyphs_, text.text(), pixelSize, pixelBox, text.alignment())) {
    mesh_.addQuad(UiTexture::Glyphs, glyph.min, glyph.max, glyph.uvMin, glyph.uvMax, text.color(), pixels);
  }
}

int UiDrawList::fittedSize(const Text& text, float canvasScale, const UiBox& pixelBox) {
  // Labels keep their text and box from frame to frame, so each fit is worked out once; a
  // label that changes every frame (a count) would fill the cache, hence the bound.
  const Vec2 size = pixelBox.size();
  // The alignment is left out because it moves a label's bounds but not its size. The box is
  // rounded to whole pixels, so tiny changes reuse the entry.
  FitKey key{text.text(), text.fontSize(), canvasScale * textScale_, static_cast<int>(std::lround(size.x)),
             static_cast<int>(std::lround(size.y))};
  if (auto found = fits_.find(key); found != fits_.end()) return found->second;
  // Dropping everything at the bound costs one new fit for each label still in use.
  if (fits_.size() >= kFitCacheSize) fits_.clear();
  const int fitted =
      fitLabel(*font_, text.text(), text.fontSize(), canvasScale, textScale_, pixelBox, text.alignment()).pixelSize;
  fits_.emplace(std::move(key), fitted);
  return fitted;
}

void UiDrawList::addScreenText(std::string_view text, Vec2 topLeft, int pixelSize, Color color) {
  if (font_ == nullptr) return;
  // The box is so large that in practice only '\n' breaks a line, and upper left alignment keeps
  // its far edges from mattering. The size is used as given, with no fitting or text scale.
  const UiBox box{topLeft, topLeft + Vec2(1e6f, 1e6f)};
  for (const PlacedGlyph& glyph : layoutText(*font_, glyphs_, text, pixelSize, box, TextAlignment::UpperLeft)) {
    mesh_.addQuad(UiTexture::Glyphs, glyph.min, glyph.max, glyph.uvMin, glyph.uvMax, color);
  }
}

void UiDrawList::addScreenRect(const UiBox& box, Color color) {
  // The white sprite has full coverage, so the rectangle takes its colour and opacity from color
  // alone.
  const Sprite& white = sprites_.white();
  mesh_.addQuad(UiTexture::Sprites, box.min, box.max, white.uvMin, white.uvMax, color);
}

}  // namespace engine
