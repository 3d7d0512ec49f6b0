#include "game/frontend/CaptionHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/devices/DeviceSettings.h"
#include "engine/ui/Strings.h"
#include "game/core/SceneFlow.h"
#include "game/frontend/SettingsScreenHandler.h"
#include "game/services/SoundManager.h"

namespace game {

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

void CaptionHandler::update() {
  const double now = world().time().realTime();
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
      if (CaptionText) CaptionText->setText(world().system<engine::Strings>().text(watched()[i].caption));
      flow::setShown(CaptionBox, true);
      hideAt_ = now + captionSeconds;
    }
  }
  sounding_ = sounding;
}

void CaptionHandler::describe(engine::TypeBuilder<CaptionHandler>& type) {
  type.field("CaptionBox", &CaptionHandler::CaptionBox)
      .field("CaptionText", &CaptionHandler::CaptionText)
      .field("captionSeconds", &CaptionHandler::captionSeconds);
}

}  // namespace game
