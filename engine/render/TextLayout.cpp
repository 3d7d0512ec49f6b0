/*
 * Turns UTF-8 text into positioned glyph quads and finds the pixel size at which a label fits its
 * box. Text is decoded first, then measureText breaks it into lines of character indices, and both
 * fitting and layout work from those lines. Fitting repeats the measurement at different sizes,
 * while layoutText measures once at the size it is given and takes glyphs from the atlas. Both
 * must wrap at the same width, or a size that fitted could break differently when drawn.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length; 0 marks a stray continuation byte or an invalid
    // lead. For C3 A9 the length is 2 and the value (3 << 6) | 0x29 = 0xE9.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t value = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    bool good = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; good && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      good = (next >> 6) == 0x2;
      value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are as broken as a cut sequence.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (good && (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))) good = false;
    // Skipping only one byte lets the bytes after a cut sequence be read afresh: E2 82 41 becomes
    // two U+FFFD and then 'A'.
    if (!good) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(value);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

TextMeasure measureText(Font& font, std::string_view utf8, int pixelSize, float maxWidth) {
  TextMeasure measure;
  measure.characters = decodeUtf8(utf8);
  measure.lineHeight = font.lineHeight(pixelSize);
  const std::u32string& chars = measure.characters;
  const auto widthOf = [&](std::size_t begin, std::size_t end) {
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
      width += font.advance(pixelSize, chars[i]);
      if (i + 1 < end) width += font.kerning(pixelSize, chars[i], chars[i + 1]);
    }
    return width;
  };
  const auto push = [&](std::size_t begin, std::size_t end) {
    // Trailing spaces at a wrap take no room.
    while (end > begin && chars[end - 1] == U' ') --end;
    measure.lines.push_back(TextLine{begin, end, widthOf(begin, end)});
  };

  std::size_t lineBegin = 0;
  std::size_t lastBreak = std::u32string::npos;  // a space where the line may break
  float width = 0.0f;
  // Runs one past the end so the last line is pushed too. Empty text therefore gives one empty
  // line, and a final '\n' adds one more.
  for (std::size_t i = 0; i <= chars.size(); ++i) {
    if (i == chars.size() || chars[i] == U'\n') {
      push(lineBegin, i);
      lineBegin = i + 1;
      lastBreak = std::u32string::npos;
      width = 0.0f;
      continue;
    }
    const float step = font.advance(pixelSize, chars[i]) + (i > lineBegin ? font.kerning(pixelSize, chars[i - 1], chars[i]) : 0.0f);
    // Spaces never start a wrap, and i > lineBegin leaves at least one character on a line however
    // narrow the width. With advances of 10, no kerning and maxWidth 35, "ab cd" reaches 30 after
    // the space; 'c' would make 40, so the line breaks at the space.
    if (chars[i] != U' ' && width + step > maxWidth && i > lineBegin) {
      if (lastBreak != std::u32string::npos && lastBreak > lineBegin) {
        push(lineBegin, lastBreak);
        lineBegin = lastBreak + 1;
      } else {
        push(lineBegin, i);
        lineBegin = i;
      }
      while (lineBegin < i && chars[lineBegin] == U' ') ++lineBegin;
      lastBreak = std::u32string::npos;
      // The characters from the new line's start up to i have already been passed, so their width
      // is measured again here.
      width = widthOf(lineBegin, i + 1);
      continue;
    }
    if (chars[i] == U' ') lastBreak = i;
    width += step;
  }
  for (const TextLine& line : measure.lines) measure.size.x = std::max(measure.size.x, line.width);
  measure.size.y = measure.lineHeight * static_cast<float>(measure.lines.size());
  return measure;
}

bool textFits(Font& font, std::string_view utf8, int pixelSize, Vec2 boxSize) {
  // The same slack as layoutText, so what fits here lays out on the same lines there.
  const TextMeasure measure = measureText(font, utf8, pixelSize, boxSize.x + 0.5f);
  for (std::size_t i = 0; i < measure.lines.size(); ++i) {
    if (measure.lines[i].width > boxSize.x + 0.5f) return false;
    // A line that starts where the one before ended broke inside a word.
    if (i > 0 && measure.lines[i].begin == measure.lines[i - 1].end && measure.lines[i].begin > 0 &&
        measure.characters[measure.lines[i].begin - 1] != U'\n') {
      return false;
    }
  }
  // Only the single-line case ignores the line height; from two lines on, the full height counts.
  const float height = measure.lines.size() > 1 ? measure.size.y : static_cast<float>(pixelSize);
  return height <= boxSize.y + 0.5f;
}

int fittedTextSize(Font& font, std::string_view utf8, int wanted, int smallest, Vec2 boxSize) {
  // Keeps the range from turning round when the player's text scale takes wanted below the
  // smallest size.
  smallest = std::min(smallest, wanted);
  if (textFits(font, utf8, wanted, boxSize)) return wanted;
  // Fitting only gets easier as the size falls, so the largest size that fits is a bisection away.
  int low = smallest;
  int high = wanted;
  if (!textFits(font, utf8, low, boxSize)) return smallest;
  // low always fits and high never does. From 20 to 40 with 27 the largest fit, it tries 30, 25,
  // 27 and 28, then returns 27.
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    (textFits(font, utf8, middle, boxSize) ? low : high) = middle;
  }
  return low;
}

LabelFit fitLabel(Font& font, std::string_view utf8, int fontSize, float canvasScale, float textScale,
                  const UiBox& box, TextAlignment alignment) {
  const float size = static_cast<float>(fontSize) * canvasScale;
  const int wanted = Font::clampSize(static_cast<int>(std::lround(size * textScale)));
  // The floor leaves out textScale. Font size 24 at canvas scale 2 and text scale 1.5 gives 72
  // wanted and 24 smallest, before clampSize.
  const int smallest = Font::clampSize(static_cast<int>(std::lround(size * kSmallestLabelScale)));
  LabelFit fit;
  fit.pixelSize = fittedTextSize(font, utf8, wanted, smallest, box.size());
  fit.fits = textFits(font, utf8, fit.pixelSize, box.size());
  const TextMeasure measure = measureText(font, utf8, fit.pixelSize, box.size().x + 0.5f);
  // Relies on TextAlignment's values running row by row, left to right from the top: value 5 is
  // column 2, row 1, the middle right.
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  const float left = column == 0 ? box.min.x : column == 1 ? box.center().x - measure.size.x * 0.5f
                                                            : box.max.x - measure.size.x;
  const float top = row == 0 ? box.min.y : row == 1 ? box.center().y - measure.size.y * 0.5f : box.max.y - measure.size.y;
  fit.bounds = UiBox{{left, top}, {left + measure.size.x, top + measure.size.y}};
  return fit;
}

std::vector<PlacedGlyph> layoutText(Font& font, GlyphAtlas& atlas, std::string_view utf8, int pixelSize,
                                    const UiBox& box, TextAlignment alignment) {
  std::vector<PlacedGlyph> placed;
  if (utf8.empty()) return placed;
  // A little slack keeps a label that exactly fits from wrapping on rounding.
  const TextMeasure measure = measureText(font, utf8, pixelSize, box.size().x + 0.5f);
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  const float top = row == 0 ? box.min.y : row == 1 ? box.center().y - measure.size.y * 0.5f : box.max.y - measure.size.y;
  const float ascent = font.ascent(pixelSize);
  // Rounding the first baseline, and each line's pen below, starts the text on whole pixels; later
  // advances may be fractional.
  float baseline = std::round(top + ascent);
  for (const TextLine& line : measure.lines) {
    float pen = column == 0 ? box.min.x : column == 1 ? box.center().x - line.width * 0.5f : box.max.x - line.width;
    pen = std::round(pen);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const char32_t character = measure.characters[i];
      const AtlasGlyph* glyph = atlas.glyph(font, pixelSize, character);
      // A character without a glyph still takes its advance, so the text after it keeps its place,
      // but no kerning is added after it.
      if (glyph == nullptr) {
        pen += font.advance(pixelSize, character);
        continue;
      }
      if (glyph->size.x > 0.0f) {
        const Vec2 min{pen + glyph->offset.x, baseline + glyph->offset.y};
        placed.push_back(PlacedGlyph{min, min + glyph->size, glyph->uvMin, glyph->uvMax});
      }
      pen += glyph->advance;
      if (i + 1 < line.end) pen += font.kerning(pixelSize, character, measure.characters[i + 1]);
    }
    baseline += measure.lineHeight;
  }
  return placed;
}

}  // namespace engine
