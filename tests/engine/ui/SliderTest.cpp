/*
 * Checks how a slider turns a pointer press on its button into a value from 0 to 1, and when it
 * reports a change. Pointer input is queued first and takes effect in the next step, after which
 * the value, the drag state and the list of reported changes are compared.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using uitest::kFrame;
using uitest::UiWorld;

// A 400 px track from x = 100 to 500, and the values its slider reports as they change.
struct Track {
  UiWorld ui;
  Slider* slider = nullptr;
  std::vector<float> changes;

  // The value is the pointer's x along the track: at x = 200 it is (200 - 100) / 400 = 0.25. The
  // listener holds a pointer to this Track, which therefore must not be moved or copied.
  Track() {
    Button& button = ui.button("Track", {100.0f, 100.0f}, {400.0f, 40.0f});
    slider = &button.object().addComponent<Slider>();
    slider->onChanged().addListener([this] { changes.push_back(slider->value()); });
  }
  void step() { ui.world.step(kFrame); }
};

TEST(Slider, FollowsAHeldPressAlongTheTrackUntilItComesUp) {
  Track t;
  t.ui.world.input().pointerPress({200.0f, 120.0f});
  t.step();
  EXPECT_TRUE(t.slider->dragging());
  EXPECT_FLOAT_EQ(t.slider->value(), 0.25f) << "the press itself sets the value";
  t.ui.world.input().pointerMove({400.0f, 160.0f});  // below the track: still the same drag
  t.step();
  EXPECT_FLOAT_EQ(t.slider->value(), 0.75f);
  t.step();  // the pointer held still: no change to report
  t.ui.world.input().pointerMove({900.0f, 120.0f});
  t.step();
  EXPECT_FLOAT_EQ(t.slider->value(), 1.0f) << "past the end it stays at the end";
  t.ui.world.input().pointerMove({0.0f, 120.0f});
  t.step();
  EXPECT_FLOAT_EQ(t.slider->value(), 0.0f);
  t.ui.world.input().pointerMove({300.0f, 120.0f});
  // Move and release fall in the same frame, so the last position, (300 - 100) / 400 = 0.5, still
  // has to be taken before the drag ends.
  t.ui.world.input().pointerRelease();
  t.step();
  EXPECT_FALSE(t.slider->dragging());
  EXPECT_FLOAT_EQ(t.slider->value(), 0.5f) << "where it came up";
  t.ui.world.input().pointerMove({450.0f, 120.0f});
  t.step();
  EXPECT_FLOAT_EQ(t.slider->value(), 0.5f) << "a pointer that is not pressed moves nothing";
  // Seven steps give five entries: the pointer held still and the move after release add none.
  EXPECT_EQ(t.changes, (std::vector<float>{0.25f, 0.75f, 1.0f, 0.0f, 0.5f}));
}

TEST(Slider, APressThatWentDownElsewhereDoesNotDragIt) {
  struct Case {
    const char* what;
    Vec2 down;
    bool releaseAll;  // the press ends by releaseAll (a focus loss) instead of a lift
  };
  const Case cases[] = {
      {"down beside the track, then moved over it", {50.0f, 300.0f}, false},
      {"down on the track, then all input let go", {200.0f, 120.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Track t;
    t.ui.world.input().pointerPress(c.down);
    t.step();
    if (c.releaseAll) {
      t.ui.world.input().releaseAll();
      t.step();
      // The press on the track rightly reported 0.25; dropping it leaves only what the later move
      // might add.
      t.changes.clear();
    }
    t.ui.world.input().pointerMove({300.0f, 120.0f});
    t.step();
    t.step();
    EXPECT_TRUE(t.changes.empty());
    EXPECT_FALSE(t.slider->dragging());
  }
}

TEST(Slider, APressAndReleaseBetweenTwoFramesSetsTheValueOnce) {
  Track t;
  // At x = 460 the value is 360 / 400 = 0.9. The press is already over when the frame runs, so it
  // must set the value without starting a drag.
  t.ui.world.input().pointerPress({500.0f - 40.0f, 110.0f});
  t.ui.world.input().pointerRelease();
  t.step();
  EXPECT_EQ(t.changes, (std::vector<float>{0.9f}));
  EXPECT_FALSE(t.slider->dragging());
}

}  // namespace
}  // namespace engine
