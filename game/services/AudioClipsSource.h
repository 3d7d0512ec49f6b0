#pragma once

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace game {

// The scene's registry of named clips. Every scene that makes sound carries one; callers
// pick a clip field of Instance and hand it to the sound service (see Sound.h):
//   playEffect(world(), &AudioClipsSource::grab);
// Each field names a sound of assets/sounds in the scene file; an empty field plays nothing.
class AudioClipsSource : public engine::Behaviour {
 public:
  // The first live registry; it goes with its scene, leaving the slot to the next scene's.
  inline static engine::Ref<AudioClipsSource> Instance;

  engine::AudioClipPtr MainMenuClip;
  engine::AudioClipPtr LevelSelectionClip;
  engine::AudioClipPtr GamePlayClip;
  engine::AudioClipPtr PlayButtonClick;
  engine::AudioClipPtr CloseButtonClip;
  engine::AudioClipPtr GenericButtonClip;
  engine::AudioClipPtr LevelFailedClip;
  engine::AudioClipPtr LevelSuccessClip;
  engine::AudioClipPtr AchievementUnlockedClip;
  engine::AudioClipPtr JumpScars;
  engine::AudioClipPtr typewritterEfect;
  engine::AudioClipPtr grab;
  engine::AudioClipPtr gameOver;
  engine::AudioClipPtr openDoor;
  engine::AudioClipPtr damange;
  engine::AudioClipPtr Thunder;
  engine::AudioClipPtr Thunder2;
  engine::AudioClipPtr Sunspense;

  // Clip names by field, and whether this registry is the registered one.
  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<AudioClipsSource>& type);
  // The clip fields with their scene-file names, in declaration order (for AudioManager's
  // table and for checks that walk every clip).
  struct ClipField {
    const char* name;
    engine::AudioClipPtr AudioClipsSource::*member;
  };
  static const std::array<ClipField, 18>& clipFields();
  // Declares every clip field, for this registry and for types built on it.
  template <class C>
  static void describeClips(engine::TypeBuilder<C>& type) {
    for (const ClipField& clip : clipFields()) type.field(clip.name, clip.member);
  }

 protected:
  void awake() override;
};

}  // namespace game
