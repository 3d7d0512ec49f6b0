/*
 * Ties each service component type to the name that scene files use for it.
 */
#include "game/services/ServiceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/services/AdsDemoScript.h"
#include "game/services/AudioClipsSource.h"
#include "game/services/AudioManager.h"
#include "game/services/CameraFollowRotate.h"
#include "game/services/CombineChildren.h"
#include "game/services/CompanyInfo.h"
#include "game/services/QuillmoorAds.h"
#include "game/services/SoundManager.h"

namespace game {

void registerServiceComponents(engine::ComponentRegistry& registry) {
  (void)registry;
  // The string, not the class name, is what a scene is matched against, so renaming a class must
  // leave its string alone. A new service component needs its own line here.
  registry.add<QuillmoorAds>("QuillmoorAds");
  registry.add<AdsDemoScript>("AdsDemoScript");
  registry.add<CompanyInfo>("CompanyInfo");
  registry.add<SoundManager>("SoundManager");
  registry.add<AudioClipsSource>("AudioClipsSource");
  registry.add<AudioManager>("AudioManager");
  registry.add<CombineChildren>("CombineChildren");
  registry.add<CameraFollowRotate>("CameraFollowRotate");
}

}  // namespace game
