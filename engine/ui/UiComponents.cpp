#include "engine/ui/UiComponents.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShowTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

template <class C>
void addOnce(ComponentRegistry& registry, const std::string& name) {
  if (registry.find(name) == nullptr) registry.add<C>(name);
}

}  // namespace

void registerUiComponents(ComponentRegistry& registry) {
  addOnce<Canvas>(registry, "Canvas");
  addOnce<UiRect>(registry, "UiRect");
  addOnce<Text>(registry, "Text");
  addOnce<Image>(registry, "Image");
  addOnce<Button>(registry, "Button");
  addOnce<ShowTrigger>(registry, "ShowTrigger");
}

}  // namespace engine
