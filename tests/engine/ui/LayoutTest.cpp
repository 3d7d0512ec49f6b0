#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTestSupport.h"

namespace engine::uitest {
namespace {

void expectBox(const std::optional<UiBox>& box, UiBox expected) {
  ASSERT_TRUE(box.has_value());
  EXPECT_NEAR(box->min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(box->min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(box->max.x, expected.max.x, 1e-3f);
  EXPECT_NEAR(box->max.y, expected.max.y, 1e-3f);
}

TEST(CanvasScale, FitsTheReferenceResolutionToTheScreen) {
  struct Case {
    CanvasScaleMode mode;
    float match;
    Vec2 screen;
    float scale;
  };
  const Case cases[] = {
      {CanvasScaleMode::ConstantPixelSize, 0.5f, {3840, 2160}, 1.0f},
      {CanvasScaleMode::MatchWidthOrHeight, 0.0f, {3840, 540}, 2.0f},
      {CanvasScaleMode::MatchWidthOrHeight, 1.0f, {3840, 540}, 0.5f},
      // Blended in log space: twice as wide and half as tall keeps the size.
      {CanvasScaleMode::MatchWidthOrHeight, 0.5f, {3840, 540}, 1.0f},
      {CanvasScaleMode::MatchWidthOrHeight, 0.5f, {960, 540}, 0.5f},
      {CanvasScaleMode::Fit, 0.5f, {3840, 1080}, 1.0f},
      {CanvasScaleMode::Fill, 0.5f, {3840, 1080}, 2.0f},
      {CanvasScaleMode::Fit, 0.5f, {2340, 1080}, 1.0f},
      // An unknown screen is the reference size itself.
      {CanvasScaleMode::Fill, 0.5f, {0, 0}, 1.0f},
      {CanvasScaleMode::MatchWidthOrHeight, 0.5f, {-5, 100}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(uiEnumName(c.mode)) + " " + std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    Canvas canvas;
    canvas.setScaleMode(c.mode);
    canvas.setMatch(c.match);
    EXPECT_NEAR(canvas.scaleFor(c.screen), c.scale, 1e-5f);
    const Vec2 size = canvas.sizeFor(c.screen);
    const Vec2 screen = canvas.effectiveScreenSize(c.screen);
    EXPECT_NEAR(size.x * c.scale, screen.x, 1e-2f);
  }
}

// A canvas with a least size keeps it on screens shaped unlike its reference; on the shapes it
// was made for the bound changes nothing.
TEST(CanvasScale, ALeastSizeScalesTheCanvasDownUntilItFits) {
  struct Case {
    Vec2 minSize;
    Vec2 screen;
    Vec2 canvas;
  };
  const Case cases[] = {
      // A window held upright: matched alone it would be 978 units wide.
      {{1600, 900}, {720, 1560}, {1600, 3466.67f}},
      {{0, 0}, {720, 1560}, {978.29f, 2119.62f}},
      // 16:9 and 4:3 keep their sizes.
      {{1600, 900}, {1920, 1080}, {1920, 1080}},
      {{1600, 900}, {1600, 1200}, {1662.77f, 1247.08f}},
      // A very wide and low strip keeps its height instead.
      {{1600, 900}, {3000, 500}, {5400, 900}},
      // Bounds that are not positive and finite bound nothing.
      {{-1, std::nanf("")}, {720, 1560}, {978.29f, 2119.62f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " at least " +
                 std::to_string(c.minSize.x) + "x" + std::to_string(c.minSize.y));
    Canvas canvas;
    canvas.setMinSize(c.minSize);
    const Vec2 size = canvas.sizeFor(c.screen);
    EXPECT_NEAR(size.x, c.canvas.x, 0.05f);
    EXPECT_NEAR(size.y, c.canvas.y, 0.05f);
  }
}

TEST(CanvasScale, RefusesReferenceSizesThatCannotScale) {
  Canvas canvas;
  canvas.setReferenceSize(Vec2(0.0f, 720.0f));
  canvas.setReferenceSize(Vec2(std::nanf(""), 720.0f));
  EXPECT_EQ(canvas.referenceSize(), Canvas::kDefaultReferenceSize);
  canvas.setReferenceSize(Vec2(1280.0f, 720.0f));
  EXPECT_NEAR(canvas.scaleFor(Vec2(2560.0f, 1440.0f)), 2.0f, 1e-5f);
}

TEST(UiLayout, AnchorsPivotPositionAndSizePlaceTheRectangle) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    UiBox expected;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{860, 490}, {1060, 590}}},
      {"top left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {110, 70}}},
      {"bottom right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{1810, 1020}, {1910, 1070}}},
      {"stretched with a 10 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {{10, 10}, {1910, 1070}}},
      {"top bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}, {{0, 5}, {1920, 85}}},
      {"pivot on the right, moved left",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {1, 0.5f},
       {-50, 0},
       {100, 100},
       {{810, 490}, {910, 590}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiWorld ui;
    Object& object = ui.world.createObject("Element", &ui.canvasObject);
    UiRect& rect = object.addComponent<UiRect>();
    rect.setAnchors(c.anchorMin, c.anchorMax);
    rect.setPivot(c.pivot);
    rect.setPosition(c.position);
    rect.setSize(c.size);
    expectBox(screenRectOf(object, Vec2(0.0f)), c.expected);
    // On a screen twice the reference size everything doubles.
    const UiBox doubled{c.expected.min * 2.0f, c.expected.max * 2.0f};
    expectBox(screenRectOf(object, Vec2(3840.0f, 2160.0f)), doubled);
  }
}

TEST(UiLayout, ChildrenLayOutInTheirParentAndScaleAboutItsPivot) {
  UiWorld ui;
  Object& panel = ui.panel("Panel", Vec2(100.0f, 100.0f), Vec2(400.0f, 200.0f));
  panel.getComponent<UiRect>()->setPivot(Vec2(0.5f));
  panel.getComponent<UiRect>()->setPosition(Vec2(300.0f, 200.0f));  // the pivot's place: the panel spans 100..500
  Object& close = ui.panel("Close", Vec2(0.0f), Vec2(40.0f, 40.0f), &panel);
  close.getComponent<UiRect>()->setAnchors(Vec2(1.0f, 0.0f), Vec2(1.0f, 0.0f));
  close.getComponent<UiRect>()->setPosition(Vec2(-40.0f, 0.0f));
  // An object without a UiRect fills its parent.
  Object& group = ui.world.createObject("Group", &panel);
  Object& icon = ui.panel("Icon", Vec2(10.0f, 10.0f), Vec2(20.0f, 20.0f), &group);

  expectBox(screenRectOf(close, Vec2(0.0f)), UiBox{{460, 100}, {500, 140}});
  expectBox(screenRectOf(icon, Vec2(0.0f)), UiBox{{110, 110}, {130, 130}});
  expectBox(screenRectOf(group, Vec2(0.0f)), UiBox{{100, 100}, {500, 300}});

  // Half scale about the panel's centre (300, 200) takes the children with it.
  panel.transform().setLocalScale(Vec3(0.5f, 0.5f, 1.0f));
  expectBox(screenRectOf(panel, Vec2(0.0f)), UiBox{{200, 150}, {400, 250}});
  expectBox(screenRectOf(close, Vec2(0.0f)), UiBox{{380, 150}, {400, 170}});
  // A mirrored element keeps an ordered rectangle.
  close.transform().setLocalScale(Vec3(-1.0f, 1.0f, 1.0f));
  expectBox(screenRectOf(close, Vec2(0.0f)), UiBox{{360, 150}, {380, 170}});
  // Scale 0 leaves an empty rectangle that contains nothing.
  panel.transform().setLocalScale(Vec3(0.0f));
  const auto gone = screenRectOf(icon, Vec2(0.0f));
  ASSERT_TRUE(gone.has_value());
  EXPECT_FALSE(gone->contains(gone->min));
}

TEST(UiLayout, TheCanvasCoversTheScreenAndObjectsOutsideCanvasesHaveNoRectangle) {
  UiWorld ui;
  ui.canvas.setScaleMode(CanvasScaleMode::Fit);
  expectBox(screenRectOf(ui.canvasObject, Vec2(2340.0f, 1080.0f)), UiBox{{0, 0}, {2340, 1080}});
  // Fit on a wider screen: the canvas is wider than its reference, centred anchors follow.
  Object& centre = ui.world.createObject("Centre", &ui.canvasObject);
  centre.addComponent<UiRect>().setSize(Vec2(100.0f));
  expectBox(screenRectOf(centre, Vec2(2340.0f, 1080.0f)), UiBox{{1120, 490}, {1220, 590}});

  Object& loose = ui.world.createObject("Loose");
  loose.addComponent<UiRect>();
  EXPECT_FALSE(screenRectOf(loose, Vec2(0.0f)).has_value());
}

TEST(UiLayout, ANestedCanvasIsLaidOutLikeAnyObjectOfItsParent) {
  UiWorld ui;
  ui.canvas.setScaleMode(CanvasScaleMode::ConstantPixelSize);
  Object& screen = ui.panel("Screen", Vec2(100.0f, 50.0f), Vec2(800.0f, 600.0f));
  screen.addComponent<Canvas>();
  Object& title = ui.panel("Title", Vec2(20.0f, 10.0f), Vec2(200.0f, 40.0f), &screen);
  // Without a UiRect it fills its parent, like any object between a canvas and a UiRect.
  Object& overlay = ui.world.createObject("Overlay", &screen);
  overlay.addComponent<Canvas>();

  expectBox(screenRectOf(screen, Vec2(1920.0f, 1080.0f)), UiBox{{100, 50}, {900, 650}});
  expectBox(screenRectOf(title, Vec2(1920.0f, 1080.0f)), UiBox{{120, 60}, {320, 100}});
  expectBox(screenRectOf(overlay, Vec2(1920.0f, 1080.0f)), UiBox{{100, 50}, {900, 650}});
  // Only the outer canvas is an interface of its own.
  ASSERT_EQ(canvasesInDrawOrder(ui.world).size(), 1u);
  EXPECT_EQ(canvasesInDrawOrder(ui.world)[0], &ui.canvas);
}

// A canvas with a button in each corner and one stretched along the bottom, and a backdrop that
// ignores the safe area. With a notch's insets no button lies under them, at any shape of phone;
// the backdrop still covers the whole screen, and a press in the notch's strip finds nothing.
TEST(SafeArea, NoButtonLiesUnderTheInsetsWhileTheBackdropCoversTheScreen) {
  struct Case {
    const char* name;
    Vec2 screen;
    ScreenInsets insets;
  };
  const Case cases[] = {
      {"notch on the left", {2400, 1080}, {132, 0, 0, 0}},
      {"notch and gesture bar", {2400, 1080}, {96, 0, 96, 48}},
      {"4:3 tablet with a bar", {1600, 1200}, {0, 40, 0, 40}},
      {"21:9 phone", {2520, 1080}, {140, 0, 140, 63}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiWorld ui;
    Object& backdrop = ui.world.createObject("Backdrop", &ui.canvasObject);
    UiRect& whole = backdrop.addComponent<UiRect>();
    whole.setAnchors(Vec2(0.0f), Vec2(1.0f));
    whole.setSize(Vec2(0.0f));
    whole.setIgnoreSafeArea(true);
    backdrop.addComponent<Image>();
    std::vector<Button*> buttons;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
      Button& button = ui.button("Corner", Vec2(0.0f), Vec2(200.0f, 90.0f));
      UiRect& rect = *button.object().getComponent<UiRect>();
      rect.setAnchors(corner, corner);
      rect.setPivot(corner);
      buttons.push_back(&button);
    }
    Button& bar = ui.button("Bar", Vec2(0.0f), Vec2(0.0f, 80.0f));
    UiRect& barRect = *bar.object().getComponent<UiRect>();
    barRect.setAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
    barRect.setPivot(Vec2(0.5f, 1.0f));
    buttons.push_back(&bar);

    const UiScreen screen{c.screen, c.insets};
    const UiBox safe{Vec2(c.insets.left, c.insets.top), c.screen - Vec2(c.insets.right, c.insets.bottom)};
    for (const Button* button : buttons) {
      const auto box = screenRectOf(button->object(), screen);
      ASSERT_TRUE(box.has_value());
      EXPECT_GE(box->min.x, safe.min.x - 1e-2f);
      EXPECT_GE(box->min.y, safe.min.y - 1e-2f);
      EXPECT_LE(box->max.x, safe.max.x + 1e-2f);
      EXPECT_LE(box->max.y, safe.max.y + 1e-2f);
    }
    // The corners touch the safe area's corners: the layout uses all of it.
    expectBox(UiBox{screenRectOf(buttons[0]->object(), screen)->min, screenRectOf(buttons[3]->object(), screen)->max},
              safe);
    expectBox(screenRectOf(backdrop, screen), UiBox{Vec2(0.0f), c.screen});
    if (c.insets.left > 0.0f) {
      EXPECT_EQ(findButtonAtPoint(ui.world, Vec2(c.insets.left * 0.5f, 10.0f), screen), nullptr);
    }
    if (c.insets.bottom > 0.0f) {
      EXPECT_EQ(findButtonAtPoint(ui.world, Vec2(c.screen.x * 0.5f, c.screen.y - 2.0f), screen), nullptr);
      EXPECT_EQ(findButtonAtPoint(ui.world, Vec2(c.screen.x * 0.5f, safe.max.y - 2.0f), screen), &bar);
    }
  }
}

// Insets that leave no room, or are not numbers, are a platform's mistake: the whole screen is
// used, as without any; and while the screen's size is unknown they mean nothing.
TEST(SafeArea, InsetsThatLeaveNoRoomAreIgnored) {
  Canvas canvas;
  const float nan = std::nanf("");
  for (const ScreenInsets insets : {ScreenInsets{1200, 0, 1200, 0}, ScreenInsets{0, 2000, 0, 0},
                                    ScreenInsets{nan, 0, 0, 0}, ScreenInsets{-50, -50, 0, 0}}) {
    EXPECT_EQ(canvas.safeAreaFor(UiScreen{Vec2(2400, 1080), insets}), (UiBox{Vec2(0.0f), Vec2(2400, 1080)}));
  }
  EXPECT_EQ(canvas.safeAreaFor(UiScreen{Vec2(0, 0), ScreenInsets{100, 0, 0, 0}}),
            (UiBox{Vec2(0.0f), Canvas::kDefaultReferenceSize}));
}

}  // namespace
}  // namespace engine::uitest
