/*
 * Ties Material's fields to their names in scene files and turns a texture value into its name.
 */
#include "engine/mesh/Material.h"

namespace engine {

void Material::describe(RecordBuilder<Material>& record) {
  record.field("name", &Material::name)
      .field("baseColor", &Material::baseColor)
      .field("emissive", &Material::emissive)
      .field("texture", &Material::texture)
      .field("textureScale", &Material::textureScale)
      .field("vertexColors", &Material::vertexColors)
      .field("opacity", &Material::opacity);
}

std::string_view proceduralTextureName(ProceduralTexture texture) {
  // The enum value is the index: Brick is 2, giving "brick". Anything past the table gives "none".
  const auto index = static_cast<std::size_t>(texture);
  return index < kProceduralTextureNames.size() ? kProceduralTextureNames[index] : "none";
}

}  // namespace engine
