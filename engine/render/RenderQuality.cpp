/*
 * Turns a quality preset into its settings and its name.
 */
#include "engine/render/RenderQuality.h"

namespace engine {

RenderQuality renderQuality(QualityPreset preset) {
  switch (preset) {
    case QualityPreset::Low:
      return RenderQuality{0.6f, 512, 1, 2, false, 0.35f};
    case QualityPreset::High:
      return RenderQuality{1.0f, 2048, 4, 8, true, 1.0f};
    // Medium shares the return below with values outside the enum, matching the "medium" fallback
    // in qualityPresetName.
    case QualityPreset::Medium:
      break;
  }
  return RenderQuality{0.75f, 1024, 4, 4, true, 0.7f};
}

std::string_view qualityPresetName(QualityPreset preset) {
  const auto index = static_cast<std::size_t>(preset);
  return index < kQualityPresetNames.size() ? kQualityPresetNames[index] : "medium";
}

}  // namespace engine
