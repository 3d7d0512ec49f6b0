/*
 * Checks how four panels grow their buttons one by one and shrink them together, with the progress
 * counted in frames of 1/60 s. An arranger from the kPanels table adds one handler to a bare
 * Panel, wires new buttons to its fields and fills in two lists and two callbacks, so a test can
 * open or close a panel without knowing its handler. Arranging has to come before opening. The
 * tests then step frames through the panel's own world and compare the buttons' scales with the
 * lists.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/frontend/FinishPannelHandler.h"
#include "game/frontend/GameOverHandler.h"
#include "game/frontend/InfoPannelHandler.h"
#include "game/frontend/PausePannelHandler.h"
#include "tests/game/frontend/ScreensTestSupport.h"

namespace game {
namespace {

using engine::Object;
using engine::Ref;
using testing::scaleOf;
using testing::ScreensWorld;

// One of the four panels with its buttons at scale 0, on a stopped game.
struct Panel {
  // Declared first because the initialiser of panel calls make on it, and members are built in the
  // order of declaration.
  ScreensWorld screens;
  Object& panel = screens.make("Panel");
  // The order in which the open must grow the buttons. It differs from the order the fields are
  // wired in: where there is a Restart, it comes last.
  std::vector<Object*> openOrder;
  std::vector<Object*> closeList;
  std::function<void()> open;
  std::function<void()> close;

  Object& button(const std::string& name) {
    Object& made = screens.make(name, &panel);
    made.transform().setLocalScale(engine::Vec3(0.0f));
    return made;
  }
  // Keeps the order of the list given, so the result compares directly with a vector of expected
  // scales.
  std::vector<float> scales(const std::vector<Object*>& buttons) const {
    std::vector<float> seen;
    for (const Object* object : buttons) seen.push_back(scaleOf(*object));
    return seen;
  }
};

using Arrange = std::function<void(Panel&)>;

struct Kind {
  const char* name;
  Arrange arrange;
};

// Some tests pick a panel by its index here (0, 2 and 3), so a new entry belongs at the end.
const Kind kPanels[] = {
    {"pause",
     [](Panel& p) {
       auto& handler = p.panel.addComponent<PausePannelHandler>();
       Object &resume = p.button("Resume"), &restart = p.button("Restart"), &menu = p.button("MainMenu");
       handler.Resume = &resume;
       handler.Restart = &restart;
       handler.MainMenu = &menu;
       p.openOrder = {&resume, &menu, &restart};
       p.closeList = {&resume, &restart, &menu};
       // The capture refers to the component itself, not to the local name handler, so it still
       // works after this arranger has returned, for as long as the world keeps the component.
       p.open = [&handler] { handler.OnPausePannelOpen(); };
       p.close = [&handler] { handler.OnPausePannelClose(); };
     }},
    {"finish",
     [](Panel& p) {
       auto& handler = p.panel.addComponent<FinishPannelHandler>();
       Object &next = p.button("next"), &restart = p.button("Restart"), &menu = p.button("MainMenu");
       handler.next = &next;
       handler.Restart = &restart;
       handler.MainMenu = &menu;
       p.openOrder = {&next, &menu, &restart};
       p.closeList = {&next, &restart, &menu};
       p.open = [&handler] { handler.OnFinishPannelOpen(); };
       p.close = [&handler] { handler.OnFinishPannelClose(); };
     }},
    {"game over",
     [](Panel& p) {
       auto& handler = p.panel.addComponent<GameOverHandler>();
       Object &restart = p.button("Restart"), &menu = p.button("MainMenu");
       handler.Restart = &restart;
       handler.MainMenu = &menu;
       p.openOrder = {&menu, &restart};
       p.closeList = {&restart, &menu};
       p.open = [&handler] { handler.OnGOverPannelOpen(); };
       p.close = [&handler] { handler.OnGOverPannelClose(); };
     }},
    {"info",
     [](Panel& p) {
       auto& handler = p.panel.addComponent<InfoPannelHandler>();
       Object &fb = p.button("fb"), &twitter = p.button("twitter"), &youtube = p.button("youtube"),
              &back = p.button("back");
       handler.fb = &fb;
       handler.twitter = &twitter;
       handler.youtube = &youtube;
       handler.back = &back;
       p.openOrder = {&fb, &twitter, &youtube, &back};
       // The open grows back as well, but the close does not shrink it.
       p.closeList = {&fb, &twitter, &youtube};
       p.open = [&handler] { handler.OnInfoPannelOpen(); };
       p.close = [&handler] { handler.OnInfoPannelClose(); };
     }},
};

// Frames into the open at which each button of the open order reaches scale 1.
std::vector<int> arrivals(Panel& p, int limit) {
  // -1 means not arrived yet. It keeps a later frame from overwriting the first arrival and
  // remains for a button that misses the limit.
  std::vector<int> at(p.openOrder.size(), -1);
  for (int frame = 1; frame <= limit; ++frame) {
    p.screens.frames(1);
    for (std::size_t i = 0; i < at.size(); ++i) {
      // The comparison is exact: a grow has to end on 1 itself, not merely near it.
      if (at[i] < 0 && scaleOf(*p.openOrder[i]) == 1.0f) at[i] = frame;
    }
  }
  return at;
}

TEST(Panels, ButtonsArriveOneAfterAnotherOnRealTimeWhileTheGameIsStopped) {
  for (const Kind& kind : kPanels) {
    SCOPED_TRACE(kind.name);
    Panel p;
    kind.arrange(p);
    // Stopped before the open, so a grow running on game time would stay at its start and leave -1
    // among the arrivals.
    p.screens.world->time().setTimeScale(0.0f);
    p.open();
    EXPECT_EQ(p.screens.gameCount("HELLOOO"), 1);
    // The longest chain has four buttons and needs 4 x 15 = 60 frames, so 90 leaves room for a
    // late one to show its actual frame.
    const std::vector<int> at = arrivals(p, 90);
    for (std::size_t i = 0; i < at.size(); ++i) {
      // 15 frames of 0.25 s each: a grow started by the last one's completion steps from the next frame.
      EXPECT_EQ(at[i], static_cast<int>(15 * (i + 1))) << p.openOrder[i]->name();
    }
    EXPECT_EQ(p.screens.world->time().time(), 0.0);
  }
}

TEST(Panels, TheCloseShrinksItsListTogetherAndReturnsAtOnce) {
  for (const Kind& kind : kPanels) {
    SCOPED_TRACE(kind.name);
    Panel p;
    kind.arrange(p);
    // Puts the buttons in place directly, so the close is tested without running the open chain
    // first.
    for (Object* button : p.openOrder) button->transform().setLocalScale(engine::Vec3(1.0f));
    p.screens.world->time().setTimeScale(0.0f);
    p.close();
    p.screens.frames(7);  // 0.1 s and the frame the tweens begin in
    EXPECT_EQ(p.scales(p.closeList), std::vector<float>(p.closeList.size(), 0.0f));
  }
}

TEST(Panels, ACloseDuringTheOpenChainDoesNotStopIt) {
  Panel p;
  kPanels[0].arrange(p);  // the pause panel
  p.open();
  // Resume arrived at frame 15, so Main Menu is 5 frames into its 15.
  p.screens.frames(20);  // Resume is in, Main Menu on its way
  p.close();
  // This reaches frame 28: the shrinks of 0.1 s are over, while Main Menu's grow lasts until frame
  // 30.
  p.screens.frames(8);
  EXPECT_EQ(scaleOf(*p.openOrder[0]), 0.0f);
  // The chain goes on: Main Menu's grow is overtaken by nothing, Restart grows after it.
  p.screens.frames(40);
  // Restart starts when Main Menu's grow completes at frame 30 and is in at 45, well before frame
  // 68 reached here, although the close had shrunk it too.
  EXPECT_EQ(scaleOf(*p.openOrder[2]), 1.0f);
  EXPECT_EQ(scaleOf(*p.openOrder[0]), 0.0f);
}

TEST(Panels, OpeningButtonsAlreadyInTakesTheWholeChainWithNothingToSee) {
  Panel p;
  kPanels[2].arrange(p);  // game over: two buttons, 0.5 s
  for (Object* button : p.openOrder) button->transform().setLocalScale(engine::Vec3(1.0f));
  auto& tweens = p.screens.world->system<engine::Tweens>();
  p.open();
  // A grow from 1 to 1 still lasts its 15 frames, so the second one starts only after frame 15 and
  // is under way at 20.
  p.screens.frames(20);
  EXPECT_TRUE(tweens.isTweening(*p.openOrder[1])) << "the second grow has started";
  EXPECT_EQ(p.scales(p.openOrder), (std::vector<float>{1.0f, 1.0f}));
  // Frame 34 is past the 30 frames that two grows take.
  p.screens.frames(14);
  EXPECT_FALSE(tweens.isTweening(*p.openOrder[1]));
}

TEST(Panels, ClosingTheInfoPanelSwapsItForTheLogoAndLeavesBackAsItIs) {
  Panel p;
  kPanels[3].arrange(p);
  auto& handler = *p.panel.getComponent<InfoPannelHandler>();
  // Made inactive, so the check after the close sees it switched on, not merely left on.
  Object& logo = p.screens.make("Logo", nullptr, false);
  handler.Logo = &logo.addComponent<engine::Image>();
  Object& settings = p.screens.make("Settings");
  handler.SettingPanel = &settings;
  handler.InfoPannel = &p.panel;
  Object& changeName = p.screens.make("Change Name");
  handler.ChangeNamePannel = &changeName;

  p.open();
  // Called just to run 70 frames: four buttons are in after 60, so back stands at 1 before the
  // close.
  arrivals(p, 70);
  p.close();
  // No frame has run since the close, so these switches must happen inside the call itself.
  EXPECT_TRUE(logo.activeSelf());
  EXPECT_FALSE(settings.activeSelf());
  EXPECT_FALSE(p.panel.activeSelf()) << "at once, without waiting for the shrink";
  EXPECT_TRUE(changeName.activeSelf());
  // The shrink has to go on although the panel is inactive by now.
  p.screens.frames(10);
  EXPECT_EQ(p.scales(p.closeList), (std::vector<float>{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(scaleOf(*handler.back), 1.0f);
}

}  // namespace
}  // namespace game
