#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Font;
class GlyphAtlas;

// The characters of UTF-8 text; a broken sequence reads as U+FFFD, one per bad byte.
[[nodiscard]] std::u32string decodeUtf8(std::string_view text);

// A line of laid-out text: its characters [begin, end) of the decoded text (without the
// break that ends it) and its width in pixels.
struct TextLine {
  std::size_t begin = 0;
  std::size_t end = 0;
  float width = 0.0f;
};

// Text broken into lines at a pixel size: at each '\n', and where a line would grow wider
// than maxWidth (between words, or inside a word longer than the width). Spaces where a line
// breaks are dropped. size is the widest line by lines × line height.
struct TextMeasure {
  std::u32string characters;
  std::vector<TextLine> lines;
  Vec2 size{0.0f};
  float lineHeight = 0.0f;
};

[[nodiscard]] TextMeasure measureText(Font& font, std::string_view utf8, int pixelSize, float maxWidth);

// Whether the text at this pixel size stays inside a box of this size (pixels): wrapped to the
// width with no word broken inside, and its lines within the height (one line needs only its
// pixel size of height; a line's leading may spill).
[[nodiscard]] bool textFits(Font& font, std::string_view utf8, int pixelSize, Vec2 boxSize);
// The largest pixel size from wanted down to smallest at which the text fits the box;
// smallest when even that does not.
[[nodiscard]] int fittedTextSize(Font& font, std::string_view utf8, int wanted, int smallest, Vec2 boxSize);

// How a label is drawn: its font size in canvas units × the canvas's scale × the player's text
// scale, brought down as far as kSmallestLabelScale of its unscaled size to fit the box (screen
// pixels); bounds is where its lines land in the box, as layoutText aligns them. fits is false
// when even the smallest size overflows the box.
struct LabelFit {
  int pixelSize = 0;
  UiBox bounds;
  bool fits = true;
};
inline constexpr float kSmallestLabelScale = 0.5f;
[[nodiscard]] LabelFit fitLabel(Font& font, std::string_view utf8, int fontSize, float canvasScale, float textScale,
                                const UiBox& box, TextAlignment alignment);

// One glyph quad in screen pixels with its atlas rectangle.
struct PlacedGlyph {
  Vec2 min;
  Vec2 max;
  Vec2 uvMin;
  Vec2 uvMax;
};

// Lays the text out in a box (screen pixels, origin top left) at a pixel size, wrapped to
// the box's width and aligned in it; lines that do not fit the height still draw (they
// overflow at the bottom or top, as the alignment pulls). Glyphs come from the atlas.
[[nodiscard]] std::vector<PlacedGlyph> layoutText(Font& font, GlyphAtlas& atlas, std::string_view utf8,
                                                  int pixelSize, const UiBox& box, TextAlignment alignment);

}  // namespace engine
