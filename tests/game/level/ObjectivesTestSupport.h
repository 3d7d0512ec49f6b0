#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdTestDouble.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scenes.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"
#include "game/kit/DamageReceiver.h"
#include "game/level/ObjectGrabed.h"
#include "game/level/PlayerGameManager.h"
#include "game/level/TimerScript.h"
#include "game/level/UiManager.h"
#include "game/services/AudioClipsSource.h"
#include "game/services/SoundManager.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {

inline std::string objectivesFixture(const std::string& name) { return fixturePath("objectives/" + name); }

// A tiny clip, enough for a player to hold and name.
inline engine::AudioClipPtr testClip(const std::string& name) {
  return engine::AudioClip::fromSamples(name, 8000, 1, std::vector<float>(800, 0.0f));
}

// The names of the clips the sound service's effects player sounds right now.
inline std::vector<std::string> effectsSounding(engine::World& world) {
  std::vector<std::string> names;
  SoundManager* sound = SoundManager::Instance(world);
  if (sound == nullptr || sound->effectsPlayer() == nullptr) return names;
  for (const auto& voice : sound->effectsPlayer()->voices()) {
    if (voice.clip) names.push_back(voice.clip->name());
  }
  return names;
}

// Steps whole frames until at least this much more real time has passed: unlike game time,
// it goes on under a result screen, which stops the game.
inline void runFor(GameWorld& game, double seconds) {
  const double until = game.world->time().realTime() + seconds - 1e-6;
  while (game.world->time().realTime() < until) game.world->step(kFrame);
}

// A small level (tests/game/fixtures/objectives/ObjectivesLevel.json) played as one story
// level: ten configured levels of the same three items, a finish volume, an openable
// volume with the main door, the open and item buttons, the battery, the screen manager
// and its screens, the advertising behaviour on networks that always have a video ready,
// and a clip registry with the grab and door sounds. Levels 6 to 10 are fights: their story
// zombie ("Story Zombie", the entries' fight object) and a walker ("Walker", scenery) stand
// still, blind, for the weapon to hit.
struct ObjectivesLevel {
  GameWorld game{engine::SceneList::fromEntries({{"Objectives", objectivesFixture("ObjectivesLevel.json")}})};
  engine::AdTestDouble& ads = engine::AdTestDouble::install(*game.world);
  int completions = 0;
  int failures = 0;

  explicit ObjectivesLevel(int level, int mode = kStoryMode) {
    ads.setVideoReady(true);
    game.playAs(mode, level);
    game.world->scenes().addLoadedListener([this](const std::string&) {
      auto& clips = game.world->createObject("Clips").addComponent<AudioClipsSource>();
      clips.grab = testClip("grab");
      clips.openDoor = testClip("openDoor");
    });
    EXPECT_TRUE(game.world->scenes().load("Objectives")) << game.world->scenes().lastError();
  }

  // Steps the first frame (the set-up runs) and starts counting the level's events.
  void begin() {
    game.frames(1);
    EXPECT_TRUE(UiManager::Instance);
    UiManager::Instance->OnLevelCompleted.addListener([this] { ++completions; });
    UiManager::Instance->OnLevelFailed.addListener([this] { ++failures; });
  }

  void run(double seconds) { runFor(game, seconds); }

  [[nodiscard]] engine::Object& object(const std::string& path) const { return game.byPath(path); }
  [[nodiscard]] bool shown(const std::string& path) const { return object(path).activeSelf(); }
  [[nodiscard]] PlayerGameManager& player() const { return *PlayerGameManager::instance; }

  void grab(const std::string& item) { player().GrabButtonPressed(&object(item)); }
  void grabAll() {
    for (const char* item : {"Item 1", "Item 2", "Item 3"}) grab(item);
  }
  void enter(const std::string& volume) { game.world->dispatchTriggerEnter(object("FPS Player"), object(volume)); }
  void leave(const std::string& volume) { game.world->dispatchTriggerExit(object("FPS Player"), object(volume)); }
  void press(const std::string& button) { object(button).getComponent<ObjectGrabed>()->ItemPressed(); }
  // A weapon's hit, as the kit lands it.
  void shoot(const std::string& zombie) { object(zombie).getComponent<DamageReceiver>()->receiveHit(); }

  [[nodiscard]] float timeScale() const { return game.world->time().timeScale(); }
  [[nodiscard]] bool hasUnlockLevel() const { return game.store->hasKey(progress::kUnlockLevel); }
  [[nodiscard]] int unlockLevel() const {
    return game.store->getInt(progress::kUnlockLevel, progress::kUnlockLevelDefault);
  }
  // What a player sees when the level is won: the game stopped under the complete screen.
  [[nodiscard]] bool showsCompleted() const {
    return timeScale() == 0.0f && shown("Canvas/Level Complete") && !shown("Canvas/Level Failed");
  }
  [[nodiscard]] bool showsFailed() const {
    return timeScale() == 0.0f && shown("Canvas/Level Failed") && !shown("Canvas/Level Complete");
  }
  [[nodiscard]] engine::Image& battery() const { return *object("Canvas/Battery").getComponent<engine::Image>(); }
  [[nodiscard]] std::string timeShown() const { return object("Canvas/Time").getComponent<engine::Text>()->text(); }
};

}  // namespace game::testing
