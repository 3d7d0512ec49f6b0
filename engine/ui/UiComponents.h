#pragma once

namespace engine {

class ComponentRegistry;

// Registers the interface components under their scene-file names: "Canvas", "UiRect",
// "Text", "Image", "Button" and "ShowTrigger" (their fields are listed beside each class).
// Types already registered are left as they are, so every game subsystem whose scenes are
// made of widgets may ask for them.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
