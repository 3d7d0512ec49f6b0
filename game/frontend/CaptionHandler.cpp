/*
 * Turns sounds into captions by comparing each frame with the one before. update() hides an
 * expired caption, counts the voices on the effects player and captions a count that rose, then
 * has watchZombies() compare each zombie's groan count and position with its last record. Both
 * ways end in show(), which has one box and one hide time, so the last call in a frame wins.
 * Counts and records are refreshed even while captions are off, so switching them on does not
 * caption a sound already under way.
 */
#include "game/frontend/CaptionHandler.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/devices/DeviceSettings.h"
#include "engine/ui/Strings.h"
#include "game/core/SceneFlow.h"
#include "game/frontend/SettingsScreenHandler.h"
#include "game/frontend/SoundDirection.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

// Metres a second above which a zombie's feet are heard: a standing zombie sways, a walking one
// covers ground.
constexpr float kWalkingSpeed = 0.4f;
// Degrees past the shoulders a zombie must be to count as behind the player.
constexpr float kBehindMargin = 20.0f;

}  // namespace

// An entry's position here is also its index in sounding and sounding_, so those arrays and this
// table must keep the same length.
const std::array<CaptionHandler::Watched, 5>& CaptionHandler::watched() {
  static const std::array<Watched, 5> kWatched{{
      {&AudioClipsSource::Sunspense, "captionZombieSeen"},
      {&AudioClipsSource::openDoor, "captionDoor"},
      {&AudioClipsSource::Thunder, "captionThunderRolls"},
      {&AudioClipsSource::Thunder2, "captionThunderCracks"},
      {&AudioClipsSource::grab, "captionPickedUp"},
  }};
  return kWatched;
}

const char* CaptionHandler::captionOf(engine::AudioClipPtr AudioClipsSource::*clip) {
  for (const Watched& sound : watched()) {
    if (sound.clip == clip) return sound.caption;
  }
  return nullptr;
}

void CaptionHandler::show(const std::string& caption) {
  if (CaptionText) CaptionText->setText(caption);
  flow::setShown(CaptionBox, true);
  // Each call starts the time over: with the default 2 seconds, a caption shown at 10.0 and
  // replaced at 11.5 is hidden at 13.5.
  hideAt_ = world().time().realTime() + captionSeconds;
}

void CaptionHandler::watchZombies(bool enabled) {
  const auto listeners = world().findComponents<engine::AudioListener>();
  const engine::AudioListener* listener = nullptr;
  for (const engine::AudioListener* candidate : listeners) {
    // There is no break, so the last active listener found is the one used.
    if (candidate->isActiveAndEnabled()) listener = candidate;
  }
  std::vector<Zombie> zombies;
  for (ZombieGroans* voice : world().findComponents<ZombieGroans>()) {
    const auto known = std::find_if(zombies_.begin(), zombies_.end(),
                                    [voice](const Zombie& zombie) { return zombie.voice.get() == voice; });
    const engine::Vec3 position = voice->object().transform().position();
    Zombie now{voice, voice->groaned(), position};
    // A zombie met for the first time has nothing to be compared with, so it is only recorded. The
    // other cases refresh the record too, so groans made meanwhile are not captioned late.
    if (known == zombies_.end() || listener == nullptr || !enabled || !voice->object().activeInHierarchy()) {
      zombies.push_back(now);
      continue;
    }
    const engine::Transform& head = listener->object().transform();
    const engine::ListenerPose ears{head.position(), head.forward(), head.right()};
    engine::Strings& strings = world().system<engine::Strings>();
    const auto caption = [&strings](const char* sound, std::string_view direction) {
      return "[" + strings.text(sound) + ", " + strings.text(std::string(direction)) + "]";
    };
    if (now.groaned > known->groaned) {
      const engine::AudioSource* player = voice->player.get();
      // Distance limits the groan only when it has a spatial player; otherwise it counts as heard
      // anywhere.
      const bool heard = player == nullptr || !player->spatial() ||
                         glm::distance(position, ears.position) < player->range().maxDistance;
      if (heard) show(caption("captionGroan", soundDirection(ears, position)));
    }
    const float step = world().time().deltaTime();
    // Speed is the way covered since the last frame over the frame's time: 0.02 metres in 0.016
    // seconds is 1.25 a second, which is walking. Testing step first avoids a division by zero.
    const bool walking = step > 0.0f && glm::distance(position, known->position) / step > kWalkingSpeed;
    if (walking && world().time().realTime() >= stepsAgainAt_ && isBehind(ears, position, kBehindMargin) &&
        glm::distance(position, ears.position) < footstepsDistance) {
      show(caption("captionFootsteps", soundDirection(ears, position)));
      // One time is shared by all zombies, so a caption for one holds back the footsteps of the
      // others as well.
      stepsAgainAt_ = world().time().realTime() + footstepsEvery;
    }
    zombies.push_back(now);
  }
  // The list is built anew each frame, which drops the records of zombies no longer found.
  zombies_ = std::move(zombies);
}

void CaptionHandler::update() {
  const double now = world().time().realTime();
  // A negative hideAt_ means that no caption is waiting to be hidden.
  if (hideAt_ >= 0.0 && now >= hideAt_) {
    hideAt_ = -1.0;
    flow::setShown(CaptionBox, false);
  }
  const auto managers = world().findComponents<SoundManager>();
  engine::AudioSource* effects = managers.empty() ? nullptr : managers.front()->effectsPlayer();
  const AudioClipsSource* clips = AudioClipsSource::Instance.get();
  std::array<int, 5> sounding{};
  if (effects != nullptr && clips != nullptr) {
    for (const engine::SoundingVoice& voice : effects->voices()) {
      if (!voice.clip) continue;
      for (std::size_t i = 0; i < watched().size(); ++i) {
        if (voice.clip == clips->*(watched()[i].clip)) ++sounding[i];
      }
    }
  }
  const bool enabled = world().hasStore() && engine::readSettingSwitch(world().store(), kCaptionsKey);
  for (std::size_t i = 0; i < watched().size(); ++i) {
    // More of a sound than last frame: one of it has just started.
    if (enabled && sounding[i] > sounding_[i]) {
      show(world().system<engine::Strings>().text(watched()[i].caption));
    }
  }
  sounding_ = sounding;
  watchZombies(enabled);
}

void CaptionHandler::describe(engine::TypeBuilder<CaptionHandler>& type) {
  type.field("CaptionBox", &CaptionHandler::CaptionBox)
      .field("CaptionText", &CaptionHandler::CaptionText)
      .field("captionSeconds", &CaptionHandler::captionSeconds)
      .field("footstepsDistance", &CaptionHandler::footstepsDistance)
      .field("footstepsEvery", &CaptionHandler::footstepsEvery);
}

}  // namespace game
