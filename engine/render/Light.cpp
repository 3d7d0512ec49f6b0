/*
 * Supplies a light's values in usable form and exposes them to scene files and state dumps.
 * Setters and scene loading store raw numbers; the getters apply the limits on each read, so the
 * cone cosines and the dump build on limited values.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>
#include "engine/core/StateWriter.h"

namespace engine {

// Names are looked up by enum value, so kNames must keep the enum's order; a value outside it
// gives "?".
std::string_view lightTypeName(LightType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < FieldCodec<LightType>::kNames.size() ? FieldCodec<LightType>::kNames[index] : "?";
}

float Light::intensity() const { return std::max(intensity_, 0.0f); }

float Light::range() const { return std::max(range_, 0.01f); }

float Light::spotAngle() const { return std::clamp(spotAngle_, 1.0f, 179.0f); }

float Light::softness() const { return std::clamp(softness_, 0.0f, 1.0f); }

float Light::spotOuterCos() const { return std::cos(glm::radians(spotAngle() * 0.5f)); }

float Light::spotInnerCos() const {
  // A hard edge still gets a sliver of fade so the boundary does not alias into stairs.
  const float half = glm::radians(spotAngle() * 0.5f);
  // With the defaults, half of 40 degrees is 20 and softness 0.35 starts the fade at 13; softness
  // 0 still starts it at 19.6.
  const float inner = half * (1.0f - std::max(softness(), 0.02f));
  return std::cos(inner);
}

void Light::dumpState(StateWriter& out) const {
  out["type"] = std::string(lightTypeName(type_));
  out["color"] = StateWriter{color_.r, color_.g, color_.b, color_.a};
  out["intensity"] = intensity();
  out["range"] = range();
  if (type_ == LightType::Spot) out["spotAngle"] = spotAngle();
}

void Light::describe(TypeBuilder<Light>& type) {
  type.field("type", &Light::type_)
      .field("color", &Light::color_)
      .field("intensity", &Light::intensity_)
      .field("range", &Light::range_)
      .field("spotAngle", &Light::spotAngle_)
      .field("softness", &Light::softness_)
      .field("shadows", &Light::shadows_)
      .method("setIntensity", &Light::setIntensity);
}

}  // namespace engine
