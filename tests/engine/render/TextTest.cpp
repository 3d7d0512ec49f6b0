/*
 * Checks the path from a byte string to placed glyphs: decoding UTF-8, loading a font, measuring
 * and wrapping lines, placing ink in a box and keeping glyph images in an atlas. The fixture loads
 * the font afresh for each test, and tests that use it stop at once if it is null. Measuring needs
 * the font alone, while layout also takes an atlas. The atlas works by frames: once full it
 * refuses glyphs, and the next frame start wipes it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using rendertest::fontPath;
using rendertest::QuietLog;

TEST(Utf8, DecodesGoodTextAndReplacesEachBrokenByte) {
  struct Case {
    const char* name;
    std::string text;
    std::u32string expected;
  };
  // Replacement goes by the byte, not by the sequence: the cut E2 82 gives two U+FFFD, and the
  // four bytes of F4 90 80 80 give four.
  const Case cases[] = {
      {"ascii", "Hi!", U"Hi!"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\xA6", U"\u00E9\u20AC\U0001F526"},
      {"a cut sequence at the end", "ok\xE2\x82", U"ok\uFFFD\uFFFD"},
      {"a stray continuation byte", "a\x80z", U"a\uFFFDz"},
      {"an overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"a surrogate half", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"past the last code point", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.name;
}

class TextFixture : public ::testing::Test {
 protected:
  // Declared before the font because members are initialised in order and loading already writes
  // to this log.
  QuietLog log;
  std::unique_ptr<Font> font = Font::load(fontPath(), log);
};

TEST_F(TextFixture, AMissingOrBrokenFontIsOneErrorAndNoFont) {
  // A log of its own, so the capture counts just the two loads below: one path that does not exist
  // and one file that exists but holds no font.
  QuietLog quiet;
  LogCapture capture(quiet);
  EXPECT_EQ(Font::load("/nonexistent/font.ttf", quiet), nullptr);
  EXPECT_EQ(Font::load(std::string(DIMLIGHT_SOURCE_DIR) + "/assets/fonts/DejaVuSans-LICENSE.txt", quiet), nullptr);
  EXPECT_EQ(capture.lines().size(), 2u) << capture.text();
  EXPECT_TRUE(capture.contains("render", "font.ttf")) << capture.text();
}

TEST_F(TextFixture, MeasuresWidthByCharactersAndSize) {
  ASSERT_NE(font, nullptr);
  // A limit of a million is far wider than the text, so nothing wraps and the widths compare as
  // single lines.
  const TextMeasure narrow = measureText(*font, "iiii", 32, 1e6f);
  const TextMeasure wide = measureText(*font, "WWWW", 32, 1e6f);
  const TextMeasure big = measureText(*font, "WWWW", 64, 1e6f);
  EXPECT_GT(wide.size.x, narrow.size.x * 2.0f);
  EXPECT_NEAR(big.size.x, wide.size.x * 2.0f, wide.size.x * 0.1f);
  EXPECT_EQ(wide.lines.size(), 1u);
  EXPECT_NEAR(wide.size.y, font->lineHeight(32), 0.01f);
  const TextMeasure empty = measureText(*font, "", 32, 1e6f);
  EXPECT_EQ(empty.size.x, 0.0f);
}

TEST_F(TextFixture, WrapsBetweenWordsInsideLongWordsAndAtLineBreaks) {
  ASSERT_NE(font, nullptr);
  const std::string sentence = "Find the three keys before the light dies";
  const float oneLine = measureText(*font, sentence, 24, 1e6f).size.x;
  // At 0.4 of the full width two lines hold at most 0.8 of the sentence, so it takes three or
  // more.
  const float width = oneLine * 0.4f;
  const TextMeasure wrapped = measureText(*font, sentence, 24, width);
  EXPECT_GE(wrapped.lines.size(), 3u);
  std::u32string rejoined;
  for (const TextLine& line : wrapped.lines) {
    EXPECT_LE(line.width, width + 0.01f);
    // A line is a half-open range into the decoded characters, not into the UTF-8 bytes.
    const std::u32string part = wrapped.characters.substr(line.begin, line.end - line.begin);
    EXPECT_FALSE(part.empty());
    EXPECT_NE(part.front(), U' ') << "a wrapped line starts with the space it broke at";
    EXPECT_NE(part.back(), U' ');
    // One space is put back for each break, so the comparison below fails if wrapping drops a
    // letter or keeps the space as well.
    rejoined += (rejoined.empty() ? U"" : U" ") + part;
  }
  EXPECT_EQ(rejoined, decodeUtf8(sentence)) << "breaking between words loses or repeats nothing";

  // With no space to break at, the word itself has to be split to stay within 60 pixels.
  const TextMeasure word = measureText(*font, "Unbreakablewordthatgoeson", 24, 60.0f);
  EXPECT_GE(word.lines.size(), 3u);
  for (const TextLine& line : word.lines) EXPECT_LE(line.width, 60.01f);

  // The empty line between the two breaks has no width but still takes a full line of height.
  const TextMeasure lines = measureText(*font, "one\n\ntwo", 24, 1e6f);
  ASSERT_EQ(lines.lines.size(), 3u);
  EXPECT_EQ(lines.lines[1].width, 0.0f);
  EXPECT_NEAR(lines.size.y, 3.0f * lines.lineHeight, 0.01f);
}

// The ink of placed glyphs, as one box.
UiBox inkOf(const std::vector<PlacedGlyph>& glyphs) {
  // Starts inside out so that the first glyph sets both corners; an empty list returns it that
  // way.
  UiBox ink{Vec2(1e9f), Vec2(-1e9f)};
  for (const PlacedGlyph& glyph : glyphs) {
    ink.min = glm::min(ink.min, glyph.min);
    ink.max = glm::max(ink.max, glyph.max);
  }
  return ink;
}

TEST_F(TextFixture, AlignmentPlacesTheInkInTheBox) {
  ASSERT_NE(font, nullptr);
  GlyphAtlas atlas;
  const UiBox box{{100, 100}, {500, 300}};
  struct Case {
    TextAlignment alignment;
    int column;  // 0 left, 1 centre, 2 right
    int row;
  };
  const Case cases[] = {{TextAlignment::UpperLeft, 0, 0},    {TextAlignment::MiddleCenter, 1, 1},
                        {TextAlignment::LowerRight, 2, 2},   {TextAlignment::UpperRight, 2, 0},
                        {TextAlignment::LowerLeft, 0, 2},    {TextAlignment::MiddleLeft, 0, 1}};
  for (const Case& c : cases) {
    const auto glyphs = layoutText(*font, atlas, "HOLD", 40, box, c.alignment);
    ASSERT_EQ(glyphs.size(), 4u);
    const UiBox ink = inkOf(glyphs);
    // A gap below turns negative when ink spills over an edge and would pass its upper limit, so
    // spilling is ruled out first, to within a pixel.
    EXPECT_TRUE(ink.min.x >= box.min.x - 1 && ink.max.x <= box.max.x + 1 && ink.min.y >= box.min.y - 1 &&
                ink.max.y <= box.max.y + 1);
    const float x = c.column == 0 ? ink.min.x - box.min.x : c.column == 2 ? box.max.x - ink.max.x
                                                                          : std::abs(ink.center().x - box.center().x);
    EXPECT_LT(x, 8.0f) << "column " << c.column;
    // Rows count downwards, as y does. The limit is looser than for columns because capitals do
    // not fill the height of their line.
    const float y = c.row == 0 ? ink.min.y - box.min.y : c.row == 2 ? box.max.y - ink.max.y
                                                                    : std::abs(ink.center().y - box.center().y);
    EXPECT_LT(y, 16.0f) << "row " << c.row;
  }
  EXPECT_TRUE(layoutText(*font, atlas, "   ", 40, box, TextAlignment::MiddleCenter).empty());
}

TEST_F(TextFixture, TheAtlasKeepsEachGlyphOnceAndStartsAgainWhenFull) {
  ASSERT_NE(font, nullptr);
  GlyphAtlas atlas(64, 64);
  const AtlasGlyph* first = atlas.glyph(*font, 20, U'A');
  ASSERT_NE(first, nullptr);
  // The same pointer shows that the second request found the stored glyph instead of adding
  // another.
  EXPECT_EQ(atlas.glyph(*font, 20, U'A'), first);
  EXPECT_NE(atlas.glyph(*font, 21, U'A'), first) << "sizes are kept apart";
  // The dirty rows run from the first up to, but not including, the end, so equal values mean
  // nothing waits for upload.
  EXPECT_GT(atlas.dirtyEndRow(), atlas.dirtyFirstRow());
  atlas.markUploaded();
  EXPECT_EQ(atlas.dirtyEndRow(), atlas.dirtyFirstRow());

  // A 64-pixel atlas holds a handful of 20-pixel letters, not the alphabet.
  int placed = 0;
  // B to Z is 25 letters, so a count below 25 means that at least one was refused.
  for (char32_t letter = U'B'; letter <= U'Z'; ++letter) placed += atlas.glyph(*font, 20, letter) != nullptr;
  EXPECT_LT(placed, 25);
  const std::uint32_t generation = atlas.generation();
  EXPECT_EQ(atlas.glyph(*font, 20, U'Z'), nullptr) << "still full within the frame";
  // The wipe waits for a new frame, since glyphs handed out earlier in this one may still be
  // drawn. The changed generation tells holders of old glyphs that their places are gone.
  atlas.beginFrame();
  EXPECT_NE(atlas.generation(), generation);
  EXPECT_EQ(atlas.glyphCount(), 0u);
  EXPECT_NE(atlas.glyph(*font, 20, U'Z'), nullptr);
  EXPECT_EQ(atlas.dirtyFirstRow(), 0);
  EXPECT_EQ(atlas.dirtyEndRow(), 64) << "a wiped atlas goes up whole";
}

TEST_F(TextFixture, AGlyphTheFontLacksDrawsAsAQuestionMark) {
  ASSERT_NE(font, nullptr);
  // Measuring and rasterizing have to choose the same substitute, or the text would be laid out
  // for a different glyph than the one drawn.
  EXPECT_FLOAT_EQ(font->advance(30, U'\U000E0100'), font->advance(30, U'?'));
  const auto image = font->rasterize(30, U'\U000E0100');
  ASSERT_TRUE(image.has_value());
  EXPECT_GT(image->width, 0);
}

}  // namespace
}  // namespace engine
