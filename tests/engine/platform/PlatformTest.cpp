#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/input/Input.h"
#include "engine/platform/HapticSettings.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct PlatformWorld {
  Log log;
  ComponentRegistry registry;
  std::unique_ptr<LogCapture> capture;
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<World> world;
  Platform* platform = nullptr;
  RecordingPlatform* recorder = nullptr;

  PlatformWorld() {
    log.setEcho(false);
    capture = std::make_unique<LogCapture>(log);
    store = SettingsStore::inMemory(log);
    world = std::make_unique<World>(WorldConfig{&log, &registry, SceneList::fromEntries({}), store.get(), 1});
    recorder = &RecordingPlatform::install(*world);
    platform = &world->system<Platform>();
  }

  [[nodiscard]] int platformWarnings() const {
    int count = 0;
    for (const auto& line : capture->lines()) count += line.subsystem == "platform" && line.level == LogLevel::Warning;
    return count;
  }
};

TEST(LinkOpener, HandsWebAddressesAndTheTwoAppLinksToTheSystemUnchanged) {
  const std::vector<std::string> accepted = {
      "https://example.com",
      "http://example.com/",
      "HTTPS://Example.COM/games?id=7&page=2#top",
      "https://example.com:8080/a%20b/c-d_e.f~g",
      "https://sub.example-studio.co.uk/path/(x)!$'*+,;=",
      "fb://page/123456789",
      "twitter://user?user_id=42",
  };
  for (const std::string& address : accepted) {
    SCOPED_TRACE(address);
    PlatformWorld game;
    EXPECT_TRUE(game.platform->openUrl(address));
    EXPECT_EQ(game.recorder->opened, std::vector<std::string>{address});
    EXPECT_EQ(game.platformWarnings(), 0) << game.capture->text();
  }
}

TEST(LinkOpener, RefusesEverythingElseWithOneLineAndNothingReachesTheSystem) {
  const std::vector<std::string> refused = {
      "",
      "file:///etc/passwd",
      "FILE:///home",
      "javascript:alert(1)",
      "JavaScript://example.com/%0Aalert(1)",
      "intent://scan/#Intent;scheme=zxing;package=com.example;end",
      "market://details?id=com.example.game",
      "data:text/html,<script>alert(1)</script>",
      "ftp://example.com/file",
      "example.com",
      "://example.com",
      "http:example.com",
      "https:/example.com",
      "https://",
      "https:///path",
      "https://user:secret@example.com",
      "https://example.com@evil.example",
      "https://exa mple.com",
      " https://example.com",
      "https://example.com/\npath",
      "https://example.com/\r\nSet-Cookie: x",
      std::string("https://example.com/\0tail", 25),
      "https://example.com/\x1b[31m",
      "https://example.com/\x7f",
      "\thttps://example.com",
      "https://ex\xc3\xa4mple.com",
      "https://example.com/\xc3\xa4",
      "https://example.com/<script>",
      "https://example.com/a\"b",
      "https://example.com\\@evil.example",
      "https://example.com:80a/",
      "https://example.com:123456/",
      "https://example.com:/",
      "https://exa_mple.com",
      "https://" + std::string(Platform::kMaxAddressLength, 'a') + ".com",
      "fb://page/",
      "fb://page/12ab",
      "fb://page/12/../../settings",
      "fb://profile/123",
      "FB://page/123",
      "twitter://user?user_id=",
      "twitter://user?user_id=42&screen_name=x",
      "twitter://post?message=hello",
  };
  for (const std::string& address : refused) {
    SCOPED_TRACE(testing::PrintToString(address));
    PlatformWorld game;
    EXPECT_FALSE(game.platform->openUrl(address));
    EXPECT_TRUE(game.recorder->opened.empty());
    ASSERT_EQ(game.platformWarnings(), 1) << game.capture->text();
    const auto lines = game.capture->lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].text.starts_with("refused to open ")) << lines[0].text;
    // The line is one readable line whatever the address held.
    for (const char c : lines[0].text) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << lines[0].text;
  }
}

