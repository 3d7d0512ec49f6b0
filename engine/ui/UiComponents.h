#pragma once

namespace engine {

class ComponentRegistry;

// Registers the interface components under their scene-file names: "Canvas", "UiRect",
// "Text", "Image", "Button" and "ShowTrigger" (their fields are listed beside each class).
void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
