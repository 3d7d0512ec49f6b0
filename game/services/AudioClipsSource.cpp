/*
 * Keeps one table that pairs each clip's scene name with its member, and uses it both to declare
 * the fields and to dump them, so the two cannot drift apart.
 */
#include "game/services/AudioClipsSource.h"

#include "engine/core/StateWriter.h"

namespace game {

// Built on the first call, so it is ready whenever a type description asks for it. A new clip
// needs a row here and a larger count in both files; a count above the number of rows would leave
// entries with a null name and member. The spellings are scene keys and must stay as they are.
const std::array<AudioClipsSource::ClipField, 18>& AudioClipsSource::clipFields() {
  static const std::array<ClipField, 18> fields{{
      {"MainMenuClip", &AudioClipsSource::MainMenuClip},
      {"LevelSelectionClip", &AudioClipsSource::LevelSelectionClip},
      {"GamePlayClip", &AudioClipsSource::GamePlayClip},
      {"PlayButtonClick", &AudioClipsSource::PlayButtonClick},
      {"CloseButtonClip", &AudioClipsSource::CloseButtonClip},
      {"GenericButtonClip", &AudioClipsSource::GenericButtonClip},
      {"LevelFailedClip", &AudioClipsSource::LevelFailedClip},
      {"LevelSuccessClip", &AudioClipsSource::LevelSuccessClip},
      {"AchievementUnlockedClip", &AudioClipsSource::AchievementUnlockedClip},
      {"JumpScars", &AudioClipsSource::JumpScars},
      {"typewritterEfect", &AudioClipsSource::typewritterEfect},
      {"grab", &AudioClipsSource::grab},
      {"gameOver", &AudioClipsSource::gameOver},
      {"openDoor", &AudioClipsSource::openDoor},
      {"damange", &AudioClipsSource::damange},
      {"Thunder", &AudioClipsSource::Thunder},
      {"Thunder2", &AudioClipsSource::Thunder2},
      {"Sunspense", &AudioClipsSource::Sunspense},
  }};
  return fields;
}

void AudioClipsSource::awake() {
  if (!Instance) Instance = this;
}

void AudioClipsSource::dumpState(engine::StateWriter& out) const {
  for (const ClipField& clip : clipFields()) {
    const engine::AudioClipPtr& value = this->*clip.member;
    // An empty field is written as null rather than left out, so the dump has an entry for every
    // clip.
    out[clip.name] = value ? engine::StateWriter(value->name()) : engine::StateWriter(nullptr);
  }
  out["registered"] = Instance.get() == this;
}

void AudioClipsSource::describe(engine::TypeBuilder<AudioClipsSource>& type) { describeClips(type); }

}  // namespace game
