#pragma once

#include <array>
#include <string_view>

namespace engine {

// The picture's cost against its looks, chosen by the player: low for old phones, medium
// (the default) to hold 60 frames a second on a current one, high for the desktop.
enum class QualityPreset { Low, Medium, High };

inline constexpr std::array<std::string_view, 3> kQualityPresetNames{"low", "medium", "high"};

// What a preset sets (low: 0.6 scale, a 512 shadow map with one filtered tap, 2 lights, no
// post, 35 % of the particles; medium: 0.75, 1024 with four taps, 4 lights, post, 70 %;
// high: full size, 2048 with four taps, 8 lights, post, all). The renderer draws the 3D view renderScale times the screen's size
// and scales it up; the torch's shadow map is shadowSize pixels square (0: no shadows),
// filtered over shadowTaps taps of the hardware's 2 × 2 comparison (1 is the sharpest,
// cheapest edge); each draw is lit by at most lightLimit lights, the ones that reach it
// nearest the eye first; postEffects adds the vignette and the film grain; particleDensity
// is the share of the rain's streaks and the torch's dust motes drawn (0..1).
struct RenderQuality {
  float renderScale = 1.0f;
  int shadowSize = 1024;
  int shadowTaps = 4;
  int lightLimit = 4;
  bool postEffects = true;
  float particleDensity = 1.0f;

  friend bool operator==(const RenderQuality&, const RenderQuality&) = default;
};

[[nodiscard]] RenderQuality renderQuality(QualityPreset preset);
[[nodiscard]] std::string_view qualityPresetName(QualityPreset preset);

}  // namespace engine
