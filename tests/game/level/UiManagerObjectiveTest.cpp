/*
 * Opens a level's objective panel in a world built in code and follows its label frame by frame
 * while the objective is typed on game time. A press during the typing shows the whole text, and a
 * press after it closes the panel. The last tests call the typing helpers directly: one turns
 * UTF-8 into 16-bit units, the other gives the text that each unit adds. Frame counts in the tests
 * rest on 60 frames a second, so a 0.125 s step takes seven and a half frames.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/StateWriter.h"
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
  // Members are initialised in the order they are declared: the world must come before everything
  // made in it, and the panel before its children and its handler.
  ScreensWorld screens;
  GameManager& game = screens.make("GameManager").addComponent<GameManager>();
  Object& panel = screens.make("Objective Panel", nullptr, false);
  engine::Text& text = screens.label("Objective Text", "authored", &panel);
  Object& ok = screens.make("OK", &panel, false);
  Object& hint = screens.make("Hint", &panel, false);
  ObjectiveHandler& handler = panel.addComponent<ObjectiveHandler>();

  // Level N reads entry N - 1: with the default list, level 1 types "Find key", level 2 "Go", and
  // level 3 has an empty objective. The fields are filled while the panel is still hidden, so they
  // are ready when open() activates it.
  explicit ObjectivePanel(int level, std::vector<std::string> objectives = {"Find key", "Go", ""}) {
    game.SelectedLevel = level;
    handler.ObjectiveDescriptions = std::move(objectives);
    handler._text = &text;
    handler.OkButton = &ok;
    handler.Hint = &hint;
  }
  // Opens the panel and steps its first frame; the texts shown frame by frame after that.
  std::vector<std::string> open(int frames) {
    panel.setActive(true);
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      screens.frames(1);
      // Only changes are recorded, so a text that stands for several frames appears once.
      if (seen.empty() || seen.back() != text.text()) seen.push_back(text.text());
    }
    return seen;
  }
  // A press of one frame.
  void tap(std::string_view button) {
    screens.world->input().press(button);
    screens.frames(1);
    screens.world->input().release(button);
  }
};

TEST(ObjectivePanel, TypesTheLevelsObjectiveALetterEveryEighthOfASecond) {
  ObjectivePanel objective(2, {"Find key", "Go!"});
  std::vector<std::string> seen = objective.open(1);
  EXPECT_EQ(objective.handler.story, "Go!");
  EXPECT_EQ(seen, (std::vector<std::string>{"G"})) << "the authored text is emptied first";
  // The two letters left need 0.25 s; 40 frames are about 0.67 s, so the typing has ended well
  // before the checks.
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
  // Eight frames are about 0.133 s, enough for one 0.125 s step but not for two.
  objective.screens.frames(8);
  EXPECT_EQ(objective.text.text(), "Fi");
}

TEST(ObjectivePanel, FireOrUseShowsTheWholeObjectiveTheOkButtonAndTheHintAtOnce) {
  for (const std::string_view button : {engine::buttons::kFire1, engine::buttons::kUse}) {
    SCOPED_TRACE(button);
    ObjectivePanel objective(1);
    // Twenty frames type about three of the eight characters, so the press lands in the middle of
    // the line.
    objective.open(20);
    EXPECT_FALSE(objective.hint.activeSelf()) << "no hint while typing";
    objective.tap(button);
    EXPECT_EQ(objective.text.text(), "Find key");
    EXPECT_TRUE(objective.ok.activeSelf());
    EXPECT_TRUE(objective.hint.activeSelf());
    // The typing is over: nothing more is appended.
    objective.screens.frames(60);
    // A second is eight steps long, so a routine still running would have changed the text by now.
    EXPECT_EQ(objective.text.text(), "Find key");
    EXPECT_TRUE(objective.panel.activeSelf()) << "the skip does not close it";
    // The OK button closes the panel.
    objective.handler.OkButtonClick();
    EXPECT_FALSE(objective.panel.activeSelf());
  }
}

// Once the objective shows whole, fire, use or a pointer press closes the panel: with the mouse
// captured or a gamepad in hand the OK button cannot be reached.
TEST(ObjectivePanel, OnceTypedFireUseOrAPressClosesThePanel) {
  for (const std::string_view press : {engine::buttons::kFire1, engine::buttons::kUse, std::string_view("pointer")}) {
    SCOPED_TRACE(press);
    ObjectivePanel objective(2, {"Find key", "Go"});
    // Long enough for the typing to end by itself, which shows the hint but, unlike a skip, leaves
    // the OK button hidden.
    objective.open(40);
    EXPECT_EQ(objective.text.text(), "Go");
    EXPECT_TRUE(objective.hint.activeSelf()) << "the hint says how to close it";
    EXPECT_FALSE(objective.ok.activeSelf());
    // "pointer" is not a button name but a marker in the list for a press at a screen position.
    if (press == "pointer") {
      objective.screens.world->input().pointerPress({10.0f, 10.0f});
      objective.screens.frames(1);
      objective.screens.world->input().pointerRelease();
    } else {
      objective.tap(press);
    }
    EXPECT_FALSE(objective.panel.activeSelf());
  }
}

TEST(ObjectivePanel, AnEmptyOrMissingObjectiveEndsTheTypingAtOnceWithTheButtonHidden) {
  // Level 3 has an empty entry, and level 11 lies past the end of the three-entry list; both must
  // give an empty line.
  for (int level : {3, 11}) {
    SCOPED_TRACE("level " + std::to_string(level));
    ObjectivePanel objective(level);
    EXPECT_EQ(objective.open(30), (std::vector<std::string>{""}));
    EXPECT_FALSE(objective.ok.activeSelf());
    // No routine may be left waiting for a letter that will not come.
    EXPECT_EQ(objective.screens.world->routines().runningCount(), 0u);
  }
}

// What the state dump writes of a label; reading it back throws on bytes that are not UTF-8.
std::string dumped(const engine::Text& text) {
  engine::StateWriter state;
  text.dumpState(state);
  return nlohmann::json::parse(state.dump()).dump();
}

TEST(ObjectivePanel, ACharacterOutsideTheBasicPlaneTakesTwoStepsAndNeverShowsHalfOfIt) {
  const std::string skull = "\xF0\x9F\x92\x80";  // U+1F480, two 16-bit units
  ObjectivePanel objective(1, {"a" + skull + "b"});
  objective.panel.setActive(true);
  // One frame after each 0.125 s step: "a", the pair's first half, its second half, "b".
  std::vector<std::string> shown;
  // Frames 0, 8, 16, 24 and 32 each fall just after a step, the last one after the line is
  // complete. The dump is checked in every frame, so half a pair could not slip through between
  // the samples.
  for (int frame = 0; frame < 40; ++frame) {
    objective.screens.frames(1);
    ASSERT_NO_THROW((void)dumped(objective.text)) << "frame " << frame;
    if (frame % 8 == 0) shown.push_back(objective.text.text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "a", "a" + skull, "a" + skull + "b", "a" + skull + "b"}));
}

TEST(TypedText, UnitsRoundTripAndBrokenBytesReadAsReplacement) {
  EXPECT_EQ(toUtf16Units("h\xC3\xA9"), u"h\u00e9");
  EXPECT_EQ(toUtf16Units("\xF0\x9F\x92\x80"), u"\xD83D\xDC80");
  // The literal is split because "\xFFb" would be read as one hex escape, b being a hex digit.
  EXPECT_EQ(toUtf16Units("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(toUtf16Units("\xC0\xAF"), u"\uFFFD") << "an overlong slash is no slash";
  EXPECT_EQ(toUtf16Units("\xED\xA0\xBD"), u"\uFFFD") << "a surrogate spelled in UTF-8 is no character";
}

TEST(TypedText, EachStepAddsWholeCharactersOnly) {
  // The units are é, a whole surrogate pair, a lone second half and a lone first half at the end.
  // The pair's first half adds nothing and its second half adds all four bytes; each lone half
  // becomes U+FFFD, which is EF BF BD in UTF-8.
  const std::u16string line = u"\u00e9\xD83D\xDC80\xDC80\xD83D";
  const std::vector<std::string> steps{"\xC3\xA9", "", "\xF0\x9F\x92\x80", "\xEF\xBF\xBD", "\xEF\xBF\xBD"};
  for (std::size_t index = 0; index < line.size(); ++index) {
    EXPECT_EQ(typedStep(line, index), steps[index]) << "step " << index;
  }
  // An index at the end of the line is allowed and adds nothing.
  EXPECT_EQ(typedStep(line, line.size()), "");
}

}  // namespace
}  // namespace game
