#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Spot, Point, Directional };

// Scene files name a light's type "spot", "point" or "directional".
template <>
struct FieldCodec<LightType> {
  static constexpr std::array<std::string_view, 3> kNames{"spot", "point", "directional"};
  static std::string kind() { return "one of \"spot\", \"point\", \"directional\""; }
  static void read(const Json& value, LightType& out, ReadContext&) {
    if (!value.isString()) detail::wrongType(kind(), value);
    const std::string name = value.string();
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      if (kNames[i] == name) {
        out = static_cast<LightType>(i);
        return;
      }
    }
    throw FieldError("\"" + name + "\" is not " + kind());
  }
};
[[nodiscard]] std::string_view lightTypeName(LightType type);

// A light that shines while it is enabled on an object active in the hierarchy, so the
// lightning flash is a light whose object a behaviour switches on and off. A spot shines from
// the object's position along its forward (-z) axis (the flashlight is a spot on the player's
// camera); a point shines all round; a directional light shines along forward from infinitely
// far. Spots and points fade to nothing at range. Data only: no GL here.
//
// Scene file ("Light"):
//   type       "spot", "point" or "directional", default "point"
//   color      colour, default white
//   intensity  multiplier, at least 0, default 1
//   range      metres, at least 0.01, default 10 (spot and point)
//   spotAngle  full cone angle in degrees, kept within 1..179, default 40
//   softness   0..1: the share of the cone's half-angle over which a spot's edge fades from
//              full to dark (0 a hard edge, 1 a fade from the centre), default 0.35
//   shadows    boolean, default false: a spot that casts shadows (the renderer gives one spot
//              in view a shadow map: the nearest that asks)
class Light : public Component {
 public:
  [[nodiscard]] LightType type() const { return type_; }
  void setType(LightType type) { type_ = type; }
  [[nodiscard]] Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  [[nodiscard]] float intensity() const;
  void setIntensity(float intensity) { intensity_ = intensity; }
  [[nodiscard]] float range() const;
  void setRange(float metres) { range_ = metres; }
  [[nodiscard]] float spotAngle() const;
  void setSpotAngle(float degrees) { spotAngle_ = degrees; }
  [[nodiscard]] float softness() const;
  void setSoftness(float softness) { softness_ = softness; }
  [[nodiscard]] bool castsShadows() const { return shadows_; }
  void setCastsShadows(bool shadows) { shadows_ = shadows; }

  // The cosines of the half-angles where a spot's light starts to fade (inner) and where it
  // ends (outer); inner >= outer.
  [[nodiscard]] float spotInnerCos() const;
  [[nodiscard]] float spotOuterCos() const;

  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<Light>& type);

 private:
  LightType type_ = LightType::Point;
  Color color_;
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 40.0f;
  float softness_ = 0.35f;
  bool shadows_ = false;
};

}  // namespace engine
