#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextSettings.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/KeyBindingsHandler.h"
#include "game/frontend/SettingsScreenHandler.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::MenuWorld;
using testing::menuScenes;

// A label as it would be drawn on one screen, whether or not its screen is showing now.
struct PlacedLabel {
  const engine::Text* text = nullptr;
  engine::UiBox box;  // its rectangle, screen pixels
  engine::LabelFit fit;
};

// The root canvas above an object and the object's rectangle on a screen, in canvas units;
// nothing for an object outside any canvas.
const engine::Canvas* layOut(const engine::Object& object, engine::Vec2 screen, engine::UiBox& box) {
  std::vector<const engine::Object*> chain;
  const engine::Canvas* canvas = nullptr;
  for (const engine::Object* at = &object; at != nullptr; at = at->parent()) {
    if (const auto* found = at->getComponent<engine::Canvas>()) canvas = found;
    chain.push_back(at);
  }
  if (canvas == nullptr) return nullptr;
  box = engine::UiBox{engine::Vec2(0.0f), canvas->sizeFor(screen)};
  bool below = false;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (*it == &canvas->object()) {
      below = true;
      continue;
    }
    if (!below) continue;
    if (const auto* rect = (*it)->getComponent<engine::UiRect>()) box = rect->layoutIn(box);
  }
  return canvas;
}

// The screen a label is on: the nearest object above it that covers the whole canvas with a
// (nearly) opaque picture, which hides everything drawn before it; null for the canvas itself.
const engine::Object* screenOf(const engine::Object& label) {
  for (const engine::Object* at = label.parent(); at != nullptr; at = at->parent()) {
    const auto* rect = at->getComponent<engine::UiRect>();
    const auto* image = at->getComponent<engine::Image>();
    if (rect != nullptr && image != nullptr && image->enabled() && image->color().a >= 0.8f &&
        rect->anchorMin() == engine::Vec2(0.0f) && rect->anchorMax() == engine::Vec2(1.0f) &&
        rect->size() == engine::Vec2(0.0f)) {
      return at;
    }
  }
  return nullptr;
}

// Two labels show at once when they are on the same screen and everything from the object they
// share down to each of them is switched on: texts on two pages of the settings screen, or in
// two panels, never do.
bool shownTogether(const engine::Object& a, const engine::Object& b) {
  if (screenOf(a) != screenOf(b)) return false;
  std::vector<const engine::Object*> above;
  for (const engine::Object* at = &a; at != nullptr; at = at->parent()) above.push_back(at);
  const engine::Object* shared = &b;
  while (shared != nullptr && std::find(above.begin(), above.end(), shared) == above.end()) shared = shared->parent();
  for (const engine::Object* start : {&a, &b}) {
    for (const engine::Object* at = start; at != shared; at = at->parent()) {
      if (!at->activeSelf()) return false;
    }
  }
  return true;
}

// Where a label's letters are: its lines' box without the leading above and below them.
engine::UiBox ink(const engine::LabelFit& fit, engine::Font& font) {
  const float leading = (font.lineHeight(fit.pixelSize) - static_cast<float>(fit.pixelSize)) * 0.5f;
  return engine::UiBox{{fit.bounds.min.x, fit.bounds.min.y + leading}, {fit.bounds.max.x, fit.bounds.max.y - leading}};
}

bool overlap(const engine::UiBox& a, const engine::UiBox& b) {
  constexpr float kSlack = 1.0f;
  return a.min.x + kSlack < b.max.x && b.min.x + kSlack < a.max.x && a.min.y + kSlack < b.max.y &&
         b.min.y + kSlack < a.max.y;
}

// Every screen of every scene at the largest text size, in every language and at a 4:3, a 16:9
// and a 21:9 screen: each label fits its rectangle (shrunk at most to half its size) and stays
// on the screen, and no two labels that show together overlap.
TEST(ScreenLayout, NoLabelOverflowsOrOverlapsAnotherAtTheLargestTextSize) {
  engine::Log fontLog;
  fontLog.setEcho(false);
  auto font = engine::Font::load(std::string(DIMLIGHT_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf", fontLog);
  ASSERT_TRUE(font);
  const engine::Vec2 screens[] = {{960.0f, 720.0f}, {1280.0f, 720.0f}, {1680.0f, 720.0f}};
  for (const char* scene : {"Splash", "MainMenu", "Loading", "LevelSelection", "Shop", "Gameplay", "GamePlay 1"}) {
    MenuWorld menu(menuScenes());
    menu.store->deleteKey(kFirstRunDoneKey);
    menu.store->setInt(engine::textsettings::kTextSizeKey, engine::textsettings::kTextSizeSteps - 1);
    ASSERT_TRUE(menu.loads(scene));
    menu.frames(1);
    for (const std::string language : {"en", "es"}) {
      menu.store->setString(engine::textsettings::kLanguageKey, language);
      // The screens write their values (On, 100 %, the keys) as they open.
      for (auto* handler : menu.world->findComponents<SettingsScreenHandler>()) handler->Refresh();
      for (auto* handler : menu.world->findComponents<KeyBindingsHandler>()) handler->Refresh();
      for (const engine::Vec2 screen : screens) {
        SCOPED_TRACE(std::string(scene) + ", " + language + ", " + std::to_string(static_cast<int>(screen.x)) + "x" +
                     std::to_string(static_cast<int>(screen.y)));
        std::vector<PlacedLabel> labels;
        for (const engine::Text* text : menu.world->findComponents<engine::Text>()) {
          if (text->text().empty() || !text->enabled()) continue;
          engine::UiBox box;
          const engine::Canvas* canvas = layOut(text->object(), screen, box);
          if (canvas == nullptr) continue;
          const float scale = canvas->scaleFor(screen);
          const engine::UiBox pixels{box.min * scale, box.max * scale};
          const float textScale = engine::textsettings::kTextScales.back();
          labels.push_back({text, pixels,
                            engine::fitLabel(*font, text->text(), text->fontSize(), scale, textScale, pixels,
                                             text->alignment())});
        }
        EXPECT_FALSE(labels.empty()) << "the scene's labels were found";
        for (const PlacedLabel& label : labels) {
          const std::string where = label.text->object().path() + " \"" + label.text->text() + "\"";
          EXPECT_TRUE(label.fit.fits) << where << " overflows its rectangle";
          const engine::UiBox letters = ink(label.fit, *font);
          EXPECT_TRUE(letters.min.x >= -0.5f && letters.min.y >= -0.5f && letters.max.x <= screen.x + 0.5f &&
                      letters.max.y <= screen.y + 0.5f)
              << where << " runs off the screen";
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
          for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const PlacedLabel& a = labels[i];
            const PlacedLabel& b = labels[j];
            if (!overlap(ink(a.fit, *font), ink(b.fit, *font)) || !shownTogether(a.text->object(), b.text->object())) {
              continue;
            }
            ADD_FAILURE() << a.text->object().path() << " \"" << a.text->text() << "\" overlaps "
                          << b.text->object().path() << " \"" << b.text->text() << "\"";
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace game
