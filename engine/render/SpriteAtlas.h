#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A sprite of the atlas: where it lies (texture coordinates 0..1, origin top left), its size
// in atlas pixels, and its nine-slice border in pixels (left, top, right, bottom; 0 none):
// a sprite with a border keeps its corners unstretched when drawn whole, like a panel.
struct Sprite {
  Vec2 uvMin{0.0f};
  Vec2 uvMax{0.0f};
  Vec2 pixelSize{0.0f};
  Vec4 border{0.0f};
};

// The game's sprites, drawn by code at start-up into one RGBA image (white shapes with
// smooth edges, tinted by each Image's colour), so no picture files are shipped:
//   "white"        a plain rectangle (also what an Image without a sprite draws)
//   "panel"        a rounded rectangle (nine-slice); "panel_frame" its outline
//   "button"       a rounded rectangle with a rim (nine-slice)
//   "circle", "ring"
//   "battery"      a battery's body with its cap, solid: fill it to show the charge;
//   "battery_frame" the same outline only, to lay over a filled one
//   "gauge"        a rounded bar; "gauge_frame" its outline
//   "arrow_left", "arrow_right", "arrow_up", "arrow_down"
//   "button_play"  a disc with a play triangle cut out
//   "joystick"     a touch joystick's ring; "knob" its knob
// The pixels are built on the CPU; the renderer uploads them (again, after a lost context).
class SpriteAtlas {
 public:
  SpriteAtlas();

  // The named sprite, or nullptr when there is none by that name.
  [[nodiscard]] const Sprite* find(std::string_view name) const;
  [[nodiscard]] const Sprite& white() const { return *find("white"); }
  [[nodiscard]] std::vector<std::string> names() const;

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  // RGBA, 4 bytes a pixel, rows from the top; not premultiplied.
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // The alpha (0..255) at an atlas pixel, for tests.
  [[nodiscard]] std::uint8_t alphaAt(int x, int y) const;

 private:
  struct Shelf;
  void add(std::string name, int width, int height, Vec4 border, float (*coverage)(Vec2 point, Vec2 size));

  int width_ = 512;
  int height_ = 512;
  std::vector<std::uint8_t> pixels_;
  std::map<std::string, Sprite, std::less<>> sprites_;
  int cursorX_ = 0;
  int cursorY_ = 0;
  int shelfHeight_ = 0;
};

}  // namespace engine
