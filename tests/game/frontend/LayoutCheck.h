#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

// Checks of a screen's layout as a player sees it, shared by the menus' and the level's screens.
namespace game::testing {

using engine::Object;
using engine::UiBox;
using engine::UiScreen;

// What a player sees of one screen of the menus, laid out on one screen shape: the buttons,
// the ink of every text (where its glyphs land, not its box) and the small pictures drawn on
// a button (a lock's shackle), each with its object.
struct Piece {
  const Object* object = nullptr;
  UiBox box;
};
struct Layout {
  std::vector<Piece> buttons;
  std::vector<Piece> inks;
  std::vector<Piece> badges;
  // Texts of several lines whose last line is one lone word, with their lines as wrapped.
  std::vector<std::pair<Piece, std::string>> widows;
};

inline bool isAbove(const Object& above, const Object& below) {
  for (const Object* at = below.parent(); at != nullptr; at = at->parent()) {
    if (at == &above) return true;
  }
  return false;
}

inline const Object* buttonAbove(const Object& object) {
  for (const Object* at = &object; at != nullptr; at = at->parent()) {
    if (const auto* button = at->getComponent<engine::Button>(); button != nullptr && button->enabled()) return at;
  }
  return nullptr;
}

inline float overlapArea(const UiBox& a, const UiBox& b) {
  const engine::Vec2 size = glm::min(a.max, b.max) - glm::max(a.min, b.min);
  return size.x > 0.0f && size.y > 0.0f ? size.x * size.y : 0.0f;
}

inline std::string describe(const Piece& piece) {
  std::string text = piece.object->path();
  if (const auto* label = piece.object->getComponent<engine::Text>()) text += " \"" + label->text() + "\"";
  return text;
}

class LayoutReader {
 public:
  LayoutReader() : font_(engine::Font::load(std::string(DIMLIGHT_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf", log_)) {
    log_.setEcho(false);
  }

  [[nodiscard]] bool hasFont() const { return font_ != nullptr; }

  Layout read(const Object& root, const UiScreen& screen) {
    Layout layout;
    visit(root, screen, layout);
    return layout;
  }

 private:
  void visit(const Object& object, const UiScreen& screen, Layout& layout) {
    if (!object.activeInHierarchy()) return;
    const engine::Vec3 scale = object.transform().localScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const auto box = engine::screenRectOf(object, screen);
    if (box && box->size().x > 0.0f && box->size().y > 0.0f) {
      if (const auto* button = object.getComponent<engine::Button>(); button != nullptr && button->enabled()) {
        layout.buttons.push_back({&object, *box});
      }
      if (const auto* text = object.getComponent<engine::Text>();
          text != nullptr && text->enabled() && !text->text().empty() && text->color().a > 0.0f) {
        const int pixelSize = pixelSizeOf(*text, screen, *box);
        if (const auto ink = inkOf(*text, *box, pixelSize)) layout.inks.push_back({&object, *ink});
        if (auto lines = endsInALoneWord(*text, box->size().x, pixelSize)) {
          layout.widows.emplace_back(Piece{&object, *box}, std::move(*lines));
        }
      }
      const Object* button = buttonAbove(object);
      if (const auto* image = object.getComponent<engine::Image>();
          image != nullptr && image->enabled() && button != nullptr && button != &object && image->color().a > 0.0f) {
        // A picture that covers less than half its button is drawn on it, not behind it.
        const auto buttonBox = engine::screenRectOf(*button, screen);
        if (buttonBox && box->size().x * box->size().y < 0.5f * buttonBox->size().x * buttonBox->size().y) {
          layout.badges.push_back({&object, *box});
        }
      }
    }
    for (const Object* child : object.children()) visit(*child, screen, layout);
  }

  // The size the text is drawn at on this screen, brought down to fit its box as UiDrawList
  // does at the default text size; 0 outside a canvas.
  int pixelSizeOf(const engine::Text& text, const UiScreen& screen, const UiBox& box) {
    const engine::Canvas* canvas = nullptr;
    for (const Object* at = &text.object(); at != nullptr; at = at->parent()) {
      if (const auto* found = at->getComponent<engine::Canvas>()) canvas = found;
    }
    if (canvas == nullptr) return 0;
    return engine::fitLabel(*font_, text.text(), text.fontSize(), canvas->scaleFor(screen), 1.0f, box, text.alignment())
        .pixelSize;
  }

  // A paragraph wrapped so that its last line holds one lone word: the text's lines, as wrapped.
  std::optional<std::string> endsInALoneWord(const engine::Text& text, float width, int pixelSize) {
    if (pixelSize <= 0) return std::nullopt;
    // The slack layoutText gives a label that exactly fits.
    const engine::TextMeasure measure = engine::measureText(*font_, text.text(), pixelSize, width + 0.5f);
    const std::u32string& characters = measure.characters;
    bool firstOfParagraph = true;
    bool widowed = false;
    for (const engine::TextLine& line : measure.lines) {
      const bool endsParagraph = line.end >= characters.size() || characters[line.end] == U'\n';
      const std::u32string words = characters.substr(line.begin, line.end - line.begin);
      if (endsParagraph && !firstOfParagraph && !words.empty() && words.find(U' ') == std::u32string::npos) widowed = true;
      firstOfParagraph = endsParagraph;
    }
    if (!widowed) return std::nullopt;
    std::string lines;
    for (const engine::TextLine& line : measure.lines) {
      if (!lines.empty()) lines += " / ";
      for (std::size_t at = line.begin; at < line.end; ++at) engine::appendUtf8(lines, characters[at]);
    }
    return lines;
  }

  std::optional<UiBox> inkOf(const engine::Text& text, const UiBox& box, int pixelSize) {
    if (pixelSize <= 0) return std::nullopt;
    std::optional<UiBox> ink;
    for (const engine::PlacedGlyph& glyph : engine::layoutText(*font_, glyphs_, text.text(), pixelSize, box,
                                                               text.alignment())) {
      if (!(glyph.max.x > glyph.min.x)) continue;
      ink = ink ? UiBox{glm::min(ink->min, glyph.min), glm::max(ink->max, glyph.max)} : UiBox{glyph.min, glyph.max};
    }
    return ink;
  }

  engine::Log log_;
  std::unique_ptr<engine::Font> font_;
  engine::GlyphAtlas glyphs_{2048, 2048};
};

// The faults a player would see: two buttons on top of each other, a text running into a
// button that is not its own or into another text, a text spilling out of its button, a
// picture drawn over its button's label, a paragraph ending in one lone word on a line of its own,
// anything off the screen or under the phone's notch.
inline void expectClean(const Layout& layout, const UiBox& safe, const std::string& where) {
  SCOPED_TRACE(where);
  // Less than a pixel's overlap is anti-aliasing, not a fault.
  constexpr float kSlack = 1.0f;
  const auto clash = [&](const Piece& a, const Piece& b) { return overlapArea(a.box, b.box) > kSlack; };
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    for (std::size_t j = i + 1; j < layout.buttons.size(); ++j) {
      const Piece& a = layout.buttons[i];
      const Piece& b = layout.buttons[j];
      if (isAbove(*a.object, *b.object) || isAbove(*b.object, *a.object)) continue;
      EXPECT_FALSE(clash(a, b)) << describe(a) << " overlaps " << describe(b);
    }
  }
  for (const Piece& ink : layout.inks) {
    const Object* own = buttonAbove(*ink.object);
    for (const Piece& button : layout.buttons) {
      if (button.object == own || isAbove(*button.object, *ink.object)) continue;
      EXPECT_FALSE(clash(ink, button)) << describe(ink) << " runs into " << describe(button);
    }
    if (own != nullptr) {
      for (const Piece& button : layout.buttons) {
        if (button.object != own) continue;
        EXPECT_LE(ink.box.max.x - ink.box.min.x, button.box.size().x + kSlack) << describe(ink) << " is wider than its button";
        EXPECT_GE(ink.box.min.y, button.box.min.y - kSlack) << describe(ink) << " spills out of its button";
        EXPECT_LE(ink.box.max.y, button.box.max.y + kSlack) << describe(ink) << " spills out of its button";
      }
    }
    for (const Piece& other : layout.inks) {
      if (other.object <= ink.object) continue;
      EXPECT_FALSE(clash(ink, other)) << describe(ink) << " runs into " << describe(other);
    }
    for (const Piece& badge : layout.badges) {
      if (buttonAbove(*badge.object) != own) continue;
      EXPECT_FALSE(clash(ink, badge)) << describe(badge) << " covers " << describe(ink);
    }
  }
  const auto inside = [&](const Piece& piece) {
    return piece.box.min.x >= safe.min.x - kSlack && piece.box.min.y >= safe.min.y - kSlack &&
           piece.box.max.x <= safe.max.x + kSlack && piece.box.max.y <= safe.max.y + kSlack;
  };
  for (const auto& [widow, lines] : layout.widows) {
    ADD_FAILURE() << describe(widow) << " leaves a lone word on its last line: " << lines;
  }
  for (const auto* pieces : {&layout.buttons, &layout.inks}) {
    for (const Piece& piece : *pieces) EXPECT_TRUE(inside(piece)) << describe(piece) << " leaves the safe area";
  }
}

struct ScreenShape {
  const char* name;
  engine::Vec2 size;
  engine::ScreenInsets insets;

  [[nodiscard]] UiScreen screen() const { return UiScreen{size, insets}; }
  [[nodiscard]] UiBox safeArea() const {
    return UiBox{engine::Vec2(insets.left, insets.top), size - engine::Vec2(insets.right, insets.bottom)};
  }
};

// 4:3 (a tablet), 16:9 (a desktop window), 21:9 (a tall phone on its side), that phone with
// its notch on the left and its gesture bar below, and a desktop window resized tall and narrow.
inline const ScreenShape kScreenShapes[] = {
    {"4:3", {1600, 1200}, {}},
    {"16:9", {1920, 1080}, {}},
    {"21:9", {2520, 1080}, {}},
    {"21:9 with a notch", {2520, 1080}, {130, 0, 40, 50}},
    {"upright 720 x 1560", {720, 1560}, {}},
};

// Every shape's layout of the object's pieces, checked.
inline void expectCleanOnEveryShape(LayoutReader& reader, const Object& root, const std::string& where) {
  for (const ScreenShape& shape : kScreenShapes) {
    expectClean(reader.read(root, shape.screen()), shape.safeArea(), where + " at " + shape.name);
  }
}

}  // namespace game::testing
