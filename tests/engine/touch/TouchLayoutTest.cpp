#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/touch/TouchLayout.h"

namespace engine {
namespace {

const TouchLayout::ButtonArea& area(const TouchLayout& layout, std::string_view button) {
  for (const auto& candidate : layout.buttons) {
    if (candidate.button == button) return candidate;
  }
  ADD_FAILURE() << "no button " << button;
  return layout.buttons.front();
}

TEST(TouchLayout, SizesFollowTheDensityAndTheScale) {
  const struct {
    const char* name;
    float dpi;
    float scale;
    float ringRadius;
  } cases[] = {
      {"a 160 dpi screen", 160.0f, 1.0f, 64.0f},
      {"a 480 dpi phone", 480.0f, 1.0f, 192.0f},
      {"scaled down", 480.0f, 0.5f, 96.0f},
      {"scaled up", 320.0f, 2.0f, 256.0f},
      {"a scale past the limit", 160.0f, 9.0f, 128.0f},
      {"a scale below it", 160.0f, 0.0f, 32.0f},
      {"a NaN scale", 160.0f, NAN, 64.0f},
      {"an unknown density", 0.0f, 1.0f, 64.0f},
      {"an absurd density", 1e6f, 1.0f, 64.0f},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    TouchSettings settings;
    settings.scale = test.scale;
    const TouchLayout layout = makeTouchLayout({3000, 1500}, test.dpi, settings);
    EXPECT_NEAR(layout.ringRadius, test.ringRadius, 1e-3f);
    const float unit = test.ringRadius / TouchLayout::kRingRadiusDp;
    EXPECT_NEAR(area(layout, buttons::kFire1).radius, 42.0f * unit, 1e-3f);
    // The tap threshold is about the finger: it follows the density, not the scale.
    EXPECT_NEAR(layout.lookThreshold, TouchLayout::kLookThresholdDp * layout.pixelsPerDp, 1e-4f);
  }
}

// On a small phone on its side, with and without a notch and a gesture bar, whichever side the
// stick is on: no button under another, none off the screen or under the insets, the stick's
// rest on its own side and clear of the insets too.
TEST(TouchLayout, ButtonsDoNotOverlapAndStayInTheSafeArea) {
  for (const ScreenInsets insets : {ScreenInsets{}, ScreenInsets{90, 0, 90, 40}, ScreenInsets{0, 0, 140, 0}}) {
    for (float scale : {0.5f, 1.0f, 2.0f}) {
      for (bool swap : {false, true}) {
        SCOPED_TRACE("insets " + std::to_string(insets.left) + "/" + std::to_string(insets.right) + ", scale " +
                     std::to_string(scale) + (swap ? " swapped" : ""));
        TouchSettings settings;
        settings.scale = scale;
        settings.swap = swap;
        // A small phone on its side: 640 × 360 dp at 2 pixels per dp.
        const Vec2 screen(1280, 720);
        const Vec2 min(insets.left, insets.top);
        const Vec2 max = screen - Vec2(insets.right, insets.bottom);
        const TouchLayout layout = makeTouchLayout(screen, 320.0f, settings, insets);
        ASSERT_EQ(layout.buttons.size(), 4u);
        for (const auto& a : layout.buttons) {
          EXPECT_GE(a.center.x - a.radius, min.x - 1e-3f) << a.label;
          EXPECT_LE(a.center.x + a.radius, max.x + 1e-3f) << a.label;
          EXPECT_GE(a.center.y - a.radius, min.y - 1e-3f) << a.label;
          EXPECT_LE(a.center.y + a.radius, max.y + 1e-3f) << a.label;
          EXPECT_NE(layout.inStickHalf(a.center), true) << a.label << " sits on the stick's side";
          for (const auto& b : layout.buttons) {
            if (&a == &b) continue;
            EXPECT_GT(glm::length(a.center - b.center), a.reach() + b.reach()) << a.label << " and " << b.label;
          }
        }
        EXPECT_TRUE(layout.inStickHalf(layout.restCenter));
        EXPECT_GE(layout.restCenter.x - layout.ringRadius, min.x - 1e-3f);
        EXPECT_LE(layout.restCenter.x + layout.ringRadius, max.x + 1e-3f);
        EXPECT_LE(layout.restCenter.y + layout.ringRadius, max.y + 1e-3f);
        // A thumb put down in the notch's strip gets its ring beside it, not under it.
        const Vec2 floating = layout.floatingCenter({5.0f, 700.0f});
        EXPECT_GE(floating.x - layout.ringRadius, min.x - 1e-3f);
        EXPECT_LE(floating.y + layout.ringRadius, max.y + 1e-3f);
      }
    }
  }
}

TEST(TouchLayout, SwappingMirrorsTheSides) {
  TouchSettings settings;
  const TouchLayout normal = makeTouchLayout({2000, 1000}, 320.0f, settings);
  settings.swap = true;
  const TouchLayout swapped = makeTouchLayout({2000, 1000}, 320.0f, settings);
  EXPECT_TRUE(normal.inStickHalf({100, 500}));
  EXPECT_FALSE(normal.inStickHalf({1900, 500}));
  EXPECT_FALSE(swapped.inStickHalf({100, 500}));
  EXPECT_TRUE(swapped.inStickHalf({1900, 500}));
  EXPECT_NEAR(swapped.restCenter.x, 2000.0f - normal.restCenter.x, 1e-3f);
  for (std::size_t i = 0; i < normal.buttons.size(); ++i) {
    EXPECT_NEAR(swapped.buttons[i].center.x, 2000.0f - normal.buttons[i].center.x, 1e-3f);
    EXPECT_EQ(swapped.buttons[i].center.y, normal.buttons[i].center.y);
  }
}

TEST(TouchLayout, TheStickHasADeadZoneAndTopsOutAtTheRing) {
  TouchSettings settings;
  const TouchLayout layout = makeTouchLayout({2000, 1000}, 160.0f, settings);
  const float r = layout.ringRadius;
  const struct {
    Vec2 offset;
    Vec2 value;
  } cases[] = {
      {{0, 0}, {0, 0}},
      {{r * 0.14f, 0}, {0, 0}},               // inside the dead zone
      {{0, -r * 0.575f}, {0, 0.5f}},          // half-way between zone and ring, up the screen
      {{0, r}, {0, -1}},                      // down the screen is back
      {{-3 * r, 0}, {-1, 0}},                 // past the ring stays at full
      {{r * 0.6f, -r * 0.8f}, {0.6f, 0.8f}},  // on the ring, diagonally
  };
  for (const auto& test : cases) {
    const Vec2 value = layout.stickValue(test.offset);
    EXPECT_NEAR(value.x, test.value.x, 1e-4f) << test.offset.x << "," << test.offset.y;
    EXPECT_NEAR(value.y, test.value.y, 1e-4f) << test.offset.x << "," << test.offset.y;
  }
  // A floating stick put down at the edge moves in so its ring fits.
  EXPECT_EQ(layout.floatingCenter({5, 995}), Vec2(r, 1000 - r));
  EXPECT_EQ(layout.floatingCenter({400, 500}), Vec2(400, 500));
}

}  // namespace
}  // namespace engine
