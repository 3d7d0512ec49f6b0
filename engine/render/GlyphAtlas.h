#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Font;

// A glyph placed in the atlas: its texture rectangle (0..1, origin top left), its size in
// pixels and where its top left sits from the pen on the baseline.
struct AtlasGlyph {
  Vec2 uvMin{0.0f};
  Vec2 uvMax{0.0f};
  Vec2 size{0.0f};
  Vec2 offset{0.0f};
  float advance = 0.0f;
};

// Our own glyph atlas: one coverage byte a pixel, glyphs rasterised by the font on first
// use at each pixel size and packed on shelves. When the atlas fills up (many sizes, many
// characters) it is wiped at the start of the next frame and refilled by what is drawn;
// glyphs that do not fit in the frame that fills it are left out of that frame only.
// The pixels live on the CPU; the renderer uploads the rows that changed.
class GlyphAtlas {
 public:
  explicit GlyphAtlas(int width = 1024, int height = 1024);

  // Start of a frame: wipes a full atlas.
  void beginFrame();
  // The glyph at that size, rasterised and packed if new; nullptr when the atlas is full or
  // the font cannot draw it.
  [[nodiscard]] const AtlasGlyph* glyph(Font& font, int pixelSize, char32_t character);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Rows changed since markUploaded(), as [first, last); empty when first >= last.
  [[nodiscard]] int dirtyFirstRow() const { return dirtyFirst_; }
  [[nodiscard]] int dirtyEndRow() const { return dirtyEnd_; }
  void markUploaded();
  // Changes each time the atlas is wiped (every glyph's place is then forgotten).
  [[nodiscard]] std::uint32_t generation() const { return generation_; }
  [[nodiscard]] std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  static std::uint64_t key(int pixelSize, char32_t character) {
    return (static_cast<std::uint64_t>(pixelSize) << 32) | character;
  }
  void wipe();

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  int cursorX_ = 1;
  int cursorY_ = 1;
  int shelfHeight_ = 0;
  bool full_ = false;
  int dirtyFirst_ = 0;
  int dirtyEnd_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
