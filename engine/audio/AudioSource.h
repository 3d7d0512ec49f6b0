#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixGroup.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundPlacement.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

class Audio;

// What one sound of a player is doing right now.
struct SoundingVoice {
  AudioClipPtr clip;
  float volume = 1.0f;   // the player's volume times the one-shot's scale
  double seconds = 0.0;  // play position
  bool loop = false;
  bool paused = false;
  bool oneShot = false;
};

// An audio player: its own clip (play, pause, stop, play position) plus any number of
// one-shots that overlap whatever it already sounds. A player that is disabled, or whose
// object is inactive, makes no sound: switching it off stops everything it plays, and
// requests made while it is off are dropped.
//
// Scene file ("AudioSource"):
//   clip          sound name in assets/sounds (without ".wav") or null, default null
//   loop          boolean, default false
//   volume        number, kept within 0..1, default 1
//   playOnAwake   boolean, default true: the own clip starts whenever the player is switched on
//   spatial       boolean, default false: a sound placed in the world at the object's position,
//                 heard by the listener with distance, side, behind and walls (Audio)
//   minDistance   metres, default 1: full loudness up to here (spatial only)
//   maxDistance   metres, default 30: silent from here on (spatial only)
//   center        [x, y, z] metres in the object's frame, default [0, 0, 0]: where on the object the
//                 sound comes from (a zombie's mouth above the feet its object stands on), so it
//                 is placed there and the walls are sought between the listener and there
//   group         "music", "effects" (default) or "ambience": whose volume setting it follows
template <>
struct FieldCodec<MixGroup> {
  static std::string kind() { return "\"music\", \"effects\" or \"ambience\""; }
  static void read(const Json& value, MixGroup& out, ReadContext&) {
    if (!value.isString()) detail::wrongType(kind(), value);
    const auto group = mixGroupNamed(value.string());
    if (!group) throw FieldError(value.dump() + " is not " + kind());
    out = *group;
  }
};

class AudioSource : public Component {
 public:
  [[nodiscard]] const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops the own clip's sound (its position goes back to 0); the new
  // one sounds at the next play(). One-shots keep sounding.
  void setClip(AudioClipPtr clip);
  [[nodiscard]] bool loop() const { return loop_; }
  void setLoop(bool loop);
  [[nodiscard]] float volume() const { return volume_; }
  // Clamped into 0..1; NaN keeps the current volume. Applies at once to what sounds.
  void setVolume(float volume);
  [[nodiscard]] bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }
  [[nodiscard]] bool spatial() const { return spatial_; }
  void setSpatial(bool spatial) { spatial_ = spatial; }
  [[nodiscard]] MixGroup group() const { return group_; }
  // Takes effect from the next play() or one-shot.
  void setGroup(MixGroup group) { group_ = group; }
  [[nodiscard]] SoundRange range() const { return SoundRange{minDistance_, maxDistance_}; }
  void setRange(SoundRange range);
  [[nodiscard]] Vec3 center() const { return center_; }
  void setCenter(Vec3 center) { center_ = center; }
  // Where its sound comes from in the world: the object's position moved by center.
  [[nodiscard]] Vec3 soundPosition() const;

  // Starts the own clip from the beginning (again, if it was sounding or paused).
  void play();
  // Plays the clip once on top of what sounds, at volume × scale (scale kept within 0..1).
  void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  // Stops the own clip and every one-shot; the play position goes back to 0.
  void stop();
  // Holds everything this player sounds where it is, until unPause() or play().
  void pause();
  void unPause();

  // Whether anything of this player sounds (the own clip or a one-shot), not paused.
  [[nodiscard]] bool isPlaying() const;
  [[nodiscard]] bool isPaused() const;
  // Play position of the own clip in seconds: 0 when stopped, kept while paused.
  [[nodiscard]] float time() const;
  // Moves the own clip (sounding or paused) to that position, within its length.
  void setTime(float seconds);
  // Everything the player sounds or holds paused, own clip first.
  [[nodiscard]] std::vector<SoundingVoice> voices() const;

  // How much a wall muffles it now, 0 (clear) to 1; moved by the audio system each frame.
  [[nodiscard]] float occlusion() const { return occlusion_; }
  void setOcclusion(float occlusion) { occlusion_ = occlusion; }
  // Gives every voice of this player that placement (the audio system, each frame).
  void place(VoicePlacement placement);
  // Whether it holds any voice (sounding or paused).
  [[nodiscard]] bool sounding() const;

  // clip, playing, volume, loop, time, the clips of its one-shots, and for a spatial
  // player how each ear hears it and how muffled it is.
  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<AudioSource>& type);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  [[nodiscard]] Audio& audio() const;
  void keepFieldsInRange();
  void stopOwn();
  void forgetFinished() const;

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool playOnAwake_ = true;
  bool spatial_ = false;
  MixGroup group_ = MixGroup::Effects;
  float minDistance_ = SoundRange{}.minDistance;
  float maxDistance_ = SoundRange{}.maxDistance;
  Vec3 center_{0.0f};
  float occlusion_ = 0.0f;
  bool paused_ = false;
  std::uint64_t own_ = 0;                   // voice of the own clip, 0 for none
  struct OneShot {
    std::uint64_t voice;
    float scale;  // of the player's volume
  };
  mutable std::vector<OneShot> oneShots_;  // the one-shots still known
};

}  // namespace engine
