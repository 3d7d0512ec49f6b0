#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/UiMesh.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

namespace engine {

class Button;
class Font;
class GlyphAtlas;
class Image;
class Log;
class Object;
class SpriteAtlas;
struct Sprite;
class World;

// Builds a frame's user interface as triangles (UiMesh), on the CPU: every root canvas in
// drawing order (canvasesInDrawOrder), each canvas's objects parent first and later siblings
// over earlier ones, the same order the pointer hits them in. Layout follows the widgets'
// rules (UiRect, Canvas scaling to the screen); each object's transform scale and z
// rotation turn it and its children about its pivot. An enabled Image draws its sprite
// (nine-sliced when the sprite has a border and the image is not filled), cut to its fill,
// tinted by its colour and, when it is a Button's target, by the button's state; an enabled
// Text draws its string with the font, its size multiplied by the player's text size
// (uiTextScale) and brought down to fit its rectangle (fitLabel). Without a font, texts are skipped. Last, the button the
// keys or a gamepad have focused (UiSystem::focusedButton) gets a kFocusSprite frame,
// kFocusMargin screen pixels outside its rectangle, in kFocusColor.
class UiDrawList {
 public:
  static constexpr std::string_view kFocusSprite = "panel_frame";
  static constexpr float kFocusMargin = 6.0f;
  static constexpr Color kFocusColor{1.0f, 0.82f, 0.35f, 1.0f};

  UiDrawList(const SpriteAtlas& sprites, GlyphAtlas& glyphs, Font* font, Log* log = nullptr);

  // Clears the mesh and adds the world's interface on this screen (its size in pixels, its
  // safe area).
  void build(const World& world, const UiScreen& screen);
  // Adds a line of text (screen pixels) after the interface: the frame overlay.
  void addScreenText(std::string_view text, Vec2 topLeft, int pixelSize, Color color);
  // Adds a plain rectangle (screen pixels) after the interface.
  void addScreenRect(const UiBox& box, Color color);

  [[nodiscard]] const UiMesh& mesh() const { return mesh_; }
  void setFont(Font* font) {
    font_ = font;
    fits_.clear();
  }

 private:
  void visit(const Object& object, const UiBox& parent, const UiAffine& parentPlacement, float canvasScale,
             bool isCanvas);
  void drawImage(const Image& image, const UiBox& box, const UiAffine& placement);
  void drawFocus(const Button& button, const UiScreen& screen);
  void addNineSlice(const Sprite& sprite, const UiBox& box, Color color, const UiAffine& placement);
  void drawText(const Text& text, const UiBox& box, const UiAffine& placement, float canvasScale);
  int fittedSize(const Text& text, float canvasScale, const UiBox& pixelBox);

  using FitKey = std::tuple<std::string, int, float, int, int>;
  static constexpr std::size_t kFitCacheSize = 1024;

  const SpriteAtlas& sprites_;
  GlyphAtlas& glyphs_;
  Font* font_;
  Log* log_;
  UiMesh mesh_;
  // The canvas being built's whole screen, in its units (Canvas::wholeScreenFor).
  UiBox wholeScreen_;
  std::unordered_map<const Image*, const Button*> buttonOfImage_;
  std::set<std::string, std::less<>> warnedSprites_;
  std::map<FitKey, int> fits_;
  float textScale_ = 1.0f;
};

}  // namespace engine
