/*
 * Checks that a show trigger raises its event once for a show, one frame after its object becomes
 * active, by counting calls on a second object. The scene is built from JSON, so the link from
 * event to counter is resolved as in a scene file. A test switches the panel, steps frames and
 * reads the count.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/ShowTrigger.h"

namespace engine::uitest {
namespace {

// The counter sits outside the panel so that hiding the panel does not touch it, and the panel
// starts inactive so that loading is not a show.
constexpr const char* kPanelScene = R"({
  "objects": [
    { "id": "counter", "name": "Counter", "components": [ { "type": "ClickCounter" } ] },
    { "id": "panel", "name": "Panel", "active": false,
      "components": [ { "type": "ShowTrigger", "fields": { "onShow": [ { "target": "counter", "method": "Count" } ] } } ],
      "children": [ { "id": "inner", "name": "Inner" } ] } ] })";

struct PanelScene : UiWorld {
  PanelScene() {
    std::string error;
    const auto file = SceneFile::parse(kPanelScene, "panel.json", registry, error);
    EXPECT_NE(file, nullptr) << error;
    if (file) file->build(world);
  }
  Object& panel() const { return *world.findByPath("Panel"); }
  int shows() const { return world.findByPath("Counter")->getComponent<ClickCounter>()->clicks; }
};

TEST(ShowTrigger, RaisesItsEventInTheFrameAfterEachShowWhoeverShowsIt) {
  PanelScene ui;
  ui.frames(3);
  EXPECT_EQ(ui.shows(), 0) << "never shown";

  ui.panel().setActive(true);
  EXPECT_EQ(ui.shows(), 0) << "not in the middle of the activation";
  ui.frames(1);
  EXPECT_EQ(ui.shows(), 1);
  ui.frames(5);
  EXPECT_EQ(ui.shows(), 1) << "once per show";

  // A stopped game still hears the show: the result screens open on time scale 0.
  ui.panel().setActive(false);
  // Set while the panel is hidden, so the whole of the second show happens with game time stopped.
  ui.world.time().setTimeScale(0.0f);
  ui.frames(2);
  ui.panel().setActive(true);
  ui.frames(1);
  EXPECT_EQ(ui.shows(), 2);

  // Shown through a parent, too.
  Object& holder = ui.world.createObject("Holder");
  ui.panel().setParent(&holder);
  holder.setActive(false);
  ui.frames(1);
  holder.setActive(true);
  ui.frames(1);
  EXPECT_EQ(ui.shows(), 3);
}

TEST(ShowTrigger, AShowUndoneWithinTheFrameRaisesNothing) {
  PanelScene ui;
  // No frame runs between the two calls, so the trigger must find the panel hidden again when its
  // turn comes.
  ui.panel().setActive(true);
  ui.panel().setActive(false);
  ui.frames(3);
  EXPECT_EQ(ui.shows(), 0);
  EXPECT_EQ(ui.panel().getComponent<ShowTrigger>()->shownCount(), 0);
}

}  // namespace
}  // namespace engine::uitest
