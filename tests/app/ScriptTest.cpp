/*
 * Checks the script parser and the player that feeds a parsed script into a world frame by frame.
 * The parser tests go from text to a list of actions, or to an error that names file and line. The
 * player tests repeat one cycle: beforeFrame applies the actions that are due, the world steps by
 * a sixtieth of a second, and afterFrame ends what lasts one frame. Input is sampled between
 * beforeFrame and the step, the only place where a one-frame press can be seen.
 */
#include <gtest/gtest.h>

#include "app/DeviceEvent.h"
#include "app/Script.h"
#include "app/ScriptedWindowKeys.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/input/Input.h"

namespace app {
namespace {

TEST(Script, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
  std::string error;
  // The sample packs the awkward cases together: a comment after an action, names with spaces, and
  // a line ending in a carriage return that must not become part of the path.
  const auto actions = parseScript(
      "# a comment\n\nwait 1.5\npress Fire1   # shoot\nhold Sprint\nrelease Sprint\naxis Look X -0.25\n"
      "pointer 640 360\nclick Canvas/Pause Panel/Resume\r\n",
      "run.script", error);
  ASSERT_TRUE(actions.has_value()) << error;
  ASSERT_EQ(actions->size(), 7u);
  const auto& list = *actions;
  EXPECT_EQ(list[0].kind, ScriptAction::Kind::Wait);
  EXPECT_FLOAT_EQ(list[0].value, 1.5f);
  EXPECT_EQ(list[1].name, "Fire1");
  EXPECT_EQ(list[1].line, 4);
  EXPECT_EQ(list[4].kind, ScriptAction::Kind::Axis);
  // The axis name may hold spaces: the last word is the value and everything before it is the
  // name.
  EXPECT_EQ(list[4].name, "Look X");
  EXPECT_FLOAT_EQ(list[4].value, -0.25f);
  EXPECT_EQ(list[5].point, glm::vec2(640, 360));
  EXPECT_EQ(list[6].name, "Canvas/Pause Panel/Resume");
}

// A closing "down" or "up" sets the edge and is not part of the name, as in "key Left Shift down";
// without one the edge is Press. Finger lines put that word before the position, and "move" there
// makes a different kind of event.
TEST(Script, ReadsEachFormOfADeviceEvent) {
  struct Case {
    const char* text;
    DeviceEvent::Kind kind;
    const char* name;
    DeviceEvent::Edge edge;
    float x;
    float y;
  };
  using Kind = DeviceEvent::Kind;
  using Edge = DeviceEvent::Edge;
  const Case cases[] = {
      {"key E", Kind::Key, "E", Edge::Press, 0.0f, 0.0f},
      {"key Left Shift down", Kind::Key, "Left Shift", Edge::Down, 0.0f, 0.0f},
      {"key W up", Kind::Key, "W", Edge::Up, 0.0f, 0.0f},
      {"mouse -242 12.5", Kind::MouseMotion, "", Edge::Press, -242.0f, 12.5f},
      {"click", Kind::Click, "", Edge::Press, 0.0f, 0.0f},
      {"pad button a", Kind::PadButton, "a", Edge::Press, 0.0f, 0.0f},
      {"pad button start down", Kind::PadButton, "start", Edge::Down, 0.0f, 0.0f},
      {"pad axis righttrigger -0.5", Kind::PadAxis, "righttrigger", Edge::Press, -0.5f, 0.0f},
      {"finger 0 0.25 0.75", Kind::Finger, "", Edge::Press, 0.25f, 0.75f},
      {"finger 3 down 0 1", Kind::Finger, "", Edge::Down, 0.0f, 1.0f},
      {"finger 3 move 0.5 0.5", Kind::FingerMotion, "", Edge::Press, 0.5f, 0.5f},
      {"finger 9 up 1 0", Kind::Finger, "", Edge::Up, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto event = parseDeviceEvent(c.text);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->kind, c.kind);
    EXPECT_EQ(event->name, c.name);
    EXPECT_EQ(event->edge, c.edge);
    // Exact comparison works because each number in the table, such as 12.5 or 0.75, has an exact
    // binary form.
    EXPECT_EQ(event->x, c.x);
    EXPECT_EQ(event->y, c.y);
  }
}

// The table marks the edges of what is accepted. Window keys must match in case and come one to a
// line, so "f4" and "F4 F12" fail. Finger 12 is refused where finger 9 passes above, and a
// position of 1.5 is refused where 1 passes. The blank line before "press" shows that the line
// count includes empty lines.
TEST(Script, RefusesBadLinesNamingTheFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"wait\n", "run.script:1: wait takes"},
      {"wait -1\n", "run.script:1: wait takes"},
      {"wait soon\n", "run.script:1: wait takes"},
      {"\npress\n", "run.script:2: press needs a name"},
      {"axis Horizontal\n", "run.script:1: axis takes"},
      {"pointer 10\n", "run.script:1: pointer takes"},
      {"jump around\n", "run.script:1: unknown action \"jump\""},
      {"key\n", "run.script:1: key takes one of the window's keys"},
      {"key F5\n", "run.script:1: key takes one of the window's keys"},
      {"key f4\n", "run.script:1: key takes one of the window's keys"},
      {"key F4 F12\n", "run.script:1: key takes one of the window's keys"},
      {"type\n", "run.script:1: type needs the text to type"},
      {"device\n", "run.script:1: device takes"},
      {"device mouse 3\n", "run.script:1: device takes"},
      {"device pad axis lefty 2\n", "run.script:1: device takes"},
      {"device pad button\n", "run.script:1: device takes"},
      {"device wiggle\n", "run.script:1: device takes"},
      {"device finger 1 down 0.5\n", "run.script:1: device takes"},
      {"device finger 1 move 1.5 0.5\n", "run.script:1: device takes"},
      {"device finger 12 0.5 0.5\n", "run.script:1: device takes"},
      {"device finger 1 sideways 0.5 0.5\n", "run.script:1: device takes"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(parseScript(text, "run.script", error).has_value()) << text;
    // The expected text is only the start of the message, so the rest of the wording may change
    // freely.
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

TEST(ScriptPlayer, PressesLastOneFrameHoldsStayAndWaitsPassTime) {
  // Log and registry are declared before the world, which holds their addresses, so they are
  // destroyed after it.
  engine::Log log;
  log.setEcho(false);
  engine::ComponentRegistry registry;
  engine::World world(engine::WorldConfig{&log, &registry});
  std::string error;
  auto actions = parseScript("press Fire1\nhold Sprint\nwait 0.5\nrelease Sprint\naxis Horizontal 1\n", "s", error);
  ASSERT_TRUE(actions.has_value()) << error;
  ScriptPlayer player(std::move(*actions));
  std::vector<bool> fire;
  std::vector<bool> sprint;
  // 40 frames are about 0.67 s, enough to get past the half-second wait to the last two actions.
  for (int frame = 0; frame < 40; ++frame) {
    player.beforeFrame(world, world.time().realTime());
    fire.push_back(world.input().held("Fire1"));
    sprint.push_back(world.input().held("Sprint"));
    world.step(1.0f / 60.0f);
    player.afterFrame(world);
  }
  EXPECT_TRUE(fire[0]);
  // The press is gone by the second frame, while the hold on the next script line lasts until its
  // release.
  EXPECT_FALSE(fire[1]);
  // Frame 30 falls on 0.5 s itself, where rounding in the summed steps could tip it either way, so
  // only its neighbours are checked.
  EXPECT_TRUE(sprint[29]);   // 29 frames are 0.483 s
  EXPECT_FALSE(sprint[31]);  // released once half a second had passed
  EXPECT_EQ(world.input().axis("Horizontal"), 1.0f);
  EXPECT_TRUE(player.finished());
}

// Plays a script over frames of a bare world; the world's window keys, when given, are those
// a window would take after each frame.
struct KeyScriptRun {
  // Members are built in this order and destroyed in reverse: the capture needs the log, and the
  // world needs both log and registry.
  engine::Log log;
  engine::LogCapture capture{log};
  engine::ComponentRegistry registry;
  engine::World world{engine::WorldConfig{&log, &registry}};
  std::vector<std::vector<std::string>> keysByFrame;

  KeyScriptRun() { log.setEcho(false); }

  void play(const std::string& text, int frames, bool window) {
    std::string error;
    auto actions = parseScript(text, "keys.script", error);
    // ASSERT leaves only this method, not the test that called it, so the caller's own checks
    // still run after a script that does not parse.
    ASSERT_TRUE(actions.has_value()) << error;
    ScriptPlayer player(std::move(*actions));
    // Asking for the system creates it, and its presence is what tells the player that there is a
    // window. It has to exist before the first frame, where keys may already be due.
    if (window) world.system<ScriptedWindowKeys>();
    for (int frame = 0; frame < frames; ++frame) {
      player.beforeFrame(world, world.time().realTime());
      world.step(1.0f / 60.0f);
      player.afterFrame(world);
      // take empties the queue, so each entry holds only the keys that arrived in that frame.
      if (window) keysByFrame.push_back(world.system<ScriptedWindowKeys>().take());
    }
    EXPECT_TRUE(player.finished());
  }
};

TEST(ScriptPlayer, WindowKeysReachTheWindowInOrderAtTheirTimeAndPressNoInput) {
  KeyScriptRun run;
  run.play("key F4   # debug lines\nkey F12\nwait 0.25\nkey F3\nkey F11\n", 20, true);
  ASSERT_EQ(run.keysByFrame.size(), 20u);
  // With no wait between them, both keys are due at once and arrive in the same frame, in script
  // order.
  EXPECT_EQ(run.keysByFrame[0], (std::vector<std::string>{"F4", "F12"}));
  EXPECT_EQ(run.keysByFrame[15], (std::vector<std::string>{"F3", "F11"})) << "15 frames are 0.25 s";
  // The other 18 frames must be empty, which shows that no key is repeated or comes late.
  for (std::size_t frame = 1; frame < run.keysByFrame.size(); ++frame) {
    if (frame == 15) continue;
    EXPECT_TRUE(run.keysByFrame[frame].empty()) << "frame " << frame;
  }
  // The keys belong to the window alone; the game's input must not see them as held.
  for (const char* name : {"F3", "F4", "F11", "F12"}) EXPECT_FALSE(run.world.input().held(name)) << name;
  EXPECT_EQ(run.capture.text().find("ignored"), std::string::npos) << run.capture.text();
}

TEST(ScriptPlayer, WithoutAWindowEachKeyIsOneLineAndNothingElse) {
  KeyScriptRun run;
  run.play("wait 0.1\nkey F4\nkey F12\n", 10, false);
  EXPECT_EQ(run.capture.count("script", "line 2: key F4 ignored: there is no window"), 1);
  EXPECT_EQ(run.capture.count("script", "line 3: key F12 ignored: there is no window"), 1);
  // Two lines in the whole log: the two messages counted above and no others.
  EXPECT_EQ(run.capture.lines().size(), 2u) << run.capture.text();
  // findSystem only looks, while system would create the queue and spoil the check.
  EXPECT_EQ(run.world.findSystem<ScriptedWindowKeys>(), nullptr) << "the player makes no queue that nobody would take";
}

TEST(ScriptPlayer, TypedTextReachesOnlyAnOpenTextBoxForOneFrame) {
  KeyScriptRun run;
  engine::Input& input = run.world.input();
  std::vector<std::string> typed;
  std::string error;
  auto actions = parseScript("type before\nwait 0.05\ntype Zoe 7\n", "typing.script", error);
  ASSERT_TRUE(actions.has_value()) << error;
  ScriptPlayer player(std::move(*actions));
  for (int frame = 0; frame < 6; ++frame) {
    // Frame 2 lies between the two texts. The first was due at frame 0 with no box open and is
    // dropped, not kept until the box opens, so entry 2 stays empty.
    if (frame == 2) input.setTextEntryWanted(true);  // the panel opens
    player.beforeFrame(run.world, run.world.time().realTime());
    typed.push_back(input.typedText());
    run.world.step(1.0f / 60.0f);
    player.afterFrame(run.world);
  }
  // The wait of 0.05 s is three frames, so the second text arrives at frame 3 and is gone again at
  // frame 4.
  EXPECT_EQ(typed, (std::vector<std::string>{"", "", "", "Zoe 7", "", ""}));
  EXPECT_EQ(run.capture.count("script", "line 1: no text box is open to type into"), 1) << run.capture.text();
}

}  // namespace
}  // namespace app
