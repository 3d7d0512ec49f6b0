#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/level/ObjectiveHandler.h"
#include "game/level/TypedText.h"
#include "tests/game/frontend/ScreensTestSupport.h"

namespace game {
namespace {

using engine::Object;
using testing::ScreensWorld;

// The objective panel of a level, with its text and a hidden OK button.
struct ObjectivePanel {
  ScreensWorld screens;
  GameManager& game = screens.make("GameManager").addComponent<GameManager>();
  Object& panel = screens.make("Objective Panel", nullptr, false);
  engine::Text& text = screens.label("Objective Text", "authored", &panel);
  Object& ok = screens.make("OK", &panel, false);
  ObjectiveHandler& handler = panel.addComponent<ObjectiveHandler>();

  explicit ObjectivePanel(int level, std::vector<std::string> objectives = {"Find key", "Go", ""}) {
    game.SelectedLevel = level;
    handler.ObjectiveDescriptions = std::move(objectives);
    handler._text = &text;
    handler.OkButton = &ok;
  }
  // Opens the panel and steps its first frame; the texts shown frame by frame after that.
  std::vector<std::string> open(int frames) {
    panel.setActive(true);
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      screens.frames(1);
      if (seen.empty() || seen.back() != text.text()) seen.push_back(text.text());
    }
    return seen;
  }
  void fire() { screens.world->input().press(engine::buttons::kFire1); }
};

TEST(ObjectivePanel, TypesTheLevelsObjectiveALetterEveryEighthOfASecond) {
  ObjectivePanel objective(2, {"Find key", "Go!"});
  std::vector<std::string> seen = objective.open(1);
  EXPECT_EQ(objective.handler.story, "Go!");
  EXPECT_EQ(seen, (std::vector<std::string>{"G"})) << "the authored text is emptied first";
  for (int i = 0; i < 40; ++i) {
    objective.screens.frames(1);
    if (seen.back() != objective.text.text()) seen.push_back(objective.text.text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"G", "Go", "Go!"}));
  EXPECT_FALSE(objective.ok.activeSelf()) << "the typing ending by itself leaves the button hidden";
  EXPECT_EQ(ObjectiveHandler::Instance.get(), &objective.handler);
}

TEST(ObjectivePanel, TheTypingRunsOnGameTime) {
  ObjectivePanel objective(1);
  objective.open(1);
  objective.screens.world->time().setTimeScale(0.0f);
  objective.screens.frames(120);
  EXPECT_EQ(objective.text.text(), "F");
  objective.screens.world->time().setTimeScale(1.0f);
  objective.screens.frames(8);
  EXPECT_EQ(objective.text.text(), "Fi");
}

TEST(ObjectivePanel, FireShowsTheWholeObjectiveAndTheOkButtonAtOnce) {
  struct Case {
    const char* what;
    int framesBefore;
  };
  for (const Case c : {Case{"during the typing", 20}, Case{"after it ended", 120}}) {
    SCOPED_TRACE(c.what);
    ObjectivePanel objective(1);
    objective.open(c.framesBefore);
    objective.fire();
    objective.screens.frames(1);
    EXPECT_EQ(objective.text.text(), "Find key");
    EXPECT_TRUE(objective.ok.activeSelf());
    // The typing is over: nothing more is appended.
    objective.screens.world->input().release(engine::buttons::kFire1);
    objective.screens.frames(60);
    EXPECT_EQ(objective.text.text(), "Find key");
    // The OK button closes the panel.
    objective.handler.OkButtonClick();
    EXPECT_FALSE(objective.panel.activeSelf());
  }
}

TEST(ObjectivePanel, AnEmptyOrMissingObjectiveEndsTheTypingAtOnceWithTheButtonHidden) {
  for (int level : {3, 11}) {
    SCOPED_TRACE("level " + std::to_string(level));
    ObjectivePanel objective(level);
    EXPECT_EQ(objective.open(30), (std::vector<std::string>{""}));
    EXPECT_FALSE(objective.ok.activeSelf());
    EXPECT_EQ(objective.screens.world->routines().runningCount(), 0u);
  }
}

TEST(ObjectivePanel, ACharacterOutsideTheBasicPlaneTakesTwoSteps) {
  const std::string skull = "\xF0\x9F\x92\x80";  // U+1F480
  ObjectivePanel objective(1, {"a" + skull + "b"});
  const std::vector<std::string> seen = objective.open(40);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], "a");
  // Half the pair: its high surrogate, spelled as the three bytes of generalised UTF-8.
  EXPECT_EQ(seen[1], "a\xED\xA0\xBD");
  EXPECT_EQ(seen[2], "a" + skull);
  EXPECT_EQ(seen[3], "a" + skull + "b");
}

TEST(TypedText, UnitsRoundTripAndBrokenBytesReadAsReplacement) {
  EXPECT_EQ(toUtf16Units("h\xC3\xA9"), u"h\u00e9");
  EXPECT_EQ(fromUtf16Units(toUtf16Units("\xE2\x82\xAC \xF0\x9F\x92\x80")), "\xE2\x82\xAC \xF0\x9F\x92\x80");
  EXPECT_EQ(toUtf16Units("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(toUtf16Units("\xC0\xAF"), u"\uFFFD") << "an overlong slash is no slash";
  EXPECT_EQ(appendUnit(appendUnit("", u'\xD83D'), u'\xDC80'), "\xF0\x9F\x92\x80");
}

}  // namespace
}  // namespace game
