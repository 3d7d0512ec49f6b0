/*
 * Builds the object trees of a full-screen advertisement and of a banner strip. Both start at
 * canvasRoot, whose object outlives scene changes, and hang their parts below it; rect places a
 * part, while label and button combine that placement with widgets. Vertical anchors run from 0 at
 * the top to 1 at the bottom, so a positive y offset moves a part down. Clicks leave through the
 * caller's callbacks, and nothing here removes the tree when one arrives.
 */
#include "engine/ads/AdCard.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

constexpr Color kPanelColor{0.06f, 0.06f, 0.09f, 0.97f};
constexpr Color kTextColor{0.92f, 0.92f, 0.92f, 1.0f};
constexpr Color kButtonColor{0.30f, 0.30f, 0.36f, 1.0f};
constexpr Color kBannerColor{0.16f, 0.16f, 0.20f, 1.0f};
// Canvas units per density-independent pixel of a banner (the canvas is 1080 units high).
constexpr float kBannerUnitsPerDp = 2.0f;

UiRect& rect(Object& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
  auto& layout = object.addComponent<UiRect>();
  layout.setAnchors(anchorMin, anchorMax);
  layout.setPivot(pivot);
  layout.setPosition(position);
  layout.setSize(size);
  return layout;
}

Text& label(World& world, Object& parent, std::string name, std::string text, int fontSize) {
  Object& object = world.createObject(std::move(name), &parent);
  // Anchors at opposite corners with zero size make the text area match the parent, whatever size
  // the parent has.
  rect(object, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  auto& widget = object.addComponent<Text>();
  widget.setText(std::move(text));
  widget.setFontSize(fontSize);
  widget.setColor(kTextColor);
  return widget;
}

Object& button(World& world, Object& parent, std::string name, std::string text, Vec2 anchor, Vec2 position,
               std::function<void()> onClick) {
  Object& object = world.createObject(name, &parent);
  // One value serves as both anchors and the pivot, so position is the gap between matching
  // corners: Close, with anchor (1, 0) and offset (-40, 40), ends 40 units from the right edge and
  // 40 below the top.
  rect(object, anchor, anchor, anchor, position, {280.0f, 110.0f});
  object.addComponent<Image>().setColor(kButtonColor);
  auto& widget = object.addComponent<Button>();
  widget.onClick().addListener(std::move(onClick));
  label(world, object, "Label", std::move(text), 48);
  return object;
}

Object& canvasRoot(World& world, std::string name, int sortOrder) {
  Object& root = world.createObject(std::move(name));
  root.addComponent<Canvas>().setSortOrder(sortOrder);
  root.dontDestroyOnLoad();
  return root;
}

}  // namespace

Object& buildAdCard(World& world, const AdCardLayout& layout) {
  Object& root = canvasRoot(world, "AdCard", layout.sortOrder);

  Object& panel = world.createObject("Panel", &root);
  rect(panel, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  panel.addComponent<Image>().setColor(kPanelColor);

  Object& title = world.createObject("Title", &panel);
  rect(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -120.0f}, {1400.0f, 160.0f});
  auto& titleText = title.addComponent<Text>();
  titleText.setText("Advertisement");
  titleText.setFontSize(110);
  titleText.setColor(kTextColor);

  Object& subtitle = world.createObject("Subtitle", &panel);
  // With its centre at 40 and a height of 90 this spans -5 to 85, clear of the title, which spans
  // -200 to -40.
  rect(subtitle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, {1600.0f, 90.0f});
  auto& subtitleText = subtitle.addComponent<Text>();
  subtitleText.setText(layout.subtitle);
  subtitleText.setFontSize(44);
  subtitleText.setColor(kTextColor);

  // The buttons get copies of the callbacks, so these do not depend on the caller keeping its
  // AdCardLayout.
  button(world, panel, "Close", "Close", {1.0f, 0.0f}, {-40.0f, 40.0f}, layout.onClose);
  if (layout.onQuit) button(world, panel, "Quit", "Quit", {0.5f, 1.0f}, {0.0f, -80.0f}, layout.onQuit);
  return root;
}

Object& buildAdBanner(World& world, BannerSize size, BannerPosition position, int sortOrder,
                      std::function<void()> onClick) {
  Object& root = canvasRoot(world, "AdBanner", sortOrder);

  // Used as anchor and pivot alike, so the strip touches its screen edge and grows inward from it.
  const float y = position == BannerPosition::Top ? 0.0f : 1.0f;
  // A height of zero or less falls back to 50, which gives 50 * 2 = 100 canvas units.
  const float height = static_cast<float>(size.height > 0 ? size.height : 50) * kBannerUnitsPerDp;
  Object& strip = world.createObject("Strip", &root);
  if (size.width <= 0) {
    rect(strip, {0.0f, y}, {1.0f, y}, {0.5f, y}, {0.0f, 0.0f}, {0.0f, height});
  } else {
    rect(strip, {0.5f, y}, {0.5f, y}, {0.5f, y}, {0.0f, 0.0f},
         {static_cast<float>(size.width) * kBannerUnitsPerDp, height});
  }
  strip.addComponent<Image>().setColor(kBannerColor);
  strip.addComponent<Button>().onClick().addListener(std::move(onClick));
  label(world, strip, "Label", "Advertisement", 40);
  return root;
}

}  // namespace engine
