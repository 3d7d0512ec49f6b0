/*
 * Builds a small interface for each case and checks which button a point finds and which pointer
 * sequences end in a click. The hit tests ask for the button directly, without stepping the world.
 * The click tests feed the world's input and step frames, and the UI system turns presses and
 * releases into button states and listener calls. Two overlapping buttons with click counters
 * serve as the common scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiTestSupport.h"
#include "engine/input/Input.h"

namespace engine::uitest {
namespace {

// Two overlapping 200 × 200 buttons: Back at (0, 0), Front at (100, 100), drawn over it.
struct TwoButtons : UiWorld {
  // Creation order decides the overlap: Front is made second, as the later sibling, and so lies on
  // top where both cover the point.
  Button& back = button("Back", Vec2(0.0f), Vec2(200.0f));
  Button& front = button("Front", Vec2(100.0f), Vec2(200.0f));
  int backClicks = 0;
  int frontClicks = 0;

  TwoButtons() {
    back.onClick().addListener([this] { ++backClicks; });
    front.onClick().addListener([this] { ++frontClicks; });
  }
  // Gives the name of the button that would take a press. "none" covers both an empty spot and a
  // spot where something other than a usable button blocks.
  [[nodiscard]] std::string at(Vec2 point) const {
    const Button* found = findButtonAtPoint(world, point, Vec2(0.0f));
    return found == nullptr ? "none" : found->object().name();
  }
};

TEST(HitTest, TheTopMostTargetUnderThePointDecides) {
  struct Case {
    const char* what;
    std::function<void(TwoButtons&)> arrange;
    Vec2 point;
    const char* expected;
  };
  // Point (150, 150) lies in both buttons, (50, 50) only in Back and (250, 250) only in Front. The
  // point (300, 150) is exactly on Front's right edge, 100 + 200.
  const Case cases[] = {
      {"the later sibling is on top", [](TwoButtons&) {}, {150, 150}, "Front"},
      {"only the earlier one there", [](TwoButtons&) {}, {50, 50}, "Back"},
      {"right and bottom edges are outside", [](TwoButtons&) {}, {300, 150}, "none"},
      {"an inactive button is not there",
       [](TwoButtons& ui) { ui.front.object().setActive(false); },
       {150, 150},
       "Back"},
      {"a disabled button is not there",
       [](TwoButtons& ui) {
         ui.front.setEnabled(false);
         // The image has to go as well: an enabled image stops a press by itself, as the Cover
         // case shows.
         ui.front.object().getComponent<Image>()->setEnabled(false);
       },
       {150, 150},
       "Back"},
      {"a button that is not interactable blocks",
       [](TwoButtons& ui) { ui.front.setInteractable(false); },
       {150, 150},
       "none"},
      {"a panel over a button blocks it",
       [](TwoButtons& ui) { ui.panel("Cover", Vec2(0.0f), Vec2(1920.0f, 1080.0f)).addComponent<Image>(); },
       {50, 50},
       "none"},
      {"a panel that is no raycast target lets the press through",
       [](TwoButtons& ui) {
         // Still drawn, but it no longer takes part in hit testing.
         ui.panel("Glass", Vec2(0.0f), Vec2(1920.0f, 1080.0f)).addComponent<Image>().setRaycastTarget(false);
       },
       {50, 50},
       "Back"},
      {"a panel whose image is not drawn lets the press through",
       [](TwoButtons& ui) {
         ui.panel("Fade", Vec2(0.0f), Vec2(1920.0f, 1080.0f)).addComponent<Image>().setEnabled(false);
       },
       {50, 50},
       "Back"},
      {"a label passes the press to its button",
       [](TwoButtons& ui) { ui.panel("Label", Vec2(0.0f), Vec2(200.0f), &ui.back.object()).addComponent<Text>(); },
       {50, 50},
       "Back"},
      {"a button scaled to nothing cannot be hit",
       [](TwoButtons& ui) { ui.front.object().transform().setLocalScale(Vec3(0.0f)); },
       {150, 150},
       "Back"},
      {"a button inside a button takes its own presses",
       [](TwoButtons& ui) { ui.button("Inner", Vec2(10.0f), Vec2(20.0f), &ui.front.object()); },
       {115, 115},
       "Inner"},
      {"a canvas of a lower sort order is below though made later",
       [](TwoButtons& ui) {
         Object& underlay = ui.world.createObject("Underlay");
         // The new button covers the point and was made last; only the sort order puts it below
         // Front.
         underlay.addComponent<Canvas>().setSortOrder(-1);
         ui.button("Ok", Vec2(0.0f), Vec2(400.0f), &underlay);
       },
       {150, 150},
       "Front"},
      {"a canvas of a higher sort order is on top",
       [](TwoButtons& ui) {
         Object& overlay = ui.world.createObject("Overlay");
         ui.button("Ok", Vec2(0.0f), Vec2(400.0f), &overlay);
         // Both orders are negative, so it is their comparison that counts: -1 lies over -2. The
         // overlay becomes a canvas only after its button was added, which must work too.
         ui.canvas.setSortOrder(-2);
         overlay.addComponent<Canvas>().setSortOrder(-1);
       },
       {150, 150},
       "Ok"},
      {"a nested canvas's backdrop covers its own rectangle, not the screen",
       [](TwoButtons& ui) {
         // Covers x 1000 to 1400 and y 500 to 800, far from the tested point. A backdrop stretched
         // over the whole screen would answer "none".
         Object& dialog = ui.panel("Dialog", Vec2(1000.0f, 500.0f), Vec2(400.0f, 300.0f));
         dialog.addComponent<Canvas>();
         dialog.addComponent<Image>();
       },
       {150, 150},
       "Front"},
      {"a nested canvas's button is laid out inside it",
       [](TwoButtons& ui) {
         Object& dialog = ui.panel("Dialog", Vec2(1000.0f, 500.0f), Vec2(400.0f, 300.0f));
         dialog.addComponent<Canvas>();
         // Placed relative to the dialog: it starts at (1010, 510) and reaches to (1060, 560), so
         // it contains (1020, 520).
         ui.button("Ok", Vec2(10.0f), Vec2(50.0f), &dialog);
       },
       {1020, 520},
       "Ok"},
      {"a disabled nested canvas takes its part away",
       [](TwoButtons& ui) {
         Object& cover = ui.panel("Cover", Vec2(0.0f), Vec2(400.0f));
         // The Ok button below it is itself enabled and would cover the point; the disabled canvas
         // removes everything under it.
         cover.addComponent<Canvas>().setEnabled(false);
         ui.button("Ok", Vec2(0.0f), Vec2(400.0f), &cover);
       },
       {150, 150},
       "Front"},
      {"a label in a nested canvas passes the press to the button above",
       [](TwoButtons& ui) {
         Object& inner = ui.panel("Inner", Vec2(0.0f), Vec2(200.0f), &ui.front.object());
         inner.addComponent<Canvas>();
         // The label is no button, so the search goes on through its parents, past the canvas
         // between them, until it reaches Front.
         ui.panel("Label", Vec2(0.0f), Vec2(200.0f), &inner).addComponent<Text>();
       },
       {250, 250},
       "Front"},
      {"a disabled canvas is not there",
       [](TwoButtons& ui) {
         Object& overlay = ui.world.createObject("Overlay");
         overlay.addComponent<Canvas>().setEnabled(false);
         ui.button("Ok", Vec2(0.0f), Vec2(400.0f), &overlay);
       },
       {150, 150},
       "Front"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case, because the arrangements change it for good.
    TwoButtons ui;
    c.arrange(ui);
    EXPECT_EQ(ui.at(c.point), c.expected);
  }
}

TEST(UiSystem, ClicksWhenAPressComesUpOverTheButtonItWentDownOn) {
  struct Case {
    const char* what;
    Vec2 down;
    Vec2 up;
    int backClicks;
    int frontClicks;
  };
  const Case cases[] = {
      {"down and up on the same button", {50, 50}, {60, 40}, 1, 0},
      {"down on one, up on another", {50, 50}, {250, 250}, 0, 0},
      {"down beside, up on a button", {500, 500}, {50, 50}, 0, 0},
      {"down on a button, dragged off", {250, 250}, {900, 900}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwoButtons ui;
    ui.world.input().pointerPress(c.down);
    ui.world.step(kFrame);
    // The release carries no position of its own, so the pointer has to be moved to the release
    // point first.
    ui.world.input().pointerMove(c.up);
    ui.world.step(kFrame);
    ui.world.input().pointerRelease();
    ui.world.step(kFrame);
    // Further frames without input, to catch a click that is delivered twice.
    ui.frames(2);
    EXPECT_EQ(ui.backClicks, c.backClicks);
    EXPECT_EQ(ui.frontClicks, c.frontClicks);
  }
}

TEST(UiSystem, ButtonsShowThePointer) {
  TwoButtons ui;
  ui.world.input().pointerMove(Vec2(50.0f));
  ui.world.step(kFrame);
  EXPECT_EQ(ui.back.state(), ButtonState::Highlighted);
  EXPECT_EQ(ui.front.state(), ButtonState::Normal);

  ui.world.input().pointerPress(Vec2(50.0f));
  ui.world.step(kFrame);
  EXPECT_EQ(ui.back.state(), ButtonState::Pressed);
  // The press stays with Back: leaving it only drops the pressed look, Front is not highlighted
  // meanwhile, and coming back shows Back as pressed again.
  ui.world.input().pointerMove(Vec2(250.0f));  // held, over the other button
  ui.world.step(kFrame);
  EXPECT_EQ(ui.back.state(), ButtonState::Normal);
  EXPECT_EQ(ui.front.state(), ButtonState::Normal);
  ui.world.input().pointerMove(Vec2(50.0f));
  ui.world.step(kFrame);
  EXPECT_EQ(ui.back.state(), ButtonState::Pressed);

  // Changes Front while the press is held on Back, which must not disturb Back's click. Once
  // released, Back is highlighted because the pointer is still over it.
  ui.front.setInteractable(false);
  ui.world.input().pointerRelease();
  ui.world.step(kFrame);
  EXPECT_EQ(ui.backClicks, 1);
  EXPECT_EQ(ui.back.state(), ButtonState::Highlighted);
  EXPECT_EQ(ui.front.state(), ButtonState::Disabled);
}

TEST(UiSystem, APressAndReleaseBetweenTwoFramesStillClicks) {
  TwoButtons ui;
  ui.world.input().pointerPress(Vec2(250.0f));
  // Both events arrive before a single step, so looking only at whether the pointer is down in
  // that frame would miss the click.
  ui.world.input().pointerRelease();
  ui.world.step(kFrame);
  EXPECT_EQ(ui.frontClicks, 1);
  ui.frames(3);
  EXPECT_EQ(ui.frontClicks, 1);
}

TEST(UiSystem, AButtonThatStopsBeingInteractableWhilePressedLosesThePress) {
  TwoButtons ui;
  ui.world.input().pointerPress(Vec2(50.0f));
  ui.world.step(kFrame);
  ui.back.setInteractable(false);
  // This frame runs while the button cannot be used, and drops the press. Making it interactable
  // again before the release does not bring the press back.
  ui.world.step(kFrame);
  ui.back.setInteractable(true);
  ui.world.input().pointerRelease();
  ui.world.step(kFrame);
  EXPECT_EQ(ui.backClicks, 0);
  EXPECT_EQ(ui.world.findSystem<UiSystem>()->pressedButton(), nullptr);
}

// Going to the background lets go of everything; the button held then must not fire.
TEST(UiSystem, APressCancelledByReleasingAllInputDoesNotClick) {
  TwoButtons ui;
  ui.world.input().pointerPress(Vec2(50.0f));
  ui.world.step(kFrame);
  ui.world.input().releaseAll();
  ui.world.step(kFrame);
  // A full press elsewhere gives a press left over on Back its chance to fire.
  ui.world.input().pointerPress(Vec2(250.0f));
  ui.world.input().pointerRelease();
  ui.world.step(kFrame);
  EXPECT_EQ(ui.backClicks, 0);
  EXPECT_EQ(ui.world.findSystem<UiSystem>()->pressedButton(), nullptr);
}

TEST(UiSystem, AClickHandlerMayDestroyItsButtonAndChangeTheInterface) {
  TwoButtons ui;
  // Added after the counting listener from the constructor. It destroys the button whose click is
  // still being delivered, so the delivery has to survive losing its sender.
  ui.front.onClick().addListener([&] {
    ui.front.object().destroy();
    ui.back.setInteractable(false);
    ui.world.createObject("Dialog", &ui.canvasObject).addComponent<Button>();
  });
  ui.world.input().pointerPress(Vec2(250.0f));
  ui.world.input().pointerRelease();
  ui.world.step(kFrame);
  // Same point as before, but Front is gone and the dialog lies there, so Front's count has to
  // stay at 1.
  ui.world.input().pointerPress(Vec2(250.0f));
  ui.world.input().pointerRelease();
  ui.frames(2);
  EXPECT_EQ(ui.frontClicks, 1);
  EXPECT_EQ(ui.world.findByPath("Canvas/Front"), nullptr);
  // The dialog, with no rectangle of its own, fills the canvas and takes the next presses.
  EXPECT_EQ(ui.at(Vec2(250.0f)), "Dialog");
}

}  // namespace
}  // namespace engine::uitest
