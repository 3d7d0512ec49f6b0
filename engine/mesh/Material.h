#pragma once

#include <array>
#include <utility>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace engine {

// The surface a material shows under the light: a tiling picture of its grain, bumps and gloss
// (assets/textures, made by tools/textures/make_textures.py), laid over the surface in world
// space; None is a smooth plain colour (or the mesh's vertex colours).
enum class ProceduralTexture { None, Plaster, Brick, Wood, Tiles, Asphalt, Grass, Metal, Cloth };

// The names scene files use, in the enum's order; each but "none" is a picture of that name.
inline constexpr std::array<std::string_view, 9> kProceduralTextureNames{
    "none", "plaster", "brick", "wood", "tiles", "asphalt", "grass", "metal", "cloth"};
// Older names still read: "noise" is plaster, "bricks" brick, "planks" wood.
inline constexpr std::array<std::pair<std::string_view, ProceduralTexture>, 3> kProceduralTextureAliases{{
    {"noise", ProceduralTexture::Plaster}, {"bricks", ProceduralTexture::Brick}, {"planks", ProceduralTexture::Wood}}};

// How a surface looks. A record in scene files:
//   name          string, default ""
//   baseColor     colour, default white
//   emissive      colour, default black (glows without light when not black)
//   texture       "none" | "plaster" | "brick" | "wood" | "tiles" | "asphalt" | "grass" | "metal" |
//                 "cloth", default "none"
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
  static std::string kind() {
    return "one of \"none\", \"plaster\", \"brick\", \"wood\", \"tiles\", \"asphalt\", \"grass\", \"metal\", "
           "\"cloth\"";
  }
  static void read(const Json& value, ProceduralTexture& out, ReadContext&) {
    if (value.isString()) {
      const auto& text = value.string();
      for (std::size_t i = 0; i < kProceduralTextureNames.size(); ++i) {
        if (text == kProceduralTextureNames[i]) {
          out = static_cast<ProceduralTexture>(i);
          return;
        }
      }
      for (const auto& [alias, texture] : kProceduralTextureAliases) {
        if (text == alias) {
          out = texture;
          return;
        }
      }
    }
    detail::wrongType(kind(), value);
  }
};

[[nodiscard]] std::string_view proceduralTextureName(ProceduralTexture texture);

}  // namespace engine
