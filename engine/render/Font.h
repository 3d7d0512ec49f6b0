#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Log;

// A glyph's shape at one pixel size: how far the pen moves after it and, when it has ink,
// its coverage bitmap (one byte a pixel, rows from the top) and where that sits relative to
// the pen on the baseline (offset.y is from the baseline down to the bitmap's top: negative
// for ink above the baseline).
struct GlyphImage {
  float advance = 0.0f;
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
  std::vector<std::uint8_t> coverage;
};

// A TrueType font read once from a file (through SDL's file layer, so on a phone it comes
// out of the package) and opened at whatever pixel sizes text asks for. Rasterising goes
// through SDL2_ttf (FreeType); nothing here touches the GPU. Game thread only.
class Font {
 public:
  // The font, or nullptr after one error line under "render" naming the file.
  static std::unique_ptr<Font> load(const std::filesystem::path& file, Log& log);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Pixel sizes are kept within 4..256.
  [[nodiscard]] static int clampSize(int pixelSize);

  // The pen's advance for a character (a character the font lacks measures as '?').
  [[nodiscard]] float advance(int pixelSize, char32_t character);
  // The kerning adjustment between two neighbouring characters, in pixels.
  [[nodiscard]] float kerning(int pixelSize, char32_t left, char32_t right);
  // Distance between baselines of two lines, and from a line's top to its baseline.
  [[nodiscard]] float lineHeight(int pixelSize);
  [[nodiscard]] float ascent(int pixelSize);
  // The glyph's bitmap; nullopt only if the rasteriser fails outright.
  [[nodiscard]] std::optional<GlyphImage> rasterize(int pixelSize, char32_t character);

 private:
  struct Face;
  Font() = default;
  Face& face(int pixelSize);
  char32_t available(Face& face, char32_t character);

  std::vector<std::uint8_t> data_;
  std::map<int, std::unique_ptr<Face>> faces_;
  Log* log_ = nullptr;
};

}  // namespace engine
