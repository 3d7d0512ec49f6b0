#pragma once

namespace engine {

class ComponentRegistry;

// Registers the renderer's scene components: "Camera", "Light" and "RenderSettings".
void registerRenderComponents(ComponentRegistry& registry);

}  // namespace engine
