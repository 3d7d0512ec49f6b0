/*
 * Tests how the level-complete and level-failed screens present a result: the stats pop in, the
 * score caption appears and counts up, the cash follows, then the buttons fill one after another.
 * ResultScreen builds the objects and a handler, start() sets the sequence going, and the tests
 * step real time on a stopped game while reading labels, scales, fills and the log. The stages are
 * chained, so the times after the score count depend on the numbers shown. A press during the
 * score count skips ahead; one before it, during the cash count or after the buttons must change
 * nothing.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/LevelCompleteHandler.h"
#include "game/frontend/levelFailedHandler.h"
#include "tests/game/frontend/ScreensTestSupport.h"

namespace game {
namespace {

using engine::Image;
using engine::Object;
using engine::Text;
using testing::scaleOf;
using testing::ScreensWorld;

// A result screen as the level scene has it after a reset: every animated element at scale
// 0, the captions and labels hidden, the buttons empty; shown on a stopped game.
struct ResultScreen {
  // The order of these members matters, since each is initialised from earlier ones: the world
  // first, then the parents before their children.
  ScreensWorld screens;
  Object& screen = screens.make("Level Complete Screen");
  ResultScreenHandler* handler = nullptr;
  Object& stats = screens.make("Stats", &screen);
  Object& score = screens.make("Score", &stats, false);
  // Bound in the constructor to a label made under score, so it has to be declared after score;
  // cashText depends on cash in the same way.
  Text& scoreText;
  Object& cash = screens.make("Cash", &stats, false);
  Text& cashText;
  // Main Menu, Restart, then Next Level on a completed screen only; the tests use these positions
  // as indexes.
  std::vector<Image*> buttons;

  ResultScreen(bool completed, const std::string& finalScore, const std::string& finalCash)
      : scoreText(screens.label("Score Digits", finalScore, &score, false)),
        cashText(screens.label("Cash Digits", finalCash, &cash, false)) {
    for (Object* object : {&stats, &score, &scoreText.object(), &cash, &cashText.object()}) {
      object->transform().setLocalScale(engine::Vec3(0.0f));
    }
    const std::vector<std::string> names = completed ? std::vector<std::string>{"Main Menu", "Restart", "Next Level"}
                                                     : std::vector<std::string>{"Main Menu", "Restart"};
    for (const std::string& name : names) {
      Image& image = screens.make(name, &screen).addComponent<Image>();
      image.setFillMethod(engine::FillMethod::Horizontal);
      image.setFillAmount(0.0f);
      buttons.push_back(&image);
    }
    if (completed) {
      // Next Level is wired on the derived type, while the fields both screens have are set below
      // through the ResultScreenHandler pointer.
      auto& complete = screen.addComponent<LevelCompleteHandler>();
      complete.NextLevelBtn = &buttons[2]->object();
      handler = &complete;
    } else {
      handler = &screen.addComponent<levelFailedHandler>();
    }
    handler->MainMenuBtn = &buttons[0]->object();
    handler->RestartBtn = &buttons[1]->object();
    handler->StatsPannel = &stats;
    handler->Score = &score;
    handler->ScoreText = &scoreText;
    handler->Cash = &cash;
    handler->CashText = &cashText;
    // The game is stopped before the handler's first frame, so the presentation cannot draw on
    // game time at any point.
    screens.world->time().setTimeScale(0.0f);
    screens.frames(1);
  }

  // Reads both labels as numbers, after which the sequence runs on as frames pass. A second call
  // takes its numbers from whatever the labels show by then.
  void start() { handler->StartScoreAppearance(); }
  [[nodiscard]] bool filled(std::size_t button) const { return buttons[button]->fillAmount() == 1.0f; }
  // A reset leaves the fills at 1, so on a second show this is true from the beginning and cannot
  // tell whether the sequence has run again.
  [[nodiscard]] bool allFilled() const {
    for (const Image* image : buttons) {
      if (image->fillAmount() != 1.0f) return false;
    }
    return true;
  }
  // The pointer stays down until release() is called, so the test decides how many frames a press
  // lasts.
  void press() { screens.world->input().pointerPress({10.0f, 10.0f}); }
  void release() { screens.world->input().pointerRelease(); }
};

// Events land on the frame the timeline puts them in: whole frames of 1/60 s fall on its
// 0.05 s steps, and a tween started by another's completion steps from the next frame on.
constexpr double kSlack = 1.5 / 60.0;

TEST(ResultScreens, ThePresentationRunsItsTimelineOnRealTimeWhileTheGameIsStopped) {
  struct Case {
    bool completed;
    const char* entry;
  };
  for (const Case c : {Case{true, "LEVEL COMPLETE SCRIPT ENTRY "}, Case{false, "LEVEL Failed SCRIPT ENTRY "}}) {
    SCOPED_TRACE(c.entry);
    ResultScreen s(c.completed, "3", "2");
    s.start();
    std::vector<std::string> scoreShown;
    std::vector<std::string> cashShown;
    // -1 marks an event not seen yet. Each time is taken at the first frame that shows the event,
    // and one that does not come fails its check below.
    double scoreActive = -1, cashActive = -1, scoreFinal = -1, cashFinal = -1;
    std::vector<double> buttonFilled(s.buttons.size(), -1.0);
    const double gameTime = s.screens.world->time().time();
    const double from = s.screens.world->time().realTime();
    // 3 s covers the whole timeline, whose last event, the Next Level fill, is due at 1.9 s.
    while (s.screens.world->time().realTime() - from < 3.0) {
      s.screens.frames(1);
      const double t = s.screens.world->time().realTime() - from;
      if (scoreActive < 0 && s.score.activeSelf()) scoreActive = t;
      if (cashActive < 0 && s.cash.activeSelf()) cashActive = t;
      // Records a text only when it differs from the last one recorded, so the list is the
      // sequence of numbers shown and not one entry per frame.
      if (scoreShown.empty() || scoreShown.back() != s.scoreText.text()) scoreShown.push_back(s.scoreText.text());
      if (cashShown.empty() || cashShown.back() != s.cashText.text()) cashShown.push_back(s.cashText.text());
      // The labels start out showing the authored numbers: the final one counted comes after 1.
      if (scoreFinal < 0 && scoreShown.size() == 4) scoreFinal = t;
      if (cashFinal < 0 && cashShown.size() == 3) cashFinal = t;
      for (std::size_t i = 0; i < s.buttons.size(); ++i) {
        if (buttonFilled[i] < 0 && s.filled(i)) buttonFilled[i] = t;
      }
    }
    EXPECT_EQ(s.screens.world->time().time(), gameTime);
    EXPECT_EQ(s.screens.world->time().timeScale(), 0.0f);
    EXPECT_EQ(scaleOf(s.stats), 1.0f);
    EXPECT_NEAR(scoreActive, 0.3, kSlack);
    // The count starts at 0.6 s and takes 0.05 s for each of 3 numbers, which gives 0.75 s. The
    // cash caption appears at that same moment.
    EXPECT_NEAR(scoreFinal, 0.6 + 0.05 * 3, kSlack);
    EXPECT_NEAR(cashActive, 0.6 + 0.05 * 3, kSlack);
    // The cash caption takes 0.3 s to pop in and its 2 numbers 0.1 s: 0.75 + 0.3 + 0.1 = 1.15 s.
    // The factor 5 is both counts together, 3 + 2.
    EXPECT_NEAR(cashFinal, 0.9 + 0.05 * 5, kSlack);
    // The first button is full 0.2 s after the last cash number, at 1.35 s; Restart follows at 1.6
    // s.
    EXPECT_NEAR(buttonFilled[0], 1.1 + 0.05 * 5, kSlack);
    EXPECT_NEAR(buttonFilled[1], 1.35 + 0.05 * 5, kSlack);
    if (c.completed) {
      EXPECT_NEAR(buttonFilled[2], 1.65 + 0.05 * 5, kSlack);
    }
    // Every number pops in: the labels show the running count, one number at a time.
    EXPECT_EQ(scoreShown, (std::vector<std::string>{"3", "1", "2", "3"}));
    EXPECT_EQ(cashShown, (std::vector<std::string>{"2", "1", "2"}));
    EXPECT_EQ(s.handler->TempVal, 0);

    // The complete log is compared in order, so an extra line fails as well as a lost one. Only
    // the completed screen reports that its buttons have appeared.
    std::vector<std::string> expected{c.entry,        "Temp Coins are 3",           "Temp Cash are 2",
                                      "Times Loop Begun....... 3", "Score Appear", "Times Loop Begun....... 2",
                                      "Score Appear"};
    if (c.completed) expected.emplace_back("Buttons Appeared ");
    EXPECT_EQ(s.screens.gameLines(), expected);
  }
}

TEST(ResultScreens, CountUpsTakeAPopPerNumberAndAZeroShowsOnce) {
  struct Case {
    const char* score;
    const char* cash;
    double scoreSeconds;  // from the start of the score count-up to the cash caption
  };
  // A zero takes one pop of 0.05 s, as long as a count to 1. There is no upper limit on a count's
  // length: 400 numbers take 400 x 0.05 = 20 s.
  for (const Case c : {Case{"0", "0", 0.05}, Case{"0", "4", 0.05}, Case{"400", "0", 20.0}}) {
    SCOPED_TRACE(std::string(c.score) + " / " + c.cash);
    ResultScreen s(true, c.score, c.cash);
    s.start();
    // isTouchActivate turns on as the score count begins, so it serves as the mark for that
    // moment.
    const double countStarts = s.screens.realSecondsUntil([&] { return s.handler->isTouchActivate; });
    // The wait is given 30 s because the longest count needs 20.
    const double countTakes = s.screens.realSecondsUntil([&] { return s.cash.activeSelf(); }, 30.0);
    EXPECT_NEAR(countStarts, 0.6, kSlack);
    EXPECT_NEAR(countTakes, c.scoreSeconds, 2.0 / 60.0);
    EXPECT_EQ(s.scoreText.text(), c.score);
    EXPECT_GT(s.screens.realSecondsUntil([&] { return s.allFilled(); }, 30.0), 0.0);
    EXPECT_EQ(s.cashText.text(), c.cash);
  }
}

TEST(ResultScreens, APressBeforeTheScoreCountsDoesNothing) {
  ResultScreen s(true, "6", "3");
  s.start();
  s.screens.realSeconds(0.1);
  s.press();
  // The pointer is down from 0.1 s to 0.5 s, wholly before the count that begins at 0.6 s.
  s.screens.realSeconds(0.4);
  s.release();
  // At about 0.5 s, some 0.1 s remain until the count, and its six numbers take 0.3 s before the
  // cash caption appears.
  s.screens.frames(1);
  EXPECT_EQ(s.screens.gameCount("Touch 1"), 0);
  EXPECT_EQ(s.screens.gameCount("Touch 2"), 0);
  EXPECT_FALSE(s.cash.activeSelf());
  // The presentation then runs as if nobody had pressed.
  EXPECT_NEAR(s.screens.realSecondsUntil([&] { return s.cash.activeSelf(); }), 0.1 + 0.3, kSlack);
  EXPECT_EQ(s.scoreText.text(), "6");
}

TEST(ResultScreens, AShortPressDuringTheScoreSkipsBothCountsAndTheCashCountRunsAgainLater) {
  ResultScreen s(true, "40", "7");
  s.start();
  // The label starts at 40, so a 5 can come only from the running count, with 35 numbers still
  // left to skip.
  s.screens.realSecondsUntil([&] { return s.scoreText.text() == "5"; });
  EXPECT_TRUE(s.handler->isTouchActivate);
  s.press();
  s.screens.frames(1);
  s.release();

  // Both skip steps in the frame of the press.
  EXPECT_EQ(s.screens.gameCount("Touch 1"), 1);
  EXPECT_EQ(s.screens.gameCount("Touch 2"), 1);
  EXPECT_EQ(s.scoreText.text(), "40");
  EXPECT_EQ(s.cashText.text(), "7");
  EXPECT_FALSE(s.handler->isTouchActivate);
  EXPECT_TRUE(s.handler->isSecondTouchActive);
  // Without the skip this caption would appear only at 0.6 + 40 x 0.05 = 2.6 s.
  EXPECT_TRUE(s.cash.activeSelf());
  // The score's count-up was killed: it never finishes by itself.
  EXPECT_EQ(s.screens.gameCount("Times Loop Begun....... 40"), 0);

  // The buttons come in at once...
  EXPECT_NEAR(s.screens.realSecondsUntil([&] { return s.filled(0); }), 0.2, kSlack);
  // ...and the cash caption's pop-in, not cancelled, starts the cash count-up again from 1.
  EXPECT_GT(s.screens.realSecondsUntil([&] { return s.cashText.text() == "1"; }), 0.0);
  // The line is logged when a count runs to its end, so setting the label straight to 7 in the
  // skip has not logged it.
  EXPECT_EQ(s.screens.realSecondsUntil([&] { return s.screens.gameCount("Times Loop Begun....... 7") == 1; }) > 0,
            true);
  EXPECT_EQ(s.cashText.text(), "7");
  // Its end runs the button sequence again, over buttons that are already full.
  s.screens.realSeconds(1.0);
  // Logged once by the sequence after the skip and once by the one after the repeated cash count.
  EXPECT_EQ(s.screens.gameCount("Buttons Appeared "), 2);
  EXPECT_TRUE(s.allFilled());
  EXPECT_EQ(s.screens.gameCount("Times Loop Begun....... 40"), 0);
}

TEST(ResultScreens, APressWhileTheCashCountsOrAfterTheButtonsDoesNothing) {
  ResultScreen s(true, "2", "20");
  s.start();
  s.screens.realSecondsUntil([&] { return s.cashText.text() == "3"; });
  // During the cash count both flags are on, whereas after a skip isTouchActivate is off. The
  // press below must be ignored all the same.
  ASSERT_TRUE(s.handler->isTouchActivate && s.handler->isSecondTouchActive);
  s.press();
  // 0.2 s is four more numbers, from 3 to about 7, so a label of 20 afterwards could come only
  // from a skip.
  s.screens.realSeconds(0.2);
  s.release();
  EXPECT_NE(s.cashText.text(), "20");
  EXPECT_EQ(s.screens.gameCount("Touch 1") + s.screens.gameCount("Touch 2"), 0);

  ASSERT_GT(s.screens.realSecondsUntil([&] { return s.screens.gameCount("Buttons Appeared ") == 1; }), 0.0);
  s.press();
  s.screens.realSeconds(0.5);
  s.release();
  // With the 0.5 s of the press this makes 1.5 s, while the fills take about 0.75 s from the last
  // cash number, so a repeated sequence would have had time to log its line again.
  s.screens.realSeconds(1.0);
  EXPECT_EQ(s.screens.gameCount("Touch 1") + s.screens.gameCount("Touch 2"), 0);
  EXPECT_EQ(s.screens.gameCount("Buttons Appeared "), 1);
}

TEST(ResultScreens, ALabelThatIsNotANumberIsLoggedAndTheRestOfTheStartSkipped) {
  struct Case {
    const char* score;
    const char* cash;
    int tempScore;
    const char* label;
  };
  // The score is read before the cash, and a text that is not a whole int stops the start there:
  // 1,000 is not taken as 1, and 99999999999 exceeds 2147483647. A score already read, such as 12,
  // is kept.
  const Case cases[] = {
      {"1,000", "5", 0, "ScoreText"},
      {"", "5", 0, "ScoreText"},
      {"12", "x", 12, "CashText"},
      {"12", "99999999999", 12, "CashText"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.score) + " / " + c.cash);
    ResultScreen s(true, c.score, c.cash);
    s.start();
    EXPECT_EQ(s.handler->tempScore, c.tempScore);
    EXPECT_EQ(s.handler->tempCash, 0);
    EXPECT_TRUE(s.screens.capture->contains("game", c.label)) << s.screens.capture->text();
    // This line is due only once both labels have been read, so it is missing even when the score
    // itself was good.
    EXPECT_EQ(s.screens.gameCount("Temp Coins are " + std::to_string(c.tempScore)), 0);
    // What had started runs on: the score caption still pops in and counts what was read.
    EXPECT_GT(s.screens.realSecondsUntil([&] { return s.allFilled(); }), 0.0);
    // A number that was not read counts as 0, so 1,000 turns into 0. In the first two cases the
    // valid cash of 5 ends at 0 too, since the start stopped before reading it.
    EXPECT_EQ(s.scoreText.text(), std::to_string(c.tempScore));
    EXPECT_EQ(s.cashText.text(), "0");
  }
}

TEST(ResultScreens, AResetPutsEverythingBackForTheNextShow) {
  ResultScreen s(true, "2", "1");
  s.start();
  ASSERT_GT(s.screens.realSecondsUntil([&] { return s.allFilled(); }), 0.0);
  s.handler->ResetPositions();
  // Running on for two frames shows that no tween left from the first show moves the scales away
  // from 0 again.
  s.screens.frames(2);
  for (const Object* object : {&s.stats, &s.score, &s.scoreText.object(), &s.cash, &s.cashText.object()}) {
    EXPECT_EQ(scaleOf(*object), 0.0f) << object->name();
  }
  EXPECT_EQ(s.handler->tempScore, 0);
  EXPECT_FALSE(s.handler->isTouchActivate || s.handler->isSecondTouchActive);
  EXPECT_TRUE(s.allFilled()) << "the buttons' fill is left as it is";

  // A second start re-reads the labels, which now show the last counted values.
  s.start();
  EXPECT_EQ(s.handler->tempScore, 2);
  EXPECT_EQ(s.handler->tempCash, 1);
  // The log covers both shows, and the fills are still at 1 from the first, so a second line is
  // what proves that the sequence ran to its end again.
  EXPECT_GT(s.screens.realSecondsUntil([&] { return s.screens.gameCount("Buttons Appeared ") == 2; }), 0.0);
}

}  // namespace
}  // namespace game
