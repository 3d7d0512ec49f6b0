/*
 * Adds the interface component types to a registry, each under a fixed name.
 */
#include "engine/ui/UiComponents.h"


#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShowTrigger.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Scene files refer to components by these strings, so changing one breaks the scenes that use it.
void registerUiComponents(ComponentRegistry& registry) {
  registry.add<Canvas>("Canvas");
  registry.add<UiRect>("UiRect");
  registry.add<Text>("Text");
  registry.add<Image>("Image");
  registry.add<Button>("Button");
  registry.add<ShowTrigger>("ShowTrigger");
  registry.add<Slider>("Slider");
}

}  // namespace engine
