#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

// The look of a scene's darkness: the light that reaches everything and the distance fog
// that swallows what is far. The renderer uses the first one enabled on an object active in
// the hierarchy; without one a scene gets kDefault* (near-black ambient, black fog from 8 to
// 40 m). Data only: no GL here.
//
// Scene file ("RenderSettings"):
//   ambient   colour added to every surface, default [0.03, 0.03, 0.04]
//   fogColor  colour, default black; also the colour the view is cleared to
//   fogStart  metres from the eye where fog begins, default 8
//   fogEnd    metres where fog hides everything, kept beyond fogStart, default 40
class RenderSettings : public Component {
 public:
  static constexpr Color kDefaultAmbient{0.03f, 0.03f, 0.04f, 1.0f};
  static constexpr Color kDefaultFogColor{0.0f, 0.0f, 0.0f, 1.0f};
  static constexpr float kDefaultFogStart = 8.0f;
  static constexpr float kDefaultFogEnd = 40.0f;

  [[nodiscard]] Color ambient() const { return ambient_; }
  void setAmbient(Color color) { ambient_ = color; }
  [[nodiscard]] Color fogColor() const { return fogColor_; }
  void setFogColor(Color color) { fogColor_ = color; }
  [[nodiscard]] float fogStart() const;
  [[nodiscard]] float fogEnd() const;
  void setFog(float start, float end) {
    fogStart_ = start;
    fogEnd_ = end;
  }

  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<RenderSettings>& type);

 private:
  Color ambient_ = kDefaultAmbient;
  Color fogColor_ = kDefaultFogColor;
  float fogStart_ = kDefaultFogStart;
  float fogEnd_ = kDefaultFogEnd;
};

}  // namespace engine
