/*
 * Rasterises a fixed set of white shapes into one RGBA image and records where each lies. A shape
 * is a function from a pixel position and the sprite's size to coverage, and those with an edge go
 * through a signed distance first. The constructor calls add once per sprite; add finds room on a
 * shelf, fills in the pixels and stores the texture rectangle under the name. Lookups only read,
 * so the atlas is settled once constructed.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Check.h"

namespace engine {

namespace {

// Clear pixels between neighbours, so that filtering at one sprite's edge does not pick up the
// next sprite.
constexpr int kPadding = 2;

// Signed distances in pixels: negative inside.
float roundedBox(Vec2 point, Vec2 center, Vec2 halfSize, float radius) {
  // abs folds the point into one quadrant. At the centre of the 64 by 64 panel, half size 31 and
  // radius 14 give q = -17 on both axes, so the distance is 0 - 17 - 14 = -31.
  const Vec2 q = glm::abs(point - center) - halfSize + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float disc(Vec2 point, Vec2 center, float radius) { return glm::length(point - center) - radius; }

// A convex polygon given counter-clockwise in y-down pixels (so clockwise on screen).
float convex(Vec2 point, const Vec2* corners, int count) {
  // The farthest-out edge decides, so one positive value puts the point outside. Corners listed in
  // the other order would turn the normals inwards and spoil the sign.
  float inside = -1e9f;
  for (int i = 0; i < count; ++i) {
    const Vec2 a = corners[i];
    const Vec2 b = corners[(i + 1) % count];
    const Vec2 edge = glm::normalize(b - a);
    const Vec2 outward{edge.y, -edge.x};
    inside = std::max(inside, glm::dot(point - a, outward));
  }
  return inside;
}

// Coverage from a signed distance, with a one-pixel smooth edge.
float cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// The band lies wholly inside the shape, from -thickness to 0. With thickness 4, distance -2 gives
// 0 - 2 = -2, full coverage; -5 gives 3 - 2 = 1, none.
float outline(float distance, float thickness) { return cover(std::abs(distance + thickness * 0.5f) - thickness * 0.5f); }

float whiteShape(Vec2, Vec2) { return 1.0f; }

// The half size stops a pixel short so the soft edge ends within the sprite: the outermost pixel
// centre lies 0.5 outside the shape, where cover reaches 0.
float panelShape(Vec2 p, Vec2 s) { return cover(roundedBox(p, s * 0.5f, s * 0.5f - Vec2(1.0f), 14.0f)); }

float panelFrameShape(Vec2 p, Vec2 s) { return outline(roundedBox(p, s * 0.5f, s * 0.5f - Vec2(1.0f), 14.0f), 4.0f); }

float buttonShape(Vec2 p, Vec2 s) {
  const float body = roundedBox(p, s * 0.5f, s * 0.5f - Vec2(1.0f), 16.0f);
  // A faint rim: the edge a little darker than the face, read as a raised button once tinted.
  return cover(body) * (body > -5.0f ? 0.78f : 1.0f);
}

float circleShape(Vec2 p, Vec2 s) { return cover(disc(p, s * 0.5f, s.x * 0.5f - 1.0f)); }

float ringShape(Vec2 p, Vec2 s) { return outline(disc(p, s * 0.5f, s.x * 0.5f - 1.0f), 8.0f); }

float batteryDistance(Vec2 p, Vec2 s) {
  const float capWidth = s.x * 0.08f;
  const float body = roundedBox(p, {(s.x - capWidth) * 0.5f, s.y * 0.5f}, {(s.x - capWidth) * 0.5f - 1.0f, s.y * 0.5f - 1.0f}, 8.0f);
  const float cap = roundedBox(p, {s.x - capWidth * 0.5f - 1.0f, s.y * 0.5f}, {capWidth * 0.5f, s.y * 0.22f}, 3.0f);
  // At 160 by 80 the body ends at x 146.2, where the cap starts, and min joins the two. The
  // distance is 0 along that seam, so the frame variant also draws a line there.
  return std::min(body, cap);
}

float batteryShape(Vec2 p, Vec2 s) { return cover(batteryDistance(p, s)); }

float batteryFrameShape(Vec2 p, Vec2 s) { return outline(batteryDistance(p, s), 5.0f); }

float gaugeShape(Vec2 p, Vec2 s) { return cover(roundedBox(p, s * 0.5f, s * 0.5f - Vec2(1.0f), s.y * 0.5f - 1.0f)); }

float gaugeFrameShape(Vec2 p, Vec2 s) {
  return outline(roundedBox(p, s * 0.5f, s * 0.5f - Vec2(1.0f), s.y * 0.5f - 1.0f), 4.0f);
}

template <int Turn>
float arrowShape(Vec2 p, Vec2 s) {
  // Drawn pointing right, then turned by quarter turns for the other directions.
  const Vec2 c = s * 0.5f;
  // The sample point turns, not the shape: after one turn a point 20 below the centre reads 20 to
  // its right, so the tip shows at the bottom. The sprite must be square for this.
  Vec2 q = p - c;
  for (int i = 0; i < Turn; ++i) q = Vec2{q.y, -q.x};
  q += c;
  const Vec2 corners[] = {{s.x * 0.2f, s.y * 0.12f}, {s.x * 0.88f, s.y * 0.5f}, {s.x * 0.2f, s.y * 0.88f}};
  return cover(convex(q, corners, 3));
}

float playShape(Vec2 p, Vec2 s) {
  const float body = cover(disc(p, s * 0.5f, s.x * 0.5f - 1.0f));
  const Vec2 corners[] = {{s.x * 0.38f, s.y * 0.28f}, {s.x * 0.74f, s.y * 0.5f}, {s.x * 0.38f, s.y * 0.72f}};
  return body * (1.0f - cover(convex(p, corners, 3)));
}

float knobShape(Vec2 p, Vec2 s) {
  const float d = disc(p, s * 0.5f, s.x * 0.5f - 1.0f);
  return cover(d) * (d > -6.0f ? 1.0f : 0.85f);
}

// A switch: a pill with its knob at one end. On, the pill is filled and the knob, at the right,
// is cut out of it; off, only the pill's outline shows, with a solid knob at the left. Tinted
// one colour, the two read apart at a glance.
float switchPill(Vec2 p, Vec2 s) { return roundedBox(p, s * 0.5f, s * 0.5f - Vec2(1.0f), s.y * 0.5f - 1.0f); }

float switchOnShape(Vec2 p, Vec2 s) {
  const float knob = disc(p, {s.x - s.y * 0.5f, s.y * 0.5f}, s.y * 0.32f);
  return cover(switchPill(p, s)) * (1.0f - cover(knob));
}

float switchOffShape(Vec2 p, Vec2 s) {
  const float knob = disc(p, {s.y * 0.5f, s.y * 0.5f}, s.y * 0.32f);
  return std::max(outline(switchPill(p, s), 5.0f), cover(knob));
}

}  // namespace

// width_ and height_ are declared before pixels_, so they are set when the buffer is sized. The
// order of the calls decides the packing: five shelves, the last ending at row 504 of 512.
SpriteAtlas::SpriteAtlas() : pixels_(static_cast<std::size_t>(width_ * height_ * 4), 0) {
  add("white", 8, 8, {}, whiteShape);
  add("panel", 64, 64, Vec4(20.0f), panelShape);
  add("panel_frame", 64, 64, Vec4(20.0f), panelFrameShape);
  add("button", 64, 64, Vec4(22.0f), buttonShape);
  add("circle", 128, 128, {}, circleShape);
  add("ring", 128, 128, {}, ringShape);
  add("battery", 160, 80, {}, batteryShape);
  add("battery_frame", 160, 80, {}, batteryFrameShape);
  add("gauge", 192, 32, {}, gaugeShape);
  add("gauge_frame", 192, 32, {}, gaugeFrameShape);
  add("arrow_right", 64, 64, {}, arrowShape<0>);
  add("arrow_down", 64, 64, {}, arrowShape<1>);
  add("arrow_left", 64, 64, {}, arrowShape<2>);
  add("arrow_up", 64, 64, {}, arrowShape<3>);
  add("button_play", 128, 128, {}, playShape);
  add("joystick", 128, 128, {}, ringShape);
  add("knob", 96, 96, {}, knobShape);
  add("switch_on", 128, 64, {}, switchOnShape);
  add("switch_off", 128, 64, {}, switchOffShape);
}

void SpriteAtlas::add(std::string name, int width, int height, Vec4 border,
                      float (*coverage)(Vec2 point, Vec2 size)) {
  // Padding counts towards the width: the battery, at x 468, would need 468 + 160 + 2 = 630 of
  // 512, so it starts a shelf at row 128 + 2 = 130.
  if (cursorX_ + width + kPadding > width_) {
    cursorX_ = 0;
    cursorY_ += shelfHeight_ + kPadding;
    shelfHeight_ = 0;
  }
  ENGINE_CHECK(cursorY_ + height <= height_, "the sprite atlas is full: make it taller");
  const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float alpha = coverage({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, size);
      std::uint8_t* pixel = &pixels_[static_cast<std::size_t>(((cursorY_ + y) * width_ + cursorX_ + x) * 4)];
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    }
  }
  const Vec2 atlas{static_cast<float>(width_), static_cast<float>(height_)};
  Sprite sprite;
  // The white sprite is sampled at its middle only, so filtering never reaches its edge.
  if (coverage == whiteShape) {
    sprite.uvMin = (Vec2(cursorX_, cursorY_) + Vec2(3.5f)) / atlas;
    sprite.uvMax = (Vec2(cursorX_, cursorY_) + Vec2(4.5f)) / atlas;
  } else {
    sprite.uvMin = Vec2(cursorX_, cursorY_) / atlas;
    sprite.uvMax = Vec2(cursorX_ + width, cursorY_ + height) / atlas;
  }
  sprite.pixelSize = size;
  sprite.border = border;
  // emplace keeps the first entry of a repeated name, so names must be unique.
  sprites_.emplace(std::move(name), sprite);
  cursorX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height);
}

const Sprite* SpriteAtlas::find(std::string_view name) const {
  // Map nodes do not move and add runs only during construction, so the pointer holds for the
  // atlas's lifetime.
  auto found = sprites_.find(name);
  return found == sprites_.end() ? nullptr : &found->second;
}

std::vector<std::string> SpriteAtlas::names() const {
  std::vector<std::string> listed;
  for (const auto& [name, sprite] : sprites_) listed.push_back(name);
  return listed;
}

std::uint8_t SpriteAtlas::alphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>((y * width_ + x) * 4 + 3)];
}

}  // namespace engine
