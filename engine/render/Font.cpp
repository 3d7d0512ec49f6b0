/*
 * Turns font bytes held in memory into glyph measurements and cropped coverage bitmaps. Measuring
 * and rasterising both go through face(), which opens a pixel size on first use and keeps it, with
 * its advances and kernings cached beside it. All open sizes stream from the one data_ buffer, so
 * it must stay unchanged for as long as they live. A size that fails to open measures as zero and
 * rasterises to nothing.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "engine/core/AssetReader.h"
#include "engine/core/Log.h"

namespace engine {

// One open pixel size, owning its TTF_Font; the pointer stays null when the size could not be
// opened.
struct Font::Face {
  TTF_Font* font = nullptr;
  std::map<char32_t, float> advances;
  std::unordered_map<std::uint64_t, float> kernings;
  ~Face() {
    if (font != nullptr) TTF_CloseFont(font);
  }
};

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, Log& log) {
  std::string error;
  const std::optional<std::string> bytes = AssetReader(file.parent_path()).read(file.filename(), AssetKind::Font, error);
  if (!bytes || bytes->empty()) {
    log.error("render", bytes ? file.string() + ": the font file is empty" : error);
    return nullptr;
  }
  std::vector<std::uint8_t> data(bytes->begin(), bytes->end());
  if (TTF_Init() != 0) {
    log.error("render", std::string("cannot start the font rasteriser: ") + TTF_GetError());
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->data_ = std::move(data);
  // A set log_ also tells the destructor that this font owes one TTF_Quit.
  font->log_ = &log;
  // Opening one size proves the file is a font at all.
  SDL_RWops* probe = SDL_RWFromConstMem(font->data_.data(), static_cast<int>(font->data_.size()));
  TTF_Font* opened = TTF_OpenFontRW(probe, 1, 16);
  if (opened == nullptr) {
    log.error("render", file.string() + ": not a font the rasteriser can read: " + TTF_GetError());
    // TTF_Init is undone by hand here; clearing log_ below keeps the destructor from quitting a
    // second time.
    TTF_Quit();
    font->data_.clear();
    font->log_ = nullptr;
    return nullptr;
  }
  auto face = std::make_unique<Face>();
  face->font = opened;
  font->faces_.emplace(16, std::move(face));
  return font;
}

Font::~Font() {
  if (log_ == nullptr) return;
  // Fonts must close while the library is still up; left to member destruction, they would close
  // after TTF_Quit.
  faces_.clear();
  TTF_Quit();
}

int Font::clampSize(int pixelSize) { return std::clamp(pixelSize, 4, 256); }

// The reference survives later insertions, because the map holds each Face by pointer. A failed
// open is stored too, so that size is not tried again.
Font::Face& Font::face(int pixelSize) {
  pixelSize = clampSize(pixelSize);
  auto found = faces_.find(pixelSize);
  if (found != faces_.end()) return *found->second;
  auto face = std::make_unique<Face>();
  SDL_RWops* stream = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
  face->font = TTF_OpenFontRW(stream, 1, pixelSize);
  if (face->font != nullptr) TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
  return *faces_.emplace(pixelSize, std::move(face)).first->second;
}

char32_t Font::available(Face& face, char32_t character) {
  if (face.font == nullptr) return character;
  return TTF_GlyphIsProvided32(face.font, character) != 0 ? character : U'?';
}

// The result is stored under the character asked for, so one the font lacks keeps the width of '?'
// under its own key.
float Font::advance(int pixelSize, char32_t character) {
  Face& at = face(pixelSize);
  if (at.font == nullptr) return 0.0f;
  auto known = at.advances.find(character);
  if (known != at.advances.end()) return known->second;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_GlyphMetrics32(at.font, available(at, character), &minX, &maxX, &minY, &maxY, &advance);
  return at.advances[character] = static_cast<float>(advance);
}

float Font::kerning(int pixelSize, char32_t left, char32_t right) {
  Face& at = face(pixelSize);
  if (at.font == nullptr) return 0.0f;
  // Every label asks for its pairs every frame; the rasteriser's lookup is not free.
  const std::uint64_t pair = (static_cast<std::uint64_t>(left) << 32) | right;
  // The left character fills the key's high half, so order counts: 'A' then 'V' is 0x4100000056,
  // 'V' then 'A' is 0x5600000041.
  auto known = at.kernings.find(pair);
  if (known != at.kernings.end()) return known->second;
  return at.kernings[pair] =
             static_cast<float>(TTF_GetFontKerningSizeGlyphs32(at.font, available(at, left), available(at, right)));
}

float Font::lineHeight(int pixelSize) {
  Face& at = face(pixelSize);
  return at.font == nullptr ? 0.0f : static_cast<float>(TTF_FontLineSkip(at.font));
}

float Font::ascent(int pixelSize) {
  Face& at = face(pixelSize);
  return at.font == nullptr ? 0.0f : static_cast<float>(TTF_FontAscent(at.font));
}

std::optional<GlyphImage> Font::rasterize(int pixelSize, char32_t character) {
  Face& at = face(pixelSize);
  if (at.font == nullptr) return std::nullopt;
  GlyphImage image;
  image.advance = advance(pixelSize, character);
  const char32_t drawn = available(at, character);
  // Blanks succeed with an advance and an empty bitmap, which sets them apart from a failure.
  if (drawn == U' ' || drawn == U'\t' || drawn == U'\u00a0') return image;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(at.font, drawn, SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return std::nullopt;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (surface == nullptr) return std::nullopt;
  // The rasteriser draws into a whole line's height with the baseline at the ascent; keep
  // only the inked box.
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  // The box starts inside out, so a glyph without ink leaves maxX below minX and skips the crop.
  int minX = surface->w, minY = surface->h, maxX = -1, maxY = -1;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      // Byte 3 of an RGBA32 pixel is alpha, which carries the coverage. Rows step by pitch, which
      // may exceed width * 4.
      if (pixels[y * surface->pitch + x * 4 + 3] == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX >= minX) {
    image.width = maxX - minX + 1;
    image.height = maxY - minY + 1;
    image.offsetX = minX;
    // With an ascent of 12 and ink starting at row 3 this gives -9, nine pixels above the
    // baseline.
    image.offsetY = minY - TTF_FontAscent(at.font);
    image.coverage.resize(static_cast<std::size_t>(image.width * image.height));
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        image.coverage[static_cast<std::size_t>(y * image.width + x)] =
            pixels[(y + minY) * surface->pitch + (x + minX) * 4 + 3];
      }
    }
  }
  SDL_FreeSurface(surface);
  return image;
}

}  // namespace engine