TEST(LinkOpener, SaysSoWhenTheSystemDoesNotOpenAnAcceptedAddress) {
  PlatformWorld game;
  game.recorder->acceptLinks = false;
  EXPECT_FALSE(game.platform->openUrl("https://example.com"));
  EXPECT_EQ(game.recorder->opened.size(), 1u);
  EXPECT_TRUE(game.capture->contains("platform", "did not open https://example.com"));
}

// Tests and the headless driver have no window: the machine's own opener must stay shut.
TEST(LinkOpener, WithoutAWindowTheSystemBackendOpensNothing) {
  PlatformWorld game;
  game.platform->useBackend(nullptr);
  EXPECT_FALSE(game.platform->openUrl("https://example.com"));
  EXPECT_TRUE(game.capture->contains("platform", "no window, so not opening https://example.com"));
  EXPECT_EQ(game.platform->installedPackages(), std::vector<std::string>{}) << "the desktop has no apps";
}

TEST(InstalledApps, OnlyAnExactPackageNameCounts) {
  struct Case {
    std::vector<std::string> installed;
    bool queryFails;
    std::string asked;
    bool expected;
  };
  const std::vector<Case> cases = {
      {{"com.example.mail", "com.twitter.android"}, false, "com.twitter.android", true},
      {{"com.twitter.android"}, false, "com.Twitter.android", false},
      {{"com.twitter.android"}, false, "com.twitter", false},
      {{"com.twitter.android"}, false, "com.twitter.android ", false},
      {{}, false, "com.twitter.android", false},
      {{"com.twitter.android"}, true, "com.twitter.android", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked + (c.queryFails ? " (query fails)" : ""));
    PlatformWorld game;
    game.recorder->installed = c.installed;
    game.recorder->queryFails = c.queryFails;
    EXPECT_EQ(game.platform->isAppInstalled(c.asked), c.expected);
    EXPECT_EQ(game.recorder->installedQueries, 1);
  }
}

TEST(PlatformCalls, QuitAndScreenAwakeReachTheBackend) {
  PlatformWorld game;
  EXPECT_FALSE(game.platform->quitRequested());
  game.platform->quit();
  EXPECT_TRUE(game.platform->quitRequested());
  EXPECT_EQ(game.recorder->quitCalls, 1);

  game.platform->keepScreenAwake(true);
  EXPECT_TRUE(game.platform->screenKeptAwake());
  EXPECT_TRUE(game.recorder->screenAwake);
  game.platform->keepScreenAwake(false);
  EXPECT_FALSE(game.recorder->screenAwake);
  EXPECT_EQ(game.recorder->screenAwakeCalls, 2);
}

// What reaches the motors is within what they take; nothing that is no rumble reaches them.
TEST(Rumble, StrengthAndLengthAreKeptWithinWhatTheMotorsTake) {
  struct Case {
    float strength;
    float seconds;
    std::vector<RecordingPlatform::Rumble> reached;
  };
  const float nan = std::nanf("");
  const std::vector<Case> cases{
      {0.6f, 0.2f, {{0.6f, 200}}},  {3.0f, 9.0f, {{1.0f, 1000}}}, {0.5f, 0.0f, {{0.5f, 10}}},
      {0.5f, -4.0f, {{0.5f, 10}}},  {0.0f, 0.3f, {}},             {-1.0f, 0.3f, {}},
      {nan, 0.3f, {}},              {0.5f, nan, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.strength) + " for " + std::to_string(c.seconds) + " s");
    PlatformWorld game;
    game.platform->rumble(c.strength, c.seconds);
    EXPECT_EQ(game.recorder->rumbles, c.reached);
  }
}

