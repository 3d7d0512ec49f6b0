/*
 * Drives keyboard and pad focus through a menu by feeding input into a world, stepping frames and
 * reading back which button has the focus. The tests share a grid of six buttons whose listeners
 * count clicks by name, so a test can tell a step from a click and see which button got it. Input
 * set between frames has no effect until the next frame runs, so checks come after a call that
 * steps frames. The tests go from where the focus starts, through stepping, repeating and covering
 * panels, to how pointer, text entry and menu mode take it away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "UiTestSupport.h"
#include "engine/input/Input.h"

namespace engine::uitest {
namespace {

// Six 200 × 100 buttons in menu mode, two rows of three with 100 between them:
//   A B C      (top row at y 100)
//   D E F      (bottom row at y 300)
struct Grid : UiWorld {
  // Initialised from world, which belongs to the base struct and so is already built when this
  // member is.
  UiSystem& ui = world.system<UiSystem>();
  std::map<std::string, int> clicks;

  // The buttons are created in name order, which makes A the first one drawn and so the place
  // where the focus starts. For E, i is 4: x is 100 + 300 * 1 = 400 and y is 300, so it spans 400
  // to 600 by 300 to 400. The closing frame runs with menu mode on before a test sends input.
  Grid() {
    const char* names[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i)
      add(names[i], Vec2(100.0f + 300.0f * static_cast<float>(i % 3), i < 3 ? 100.0f : 300.0f));
    ui.setMenuMode(true);
    frames(1);
  }
  // The listener copies the name, since the caller's string may be a temporary, but holds a plain
  // pointer to this grid, so a Grid must stay where it was built while its buttons can be clicked.
  Button& add(const std::string& name, Vec2 topLeft, Object* parent = nullptr) {
    Button& made = button(name, topLeft, Vec2(200.0f, 100.0f), parent);
    made.onClick().addListener([this, name] { ++clicks[name]; });
    return made;
  }
  // Looks only directly under the canvas and dereferences the result unchecked, so it suits the
  // grid's own buttons but not ones added under a dialog or another canvas.
  Button& named(const std::string& name) const { return *world.findByPath("Canvas/" + name)->getComponent<Button>(); }

  // A press of one frame, then a frame without it.
  void tap(std::string_view input) {
    world.input().press(input);
    frames(1);
    // The frame without the input lets the next tap of the same button count as a new press rather
    // than a held one.
    world.input().release(input);
    frames(1);
  }
  // Shows the focus (which starts on A), then steps with the d-pad.
  void focusFrom(const std::vector<std::string_view>& steps) {
    // This first Use is spent on showing the focus and clicks nothing, so the click counts still
    // start at zero. With an empty list the focus is simply left on its start.
    tap(buttons::kUse);
    for (std::string_view step : steps) tap(step);
  }
  [[nodiscard]] std::string focus() const {
    const Button* focused = ui.focusedButton();
    return focused == nullptr ? "none" : focused->object().name();
  }
  // Summing over the names catches a click that landed on the wrong button, which a look at one
  // counter would miss.
  [[nodiscard]] int totalClicks() const {
    int total = 0;
    for (const auto& [name, count] : clicks) total += count;
    return total;
  }
};

constexpr std::string_view kUp = buttons::kNavigateUp;
constexpr std::string_view kDown = buttons::kNavigateDown;
constexpr std::string_view kLeft = buttons::kNavigateLeft;
constexpr std::string_view kRight = buttons::kNavigateRight;

TEST(Navigation, TheFocusShowsOnTheFirstInputOnlyAndStartsOnTheFirstButtonDrawn) {
  // A fresh grid per input is needed because only the first input after the focus was hidden shows
  // it without acting.
  for (std::string_view first : {kRight, kDown, buttons::kUse, buttons::kSubmit}) {
    SCOPED_TRACE(first);
    Grid grid;
    EXPECT_EQ(grid.focus(), "none") << "nothing shows before a key or the pad is used";
    grid.tap(first);
    EXPECT_EQ(grid.focus(), "A") << "the first input shows the focus without moving it";
    EXPECT_EQ(grid.totalClicks(), 0) << "nor clicks";
  }
}

TEST(Navigation, TheStartFollowsButtonsThatPopInLateUntilThePlayerSteps) {
  Grid grid;
  // Scale 0 leaves A an empty rectangle, so the focus has to start on the next button, B.
  grid.named("A").object().transform().setLocalScale(Vec3(0.0f));  // still to grow in
  grid.tap(buttons::kUse);
  EXPECT_EQ(grid.focus(), "B");
  grid.named("A").object().transform().setLocalScale(Vec3(1.0f));
  grid.frames(1);
  EXPECT_EQ(grid.focus(), "A") << "the first button, once it is there";

  Grid stepped;
  stepped.named("A").object().transform().setLocalScale(Vec3(0.0f));
  // With A missing the focus starts on B, so one step right already reaches C. That step is what
  // pins the focus when A appears.
  stepped.focusFrom({kRight});
  ASSERT_EQ(stepped.focus(), "C");
  stepped.named("A").object().transform().setLocalScale(Vec3(1.0f));
  stepped.frames(1);
  EXPECT_EQ(stepped.focus(), "C") << "the player's own choice stays";
}

TEST(Navigation, EachDirectionGoesToTheNearestButtonThatWayAndStaysWithNoneThere) {
  Grid grid;
  grid.focusFrom({});
  struct Step {
    std::string_view direction;
    const char* expected;
  };
  // One continuous walk: each entry starts where the previous one ended. The repeated left, right
  // and down entries at the edges show that the focus neither wraps round nor jumps to another
  // row.
  const Step steps[] = {
      {kLeft, "A"}, {kUp, "A"},   {kRight, "B"}, {kRight, "C"}, {kRight, "C"}, {kDown, "F"},
      {kDown, "F"}, {kLeft, "E"}, {kUp, "B"},    {kDown, "E"},  {kLeft, "D"},  {kUp, "A"},
  };
  for (const Step& step : steps) {
    grid.tap(step.direction);
    EXPECT_EQ(grid.focus(), step.expected) << "after " << step.direction;
  }
}

TEST(Navigation, ButtonsInLineComeBeforeCloserOnesOffToTheSide) {
  // A narrow button just right of A, nearer A's centre than B is.
  struct Case {
    float top;
    const char* expected;
  };
  // A spans 100 to 200 down the screen. With its top at 170, Aside spans 170 to 270 and shares 30
  // px with that row, so it wins. At 260 it shares nothing, and B wins although its centre is 300
  // px from A's and Aside's only about 219.
  for (const Case c : {Case{170.0f, "Aside"}, Case{260.0f, "B"}}) {
    SCOPED_TRACE(c.top);
    Grid grid;
    grid.add("Aside", Vec2(320.0f, c.top)).object().getComponent<UiRect>()->setSize(Vec2(60.0f, 100.0f));
    grid.focusFrom({kRight});
    EXPECT_EQ(grid.focus(), c.expected) << "overlapping A's row counts as in line; below it, B in line wins";
  }
}

TEST(Navigation, TheSticksAndKeysStepPastAThresholdAndRepeatWhileHeld) {
  Grid grid;
  grid.focusFrom({});
  grid.world.input().setAxis(axes::kHorizontal, 0.3f);
  grid.frames(60);
  EXPECT_EQ(grid.focus(), "A") << "a stick barely pushed does not step";

  // A row of seven at the bottom, so a held direction has room to repeat.
  Grid row;
  // Buttons 200 wide every 260 leave gaps of 60, and the last one ends at 1760, still on a screen
  // 1920 wide.
  for (int i = 0; i < 7; ++i)
    row.add(std::string("R").append(std::to_string(i)), Vec2(260.0f * static_cast<float>(i), 900.0f));
  // Down twice goes from A to D and then to R0, the start of the new row.
  row.focusFrom({kDown, kDown});
  ASSERT_EQ(row.focus(), "R0");
  row.world.input().setAxis(axes::kHorizontal, 0.9f);
  row.frames(1);
  EXPECT_EQ(row.focus(), "R1") << "at once";
  row.frames(19);  // 0.32 s
  EXPECT_EQ(row.focus(), "R1") << "not before the delay";
  row.frames(3);  // 0.37 s
  EXPECT_EQ(row.focus(), "R2") << "after the delay";
  // The two repeats take the focus from R2 past R3 to R4.
  row.frames(16);  // two intervals of 8 frames (0.133 s each)
  EXPECT_EQ(row.focus(), "R4") << "then faster";
  row.world.input().setAxis(axes::kHorizontal, 0.0f);
  row.frames(30);
  EXPECT_EQ(row.focus(), "R4") << "let go, it stops";
  // Positive is up on this axis. R4 spans 1040 to 1240 and has no button straight above it, so the
  // step goes to the nearest one that way: F, at 700 to 900 in the lower grid row.
  row.world.input().setAxis(axes::kVertical, 1.0f);
  row.frames(1);
  EXPECT_EQ(row.focus(), "F") << "up on the vertical axis";
}

TEST(Navigation, HiddenSwitchedOffAndUnclickableButtonsAreSkipped) {
  struct Case {
    const char* what;
    std::function<void(Button&)> arrange;
  };
  // Each way of losing a button is tried twice: on B before the focus is shown, where a step right
  // from A must pass over it, and on B while it holds the focus.
  const Case cases[] = {
      {"inactive", [](Button& b) { b.object().setActive(false); }},
      {"not interactable", [](Button& b) { b.setInteractable(false); }},
      {"button switched off", [](Button& b) { b.setEnabled(false); }},
      {"scaled to nothing", [](Button& b) { b.object().transform().setLocalScale(Vec3(0.0f)); }},
      {"moved off the screen",
       [](Button& b) { b.object().getComponent<UiRect>()->setPosition(Vec2(400.0f, -500.0f)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Grid grid;
    c.arrange(grid.named("B"));
    grid.focusFrom({kRight});
    EXPECT_EQ(grid.focus(), "C");
    // Losing the focused button moves the focus to a reachable one.
    Grid lost;
    lost.focusFrom({kRight});
    ASSERT_EQ(lost.focus(), "B");
    // A and C are equally far from B, and the focus is expected to go to A.
    c.arrange(lost.named("B"));
    lost.frames(1);
    EXPECT_EQ(lost.focus(), "A");
  }
}

TEST(Navigation, APanelOnTopTakesTheFocusBlocksWhatItCoversAndGivesItBack) {
  Grid grid;
  grid.focusFrom({kDown, kRight});
  ASSERT_EQ(grid.focus(), "E");
  // A dimmer over the whole screen with two buttons on it, as a dialog has.
  Object& dialog = grid.panel("Dialog", Vec2(0.0f), Vec2(1920.0f, 1080.0f));
  // The image is what makes the panel cover the grid; a bare panel would have nothing to stop the
  // pointer or the focus.
  dialog.addComponent<Image>();
  grid.add("Yes", Vec2(700.0f, 600.0f), &dialog);
  grid.add("No", Vec2(1000.0f, 600.0f), &dialog);
  grid.frames(1);
  EXPECT_EQ(grid.focus(), "Yes");
  // E, which had the focus, and the rest of the grid lie above or left of Yes, so these directions
  // would leave the dialog if covered buttons counted.
  for (std::string_view direction : {kUp, kLeft, kUp}) {
    grid.tap(direction);
    EXPECT_EQ(grid.focus(), "Yes") << "nothing beneath the dialog is reachable";
  }
  grid.tap(kRight);
  EXPECT_EQ(grid.focus(), "No");
  // The focus was moved to No in the meantime, yet closing the dialog must bring back E rather
  // than the grid's first button.
  dialog.setActive(false);
  grid.frames(1);
  EXPECT_EQ(grid.focus(), "E") << "back where it was before the dialog";

  // A canvas sorted on top covers in the same way.
  Object& overlay = grid.world.createObject("Overlay");
  overlay.addComponent<Canvas>().setSortOrder(5);
  Object& cover = grid.panel("Cover", Vec2(0.0f), Vec2(1920.0f, 1080.0f), &overlay);
  cover.addComponent<Image>();
  grid.add("Close", Vec2(100.0f, 700.0f), &cover);
  grid.frames(1);
  EXPECT_EQ(grid.focus(), "Close");
  grid.frames(70);  // past the time a start may still move
  // The cover stays visible and Close stays clickable; only the blocking ends. D is the nearest
  // button above Close in the same column, so one step up reaches it.
  cover.getComponent<Image>()->setRaycastTarget(false);
  grid.tap(kUp);
  EXPECT_EQ(grid.focus(), "D") << "a cover the pointer goes through lets the focus through";
}

TEST(Navigation, UseAndSubmitClickTheFocusedButtonOnceAPress) {
  Grid grid;
  grid.focusFrom({kRight});
  grid.world.input().press(buttons::kUse);
  grid.frames(10);
  EXPECT_EQ(grid.clicks["B"], 1) << "held, it clicks once";
  grid.world.input().release(buttons::kUse);
  grid.frames(1);
  grid.tap(buttons::kSubmit);
  EXPECT_EQ(grid.clicks["B"], 2);
  EXPECT_EQ(grid.totalClicks(), 2);

  // No frame runs between this and the press, so the focus has to leave B before the press is
  // handled. Otherwise the click would be lost or go to B.
  grid.named("B").setInteractable(false);
  grid.tap(buttons::kUse);
  EXPECT_EQ(grid.clicks["B"], 2) << "a button made unclickable is not clicked";
  EXPECT_EQ(grid.clicks["A"], 1) << "the focus moved on, and the press went there";
}

TEST(Navigation, WhileATextBoxTakesTypingOnlyTheDpadStepsAndSubmitIsTheBoxs) {
  Grid grid;
  grid.focusFrom({});
  // Stays on for the rest of the test, so the d-pad, Submit and Use below are all tried while a
  // box wants text.
  grid.world.input().setTextEntryWanted(true);
  grid.world.input().setAxis(axes::kHorizontal, 1.0f);  // the D key
  grid.frames(2);
  grid.world.input().setAxis(axes::kHorizontal, 0.0f);
  EXPECT_EQ(grid.focus(), "A");
  grid.tap(kRight);
  EXPECT_EQ(grid.focus(), "B");
  grid.tap(buttons::kSubmit);
  EXPECT_EQ(grid.totalClicks(), 0);
  grid.tap(buttons::kUse);
  EXPECT_EQ(grid.clicks["B"], 1) << "the pad's A works the on-screen keys";

  // E typed on the keyboard is "Use" and text at once: the text wins.
  grid.world.input().typeText("e");
  grid.world.input().press(buttons::kUse);
  grid.frames(1);
  EXPECT_EQ(grid.focus(), "none");
  EXPECT_EQ(grid.clicks["B"], 1);
}

TEST(Navigation, ThePointerTakesTheFocusAwayAndItsHoverComesBack) {
  Grid grid;
  grid.world.input().pointerMove(Vec2(500.0f, 350.0f));  // over E
  grid.frames(1);
  EXPECT_EQ(grid.named("E").state(), ButtonState::Highlighted);
  // The pointer has not moved since it was put over E, so the focus may take the highlight from
  // it. Only one of the two buttons is highlighted at a time.
  grid.focusFrom({kRight});
  EXPECT_EQ(grid.named("B").state(), ButtonState::Highlighted) << "the focus shows in the hover's place";
  EXPECT_EQ(grid.named("E").state(), ButtonState::Normal);

  // One pixel is enough to count as a move. Use is pressed before the same frame to show that the
  // move is dealt with first; the other way round, B would be clicked.
  grid.world.input().pointerMove(Vec2(501.0f, 350.0f));
  grid.world.input().press(buttons::kUse);
  grid.frames(1);
  EXPECT_EQ(grid.focus(), "none") << "the mouse moved: a mouse player sees no focus";
  EXPECT_EQ(grid.totalClicks(), 0) << "and the press that came with it clicks nothing";
  EXPECT_EQ(grid.named("E").state(), ButtonState::Highlighted);
  EXPECT_EQ(grid.named("B").state(), ButtonState::Normal);
  grid.world.input().release(buttons::kUse);
  grid.frames(1);

  grid.focusFrom({});
  ASSERT_EQ(grid.focus(), "A");
  // The position is the one the pointer already had, so it is the press itself, not a move, that
  // hides the focus.
  grid.world.input().pointerPress(Vec2(501.0f, 350.0f));  // a finger on the same spot
  grid.frames(1);
  EXPECT_EQ(grid.focus(), "none") << "a touch takes it away too";
  grid.world.input().pointerRelease();
  grid.frames(1);
  EXPECT_EQ(grid.clicks["E"], 1) << "and the touch clicks as always";
}

TEST(Navigation, TheMouseWarpedOnLettingItGoLeavesThePadPlayersFocus) {
  Grid grid;
  grid.focusFrom({kRight});
  grid.ui.setMenuMode(false);  // back into the level, the mouse captured
  grid.frames(10);
  grid.ui.setMenuMode(true);  // paused: the mouse is let go and jumps back onto the screen
  grid.frames(1);
  // Comes one frame after the menu opened, within the settle time, so this jump is not taken for
  // the player's hand.
  grid.world.input().pointerMove(Vec2(640.0f, 360.0f));
  grid.frames(1);
  EXPECT_EQ(grid.focus(), "B");
  // Once the settle frames have passed, a move of a single pixel counts again.
  grid.frames(UiNavigation::kPointerSettleFrames);
  grid.world.input().pointerMove(Vec2(641.0f, 360.0f));
  grid.frames(1);
  EXPECT_EQ(grid.focus(), "none") << "a mouse the player moves still takes it away";
}

TEST(Navigation, NothingStepsOrClicksOutsideMenuMode) {
  Grid grid;
  grid.focusFrom({kRight});
  ASSERT_EQ(grid.focus(), "B");
  grid.ui.setMenuMode(false);
  grid.frames(1);
  EXPECT_EQ(grid.focus(), "none") << "a level being played shows no focus";
  // Both would act in a menu: Use would show the focus or click, and right would step from B to C.
  grid.tap(buttons::kUse);
  grid.tap(kRight);
  EXPECT_EQ(grid.totalClicks(), 0) << "its Use is the player's";

  // A direction held from the level into a menu does not step it.
  grid.world.input().setAxis(axes::kVertical, -1.0f);
  grid.frames(1);
  grid.ui.setMenuMode(true);
  grid.frames(5);
  EXPECT_EQ(grid.focus(), "B") << "the focus is back where it was, unmoved";
}

}  // namespace
}  // namespace engine::uitest
