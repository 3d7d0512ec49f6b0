#include <gtest/gtest.h>

#include "app/Script.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {
namespace {

TEST(Script, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
  std::string error;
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
  EXPECT_EQ(list[4].name, "Look X");
  EXPECT_FLOAT_EQ(list[4].value, -0.25f);
  EXPECT_EQ(list[5].point, glm::vec2(640, 360));
  EXPECT_EQ(list[6].name, "Canvas/Pause Panel/Resume");
}

TEST(Script, RefusesBadLinesNamingTheFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"wait\n", "run.script:1: wait takes"},
      {"wait -1\n", "run.script:1: wait takes"},
      {"wait soon\n", "run.script:1: wait takes"},
      {"\npress\n", "run.script:2: press needs a name"},
      {"axis Horizontal\n", "run.script:1: axis takes"},
      {"pointer 10\n", "run.script:1: pointer takes"},
      {"jump around\n", "run.script:1: unknown action \"jump\""},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(parseScript(text, "run.script", error).has_value()) << text;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

TEST(ScriptPlayer, PressesLastOneFrameHoldsStayAndWaitsPassTime) {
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
  for (int frame = 0; frame < 40; ++frame) {
    player.beforeFrame(world, world.time().realTime());
    fire.push_back(world.input().held("Fire1"));
    sprint.push_back(world.input().held("Sprint"));
    world.step(1.0f / 60.0f);
    player.afterFrame(world);
  }
  EXPECT_TRUE(fire[0]);
  EXPECT_FALSE(fire[1]);
  EXPECT_TRUE(sprint[29]);   // 29 frames are 0.483 s
  EXPECT_FALSE(sprint[31]);  // released once half a second had passed
  EXPECT_EQ(world.input().axis("Horizontal"), 1.0f);
  EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace app