// The player's switch holds for every rumble as it is stored at that moment, and an app in the
// background never buzzes in the pocket.
TEST(Rumble, TheSwitchOffAndTheBackgroundKeepTheMotorsStill) {
  PlatformWorld game;
  game.store->setInt(haptics::kEnabledKey, 0);
  game.platform->rumble(1.0f, 0.3f);
  EXPECT_TRUE(game.recorder->rumbles.empty());
  game.store->setInt(haptics::kEnabledKey, 1);
  game.platform->enterBackground();
  game.platform->rumble(1.0f, 0.3f);
  EXPECT_TRUE(game.recorder->rumbles.empty());
  game.platform->enterForeground();
  game.platform->rumble(1.0f, 0.3f);
  EXPECT_EQ(game.recorder->rumbles.size(), 1u);
}

TEST(Lifecycle, TheBackgroundStopsGameTimeAndAudioAndTheForegroundPutsBackWhatWasThere) {
  PlatformWorld game;
  Audio& audio = game.world->system<Audio>();
  game.world->time().setTimeScale(0.5f);
  game.world->step(kFrame);

  game.world->input().press(buttons::kFire1);
  game.platform->enterBackground();
  EXPECT_TRUE(game.platform->inBackground());
  EXPECT_EQ(game.world->time().timeScale(), 0.0f);
  EXPECT_TRUE(audio.pausedAll());
  EXPECT_FALSE(game.world->input().held(buttons::kFire1)) << "no key stays down while the app is away";

  const double gameTime = game.world->time().time();
  const double realTime = game.world->time().realTime();
  for (int i = 0; i < 30; ++i) game.world->step(kFrame);
  EXPECT_EQ(game.world->time().time(), gameTime);
  EXPECT_GT(game.world->time().realTime(), realTime);

  game.platform->enterForeground();
  EXPECT_FALSE(game.platform->inBackground());
  EXPECT_EQ(game.world->time().timeScale(), 0.5f);
  EXPECT_FALSE(audio.pausedAll());
}

TEST(Lifecycle, RepeatedOrUnmatchedCallsChangeNothing) {
  PlatformWorld game;
  int backgrounds = 0;
  int foregrounds = 0;
  game.platform->onEnterBackground().addListener([&] { ++backgrounds; });
  game.platform->onEnterForeground().addListener([&] { ++foregrounds; });

  game.platform->enterForeground();
  EXPECT_EQ(foregrounds, 0);

  game.world->time().setTimeScale(1.0f);
  game.platform->enterBackground();
  game.platform->enterBackground();  // the window may report both "will" and "did"
  EXPECT_EQ(backgrounds, 1);
  game.platform->enterForeground();
  game.platform->enterForeground();
  EXPECT_EQ(foregrounds, 1);
  EXPECT_EQ(game.world->time().timeScale(), 1.0f) << "the second background must not remember its own 0";
}

// The in-level screens open their pause state when the app leaves; coming back must not
// undo that pause behind the player's back.
// Audio that was held before the app left (by someone else) stays held when it comes back;
// a world without audio goes to the background without making any.
TEST(Lifecycle, ComingBackLetsOnlyTheAudioItHeldGoOn) {
  PlatformWorld held;
  Audio& audio = held.world->system<Audio>();
  audio.pauseAll();
  held.platform->enterBackground();
  held.platform->enterForeground();
  EXPECT_TRUE(audio.pausedAll());

  PlatformWorld silent;
  silent.platform->enterBackground();
  silent.platform->enterForeground();
  EXPECT_EQ(silent.world->findSystem<Audio>(), nullptr);
}

TEST(Lifecycle, APauseOpenedOnTheWayToTheBackgroundIsWhatComesBack) {
  PlatformWorld game;
  bool paused = false;
  game.platform->onEnterBackground().addListener([&] {
    paused = true;
    game.world->time().setTimeScale(0.0f);
  });
  game.platform->enterBackground();
  game.platform->enterForeground();
  EXPECT_TRUE(paused);
  EXPECT_EQ(game.world->time().timeScale(), 0.0f);
}

}  // namespace
}  // namespace engine
