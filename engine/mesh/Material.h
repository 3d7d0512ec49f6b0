#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace engine {

// A pattern the renderer computes in its shader instead of reading a picture; every surface
// of the game is one of these, a plain colour or vertex colours.
enum class ProceduralTexture { None, Noise, Bricks, Planks, Tiles };

// "none", "noise", "bricks", "planks", "tiles": the names scene files use.
inline constexpr std::array<std::string_view, 5> kProceduralTextureNames{"none", "noise", "bricks", "planks", "tiles"};

// How a surface looks. A record in scene files:
//   name          string, default ""
//   baseColor     colour, default white
//   emissive      colour, default black (glows without light when not black)
//   texture       "none" | "noise" | "bricks" | "planks" | "tiles", default "none"
//   textureScale  number, pattern repeats per metre (world space), default 1
//   vertexColors  boolean, multiply by the mesh's vertex colours, default false
//   opacity       0..1, default 1: below 1 the surface is blended over what is behind it
//                 (glass, a wire fence, rain), drawn after the opaque ones and casting no shadow
// Two materials are the same material when every field is equal: mesh combining groups by it.
struct Material {
  std::string name;
  Color baseColor;
  Color emissive{0.0f, 0.0f, 0.0f, 1.0f};
  ProceduralTexture texture = ProceduralTexture::None;
  float textureScale = 1.0f;
  bool vertexColors = false;
  float opacity = 1.0f;

  [[nodiscard]] bool transparent() const { return opacity < 1.0f; }

  friend bool operator==(const Material&, const Material&) = default;

  static void describe(RecordBuilder<Material>& record);
};

template <>
struct FieldCodec<ProceduralTexture> {
  static std::string kind() { return "one of \"none\", \"noise\", \"bricks\", \"planks\", \"tiles\""; }
  static void read(const Json& value, ProceduralTexture& out, ReadContext&) {
    if (value.is_string()) {
      const auto& text = value.get_ref<const std::string&>();
      for (std::size_t i = 0; i < kProceduralTextureNames.size(); ++i) {
        if (text == kProceduralTextureNames[i]) {
          out = static_cast<ProceduralTexture>(i);
          return;
        }
      }
    }
    detail::wrongType(kind(), value);
  }
};

[[nodiscard]] std::string_view proceduralTextureName(ProceduralTexture texture);

}  // namespace engine
