/*
 * Packs glyph bitmaps left to right on shelves in one CPU image and remembers where each went.
 * glyph() answers from the map or rasterises, places and records a new entry, widening the range
 * of rows to upload. Returned pointers and texture rectangles hold until a wipe, which
 * beginFrame() does only after a glyph has failed to fit.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace engine {

namespace {
// Blank pixels between glyphs keep linear filtering from bleeding a neighbour in.
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), 0), dirtyEnd_(height) {}

void GlyphAtlas::beginFrame() {
  if (full_) wipe();
}

void GlyphAtlas::wipe() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  glyphs_.clear();
  cursorX_ = cursorY_ = 1;
  shelfHeight_ = 0;
  full_ = false;
  dirtyFirst_ = 0;
  dirtyEnd_ = height_;
  ++generation_;
}

void GlyphAtlas::markUploaded() { dirtyFirst_ = dirtyEnd_ = 0; }

const AtlasGlyph* GlyphAtlas::glyph(Font& font, int pixelSize, char32_t character) {
  pixelSize = Font::clampSize(pixelSize);
  const std::uint64_t id = key(pixelSize, character);
  if (auto known = glyphs_.find(id); known != glyphs_.end()) return &known->second;
  // Once full, even a small new glyph is refused until the wipe; those already placed are still
  // served above.
  if (full_) return nullptr;
  const auto image = font.rasterize(pixelSize, character);
  if (!image) return nullptr;

  AtlasGlyph placed;
  placed.advance = image->advance;
  if (image->width > 0 && image->height > 0) {
    // Too wide for any shelf: full_ stays unset, since a wipe would not make room.
    if (image->width + 2 * kPadding > width_) return nullptr;
    // At width 1024 with the cursor at 1000, a 23 pixel glyph just fits (1000 + 23 + 1) and a 24
    // pixel one opens a new shelf.
    if (cursorX_ + image->width + kPadding > width_) {
      cursorX_ = 1;
      cursorY_ += shelfHeight_ + kPadding;
      shelfHeight_ = 0;
    }
    if (cursorY_ + image->height + kPadding > height_) {
      full_ = true;
      return nullptr;
    }
    for (int y = 0; y < image->height; ++y) {
      std::copy_n(&image->coverage[static_cast<std::size_t>(y * image->width)], image->width,
                  &pixels_[static_cast<std::size_t>((cursorY_ + y) * width_ + cursorX_)]);
    }
    const Vec2 atlas{static_cast<float>(width_), static_cast<float>(height_)};
    placed.uvMin = Vec2(cursorX_, cursorY_) / atlas;
    placed.uvMax = Vec2(cursorX_ + image->width, cursorY_ + image->height) / atlas;
    placed.size = Vec2(image->width, image->height);
    placed.offset = Vec2(image->offsetX, image->offsetY);
    // An empty range is replaced, not widened, or its leftover 0 would drag the upload back to row
    // 0.
    if (dirtyFirst_ >= dirtyEnd_) {
      dirtyFirst_ = cursorY_;
      dirtyEnd_ = cursorY_ + image->height;
    } else {
      dirtyFirst_ = std::min(dirtyFirst_, cursorY_);
      dirtyEnd_ = std::max(dirtyEnd_, cursorY_ + image->height);
    }
    cursorX_ += image->width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, image->height);
  }
  return &glyphs_.emplace(id, placed).first->second;
}

}  // namespace engine
