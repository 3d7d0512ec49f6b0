/*
 * Converts UTF-8 to 16-bit units and turns single units back into UTF-8 for typing. toUtf16Units
 * decodes one code point at a time and splits those above 0xFFFF into surrogate pairs. typedStep
 * looks at a unit's neighbour to tell a pair from a stray half, so it needs the whole line and not
 * just the unit.
 */
#include "game/level/TypedText.h"

#include "engine/core/Utf8.h"

namespace game {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// One code point from text at index, moving index past it.
char32_t decodeOne(std::string_view text, std::size_t& index) {
  const auto lead = static_cast<unsigned char>(text[index]);
  int length = 0;
  char32_t point = 0;
  // The smallest code point that needs this length; the bytes C0 AF decode to 0x2F, below 0x80,
  // and are refused as overlong.
  char32_t minimum = 0;
  if (lead < 0x80u) {
    ++index;
    return lead;
  } else if ((lead & 0xE0u) == 0xC0u) {
    length = 2;
    point = lead & 0x1Fu;
    minimum = 0x80;
  } else if ((lead & 0xF0u) == 0xE0u) {
    length = 3;
    point = lead & 0x0Fu;
    minimum = 0x800;
  } else if ((lead & 0xF8u) == 0xF0u) {
    length = 4;
    point = lead & 0x07u;
    minimum = 0x10000;
  } else {
    ++index;
    return kReplacement;
  }
  // A sequence cut off by the end of the text, or broken by a wrong byte below, costs only its
  // lead byte. The bytes after it are decoded afresh, so a valid character there is kept.
  if (index + static_cast<std::size_t>(length) > text.size()) {
    ++index;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[index + static_cast<std::size_t>(i)]);
    if (!isContinuation(byte)) {
      ++index;
      return kReplacement;
    }
    point = (point << 6) | (byte & 0x3Fu);
  }
  index += static_cast<std::size_t>(length);
  // Overlong forms, surrogates and points past the last plane are not characters.
  if (point < minimum || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return kReplacement;
  return point;
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string toUtf16Units(std::string_view text) {
  std::u16string units;
  // Enough for any input, as no sequence gives more units than it has bytes.
  units.reserve(text.size());
  std::size_t index = 0;
  while (index < text.size()) {
    const char32_t point = decodeOne(text, index);
    if (point >= 0x10000) {
      // U+1F600 has offset 0xF600, which gives the units 0xD83D and 0xDE00.
      const char32_t offset = point - 0x10000;
      units += static_cast<char16_t>(0xD800 + (offset >> 10));
      units += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    } else {
      units += static_cast<char16_t>(point);
    }
  }
  return units;
}

std::string typedStep(std::u16string_view line, std::size_t index) {
  std::string out;
  if (index >= line.size()) return out;
  const char16_t unit = line[index];
  if (isHighSurrogate(unit)) {
    if (index + 1 < line.size() && isLowSurrogate(line[index + 1])) return out;
    engine::appendUtf8(out, kReplacement);
  } else if (isLowSurrogate(unit)) {
    if (index > 0 && isHighSurrogate(line[index - 1])) {
      // Reverses the split: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      engine::appendUtf8(out, 0x10000 + ((static_cast<char32_t>(line[index - 1]) - 0xD800) << 10) + (unit - 0xDC00));
    } else {
      engine::appendUtf8(out, kReplacement);
    }
  } else {
    engine::appendUtf8(out, unit);
  }
  return out;
}

}  // namespace game
