/*
 * Reads one PNG per surface layer and lays the decoded pixels end to end in a single RGBA buffer.
 * The whole buffer is first filled with a plain pixel, so a layer whose picture is missing,
 * undecodable or the wrong size keeps that fill after a warning, and loading carries on.
 */
#include "engine/render/MaterialTextures.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <optional>
#include <string>

#include "engine/core/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/mesh/Material.h"

namespace engine {

namespace {

// Edge of each layer in pixels. Layers share one size, so each takes 128 * 128 * 4 = 65536 bytes
// and layer 2 starts at byte 131072.
constexpr int kSize = 128;

}  // namespace

MaterialTextures MaterialTextures::load(const std::filesystem::path& folder, Log& log) {
  MaterialTextures textures;
  textures.size = kSize;
  const std::size_t layerBytes = static_cast<std::size_t>(kSize * kSize * 4);
  textures.rgba.resize(layerBytes * kLayers);
  for (std::size_t i = 0; i < textures.rgba.size(); i += 4) {
    textures.rgba[i] = 128;
    textures.rgba[i + 1] = 128;
    textures.rgba[i + 2] = 255;
    textures.rgba[i + 3] = 64;
  }
  for (int layer = 0; layer < kLayers; ++layer) {
    // The name table is read one entry ahead: layer 0 takes name 1, and name 0 gets no layer.
    const std::string name(kProceduralTextureNames[static_cast<std::size_t>(layer + 1)]);
    const std::filesystem::path file = folder / (name + ".png");
    std::string error;
    const std::optional<std::string> bytes = AssetReader(folder).read(name + ".png", AssetKind::Texture, error);
    const std::vector<std::uint8_t> data = bytes ? std::vector<std::uint8_t>(bytes->begin(), bytes->end())
                                                 : std::vector<std::uint8_t>();
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = data.empty() ? nullptr
                                   : stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &width,
                                                           &height, &channels, 4);
    // The size check also guards the copy below, which takes a full layer's bytes whatever the
    // picture holds.
    if (pixels == nullptr || width != kSize || height != kSize) {
      log.warning("render", (bytes ? file.string() : error) + ": cannot read the " + std::to_string(kSize) + " px surface picture; " +
                                "\"" + name + "\" is drawn plain");
    } else {
      std::copy(pixels, pixels + layerBytes, textures.rgba.begin() + static_cast<std::ptrdiff_t>(layerBytes * layer));
    }
    stbi_image_free(pixels);
  }
  return textures;
}

}  // namespace engine
