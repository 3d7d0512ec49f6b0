#pragma once

#include <string>
#include <vector>

#include "engine/platform/PlatformBackend.h"

namespace engine {

class World;

// A platform backend for tests: it records what reaches the system and answers the
// installed-apps query from a list the test sets.
//
//   engine::RecordingPlatform& platform = engine::RecordingPlatform::install(world);
//   platform.installed = {"com.twitter.android"};
//   ... press a button ...
//   EXPECT_EQ(platform.opened, std::vector<std::string>{"twitter://user?user_id=42"});
//
// Only addresses the Platform let through appear in opened; refused ones are in the log.
class RecordingPlatform : public PlatformBackend {
 public:
  // Makes one, hands it to world.system<Platform>() and returns it (the Platform owns it).
  static RecordingPlatform& install(World& world);

  // Every address handed to the system, in order.
  std::vector<std::string> opened;
  // What the installed-apps query answers.
  std::vector<std::string> installed;
  // The query fails (nothing comes back) while this is set.
  bool queryFails = false;
  // What openUrl answers (whether the system accepted the link).
  bool acceptLinks = true;
  int installedQueries = 0;
  int quitCalls = 0;
  // The last keepScreenAwake; and how many times it was called.
  bool screenAwake = false;
  int screenAwakeCalls = 0;
  struct Rumble {
    float strength = 0.0f;
    int milliseconds = 0;
    friend bool operator==(const Rumble&, const Rumble&) = default;
  };
  // Every rumble that reached the system, in order.
  std::vector<Rumble> rumbles;
  // What the safe-area query answers.
  ScreenInsets insets;

  bool openUrl(const std::string& address) override;
  std::optional<std::vector<std::string>> installedPackages() override;
  void quit() override;
  void keepScreenAwake(bool awake) override;
  void rumble(float strength, int milliseconds) override;
  ScreenInsets safeAreaInsets() override;
};

}  // namespace engine
