/*
 * Corrects the fog range on reading: the fields keep what the scene file or setFog gave, while the
 * getters and the state dump show usable distances.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/core/StateWriter.h"

namespace engine {

float RenderSettings::fogStart() const { return std::max(fogStart_, 0.0f); }

// A start of 50 with an end of 40 gives 50.01, so the range never has zero length.
float RenderSettings::fogEnd() const { return std::max(fogEnd_, fogStart() + 0.01f); }

void RenderSettings::dumpState(StateWriter& out) const {
  out["ambient"] = StateWriter{ambient_.r, ambient_.g, ambient_.b};
  out["fogColor"] = StateWriter{fogColor_.r, fogColor_.g, fogColor_.b};
  out["fogStart"] = fogStart();
  out["fogEnd"] = fogEnd();
}

void RenderSettings::describe(TypeBuilder<RenderSettings>& type) {
  type.field("ambient", &RenderSettings::ambient_)
      .field("fogColor", &RenderSettings::fogColor_)
      .field("fogStart", &RenderSettings::fogStart_)
      .field("fogEnd", &RenderSettings::fogEnd_);
}

}  // namespace engine
