/*
 * Builds UI meshes from a small scene and checks the vertices, colours, textures and draw order
 * that come out. The fixture supplies a canvas, both atlases and a font, and each test adds
 * objects, then calls build again after a change, since the mesh shows the scene as it was at the
 * last build. Plain images become quads of four vertices in drawing order, so tests pick an image
 * by its vertex offset. Several tests also compare the drawn box with the rectangle the pointer is
 * tested against, as the two have to agree.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

// Bounds a run of vertices. With four to a quad, (mesh, 4, 4) is the second image; without a count
// the run goes to the end of the mesh.
UiBox boundsOf(const UiMesh& mesh, std::size_t firstVertex = 0, std::size_t count = ~std::size_t{0}) {
  UiBox box{Vec2(1e9f), Vec2(-1e9f)};
  const auto& vertices = mesh.vertices();
  // The count is compared with the distance from the first vertex because adding would overflow: 8
  // plus the default maximum wraps round to 7, and the loop would never start.
  for (std::size_t i = firstVertex; i < vertices.size() && i - firstVertex < count; ++i) {
    box.min = glm::min(box.min, vertices[i].position);
    box.max = glm::max(box.max, vertices[i].position);
  }
  return box;
}

void expectBox(const UiBox& actual, const UiBox& expected, const char* what) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f) << what;
  EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f) << what;
  EXPECT_NEAR(actual.max.x, expected.max.x, 0.01f) << what;
  EXPECT_NEAR(actual.max.y, expected.max.y, 0.01f) << what;
}

// A canvas designed at 1280 × 720 and the UI drawn from it.
class UiFixture : public ::testing::Test {
 protected:
  rendertest::RenderWorld scene;
  Object& canvasObject = scene.world.createObject("Canvas");
  Canvas& canvas = canvasObject.addComponent<Canvas>();
  SpriteAtlas sprites;
  GlyphAtlas glyphs;
  std::unique_ptr<Font> font = Font::load(rendertest::fontPath(), scene.log);
  // Declared last because it is built from the atlases, the font and the log above, and so it is
  // also destroyed before them. The font pointer is not owned here and is null if loading failed.
  UiDrawList ui{sprites, glyphs, font.get(), &scene.log};

  // Tests that build at 1280 by 720 get a scale of 1, so canvas units can be read as pixels.
  UiFixture() { canvas.setReferenceSize({1280, 720}); }

  // An image whose top left sits at a canvas point.
  Image& image(const std::string& name, Vec2 topLeft, Vec2 size, Object* parent = nullptr) {
    Object& object = scene.world.createObject(name, parent ? parent : &canvasObject);
    UiRect& rect = object.addComponent<UiRect>();
    // Both anchors on the parent's top left corner keep the rectangle from stretching, and the
    // zero pivot makes its position the place of its own top left.
    rect.setAnchors(Vec2(0.0f), Vec2(0.0f));
    rect.setPivot(Vec2(0.0f));
    rect.setPosition(topLeft);
    rect.setSize(size);
    return object.addComponent<Image>();
  }
};

TEST_F(UiFixture, AFilledImageCoversItsShareOfItsRectangleWithTheMatchingPartOfTheSprite) {
  Image& gauge = image("Gauge", {100, 100}, {200, 50});
  gauge.setSprite("battery");
  gauge.setFillMethod(FillMethod::Horizontal);
  gauge.setColor({0.2f, 0.9f, 0.3f, 1.0f});
  const Sprite& battery = *sprites.find("battery");
  struct Case {
    float amount;
    float right;  // where the drawn part ends, pixels
  };
  // The gauge starts at 100 and is 200 wide, so half full it ends at 100 + 200 * 0.5 = 200.
  for (const Case c : {Case{0.0f, 0.0f}, Case{0.5f, 200.0f}, Case{1.0f, 300.0f}}) {
    gauge.setFillAmount(c.amount);
    ui.build(scene.world, {1280, 720});
    // An empty gauge adds no vertices at all, so there is no box to measure and no front vertex to
    // read.
    if (c.amount == 0.0f) {
      EXPECT_TRUE(ui.mesh().empty());
      continue;
    }
    expectBox(boundsOf(ui.mesh()), UiBox{{100, 100}, {c.right, 150}}, "fill");
    float rightUv = 0.0f;
    for (const UiVertex& vertex : ui.mesh().vertices()) rightUv = std::max(rightUv, vertex.uv.x);
    EXPECT_NEAR(rightUv, battery.uvMin.x + (battery.uvMax.x - battery.uvMin.x) * c.amount, 1e-5f)
        << "the bar shows the sprite's left part, not a squeezed whole";
    EXPECT_EQ(ui.mesh().vertices().front().color, (Color{0.2f, 0.9f, 0.3f, 1.0f}));
  }
}

TEST_F(UiFixture, LayoutFollowsTheCanvasToEveryAspectRatio) {
  // A bar across the bottom and a square in the middle, as a HUD has.
  Object& bar = scene.world.createObject("Bar", &canvasObject);
  UiRect& barRect = bar.addComponent<UiRect>();
  // Anchored to both ends of the bottom edge, the bar takes its width from the canvas, and the
  // zero in its size adds nothing to that. The pivot on its lower edge makes the 60 units reach
  // upwards.
  barRect.setAnchors({0, 1}, {1, 1});
  barRect.setPivot({0.5f, 1});
  barRect.setSize({0, 60});
  bar.addComponent<Image>();
  Object& middle = scene.world.createObject("Middle", &canvasObject);
  // Anchors and pivot keep their defaults, which the checks below expect to centre the square.
  middle.addComponent<UiRect>().setSize({100, 100});
  middle.addComponent<Image>();

  // The list has screens wider and narrower than the 16:9 reference, and one smaller than it both
  // ways.
  for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2560, 1080}, Vec2{3440, 1440}, Vec2{800, 600}}) {
    ui.build(scene.world, screen);
    // Two quads in creation order: vertices 0 to 3 are the bar, 4 to 7 the square.
    ASSERT_EQ(ui.mesh().vertices().size(), 8u);
    const UiBox barBox = boundsOf(ui.mesh(), 0, 4);
    const UiBox middleBox = boundsOf(ui.mesh(), 4, 4);
    EXPECT_NEAR(barBox.min.x, 0.0f, 0.01f);
    EXPECT_NEAR(barBox.max.x, screen.x, 0.01f) << "stretched across any width";
    EXPECT_NEAR(barBox.max.y, screen.y, 0.01f);
    EXPECT_NEAR(middleBox.center().x, screen.x / 2, 0.01f);
    EXPECT_NEAR(middleBox.center().y, screen.y / 2, 0.01f);
    EXPECT_NEAR(middleBox.size().x, middleBox.size().y, 0.01f) << "squares stay square";
    EXPECT_NEAR(middleBox.size().x, 100.0f * canvas.scaleFor(screen), 0.01f);
    // The same rectangles the pointer hits.
    expectBox(barBox, *screenRectOf(bar, screen), "bar as hit");
    expectBox(middleBox, *screenRectOf(middle, screen), "middle as hit");
  }
}

TEST_F(UiFixture, ScaleAndTurnApplyAboutThePivotToChildrenToo) {
  Image& panel = image("Panel", {100, 100}, {200, 100});
  panel.object().getComponent<UiRect>()->setPivot({0.5f, 0.5f});
  // The position names the pivot, so moving the pivot to the middle needs a new position to keep
  // the panel at 100 to 300 by 100 to 200.
  panel.object().getComponent<UiRect>()->setPosition({200, 150});  // centre stays at (200, 150)
  Image& child = image("Child", {0, 0}, {200, 100}, &panel.object());
  (void)child;
  // Halved about (200, 150), the panel of 200 by 100 becomes 100 by 50, from (150, 125) to (250,
  // 175). The child's own pivot is its top left, so it lands there only if the parent's scale is
  // applied about the parent's pivot.
  panel.transform().setLocalScale({0.5f, 0.5f, 1.0f});
  ui.build(scene.world, {1280, 720});
  expectBox(boundsOf(ui.mesh(), 0, 4), UiBox{{150, 125}, {250, 175}}, "scaled panel");
  expectBox(boundsOf(ui.mesh(), 4, 4), UiBox{{150, 125}, {250, 175}}, "its child scales with it");

  panel.transform().setLocalScale(Vec3(1.0f));
  // Width and height change places about the same centre: 100 wide gives 150 to 250, and 200 tall
  // gives 50 to 250. The bounds are the same for a turn either way.
  panel.transform().setLocalEulerAngles({0, 0, 90});
  ui.build(scene.world, {1280, 720});
  expectBox(boundsOf(ui.mesh(), 0, 4), UiBox{{150, 50}, {250, 250}}, "a quarter turn stands it on end");

  panel.transform().setLocalScale({0.0f, 0.0f, 1.0f});
  ui.build(scene.world, {1280, 720});
  EXPECT_TRUE(ui.mesh().empty()) << "a panel tweened to nothing draws nothing";
}

TEST_F(UiFixture, DrawingOrderIsParentFirstThenSiblingsAndCanvasesBySortOrder) {
  Image& back = image("Back", {0, 0}, {10, 10});
  back.setColor({1, 0, 0, 1});
  Image& child = image("Child", {0, 0}, {10, 10}, &back.object());
  child.setColor({0, 1, 0, 1});
  Image& front = image("Front", {0, 0}, {10, 10});
  front.setColor({0, 0, 1, 1});
  Object& overlayObject = scene.world.createObject("Overlay");
  overlayObject.addComponent<Canvas>().setSortOrder(5);
  Object& fade = scene.world.createObject("Fade", &overlayObject);
  // No UiRect is added to this object, and the check below expects its image to fill the canvas.
  fade.addComponent<Image>().setColor({0, 0, 0, 0.5f});
  // Both canvases get an explicit order, and the lower number is drawn first: 1, then the
  // overlay's 5 on top.
  canvas.setSortOrder(1);
  ui.build(scene.world, {1280, 720});
  std::vector<Color> order;
  // The first vertex of each quad stands for its image, so the colours list the images in the
  // order they are drawn.
  for (std::size_t i = 0; i < ui.mesh().vertices().size(); i += 4) order.push_back(ui.mesh().vertices()[i].color);
  EXPECT_EQ(order, (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 0.5f}}));
  expectBox(boundsOf(ui.mesh(), 12, 4), UiBox{{0, 0}, {1280, 720}}, "a fade covers the whole screen");

  // Deactivating the red image's object takes the green child with it, while disabling the blue
  // one stops that component alone. The four vertices left are the fade.
  back.object().setActive(false);
  front.setEnabled(false);
  ui.build(scene.world, {1280, 720});
  EXPECT_EQ(ui.mesh().vertices().size(), 4u) << "hidden objects and their children, disabled images";
}

TEST_F(UiFixture, AButtonTintsItsImageByItsState) {
  Image& face = image("Play", {0, 0}, {100, 40});
  face.setColor({1.0f, 0.5f, 0.5f, 1.0f});
  Button& button = face.object().addComponent<Button>();
  // The tints are given in the order normal, highlighted, pressed, disabled.
  button.setTints({1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.5f});
  struct Case {
    ButtonState state;
    bool interactable;
    Color drawn;
  };
  // The tint multiplies the image's own colour: pressed gives 1.0 * 0.5 = 0.5 and 0.5 * 0.5 =
  // 0.25. The last case shows that a button which cannot be used takes the disabled tint, with its
  // half alpha, even while pressed.
  const Case cases[] = {{ButtonState::Normal, true, {1.0f, 0.5f, 0.5f, 1.0f}},
                        {ButtonState::Pressed, true, {0.5f, 0.25f, 0.25f, 1.0f}},
                        {ButtonState::Pressed, false, {0.5f, 0.25f, 0.25f, 0.5f}}};
  for (const Case& c : cases) {
    button.setState(c.state);
    button.setInteractable(c.interactable);
    ui.build(scene.world, {1280, 720});
    ASSERT_FALSE(ui.mesh().empty());
    EXPECT_EQ(ui.mesh().vertices().front().color, c.drawn);
  }
}

TEST_F(UiFixture, TheFocusedButtonIsHighlightedAndFramedWhereItIsHit) {
  Button& play = image("Play", {100, 100}, {200, 80}).object().addComponent<Button>();
  // The highlighted tint alone differs from white, so a grey button can only mean that it has the
  // focus.
  play.setTints({1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1});
  image("Quit", {100, 300}, {200, 80}).object().addComponent<Button>();
  UiSystem& system = scene.world.system<UiSystem>();
  system.setScreenSize({1280, 720});
  system.setMenuMode(true);
  // Past the frames in which a mouse let go of may still jump.
  for (int i = 0; i < UiNavigation::kPointerSettleFrames; ++i) scene.world.step(1.0f / 60.0f);
  const std::size_t buttonsOnly = 8;  // two plain quads

  ui.build(scene.world, {1280, 720});
  EXPECT_EQ(ui.mesh().vertices().size(), buttonsOnly) << "no frame before the keys are used";

  scene.world.input().press(buttons::kUse);
  // Focus changes when the world steps, not when the key is pressed, so the step has to come
  // before the build.
  scene.world.step(1.0f / 60.0f);
  ASSERT_EQ(system.focusedButton(), &play);
  ui.build(scene.world, {1280, 720});
  // Nine slices of four vertices are 36, added after the 8 of the two buttons.
  ASSERT_EQ(ui.mesh().vertices().size(), buttonsOnly + 36) << "nine slices of frame, drawn last";
  EXPECT_EQ(ui.mesh().vertices().front().color, (Color{0.5f, 0.5f, 0.5f, 1.0f})) << "the highlighted tint";
  const float margin = UiDrawList::kFocusMargin;
  // The run starts at vertex 8 and goes to the end, so it bounds the frame alone: the button's 100
  // to 300 by 100 to 180, grown by the margin on every side.
  expectBox(boundsOf(ui.mesh(), buttonsOnly), UiBox{Vec2(100 - margin), Vec2(300 + margin, 180 + margin)}, "frame");
  EXPECT_EQ(ui.mesh().vertices().back().color, UiDrawList::kFocusColor);

  // This point lies below both buttons, as the lower one ends at y = 380, so it is the movement
  // that hides the frame and not the pointer resting on a button.
  scene.world.input().pointerMove({640, 600});
  scene.world.step(1.0f / 60.0f);
  ui.build(scene.world, {1280, 720});
  EXPECT_EQ(ui.mesh().vertices().size(), buttonsOnly) << "the mouse moved: no frame";
}

TEST_F(UiFixture, PanelsKeepTheirCornersAndUnknownSpritesSayWhatIsMissing) {
  Image& panel = image("Panel", {0, 0}, {400, 300});
  panel.setSprite("panel");
  ui.build(scene.world, {1280, 720});
  // Nine slices of two triangles each make 18; a plain rectangle has 2.
  EXPECT_EQ(ui.mesh().triangleCount(), 18u) << "nine slices";
  const Sprite& sprite = *sprites.find("panel");
  // The first quad is a corner slice. At scale 1 it keeps the sprite's border width, although the
  // panel is 400 wide.
  const UiBox corner = boundsOf(ui.mesh(), 0, 4);
  EXPECT_NEAR(corner.size().x, sprite.border.x, 0.01f) << "the corner is not stretched with the panel";

  LogCapture capture(scene.log);
  panel.setSprite("no_such_sprite");
  ui.build(scene.world, {1280, 720});
  // The second build asks for the same missing sprite again, yet one line is expected in all: a
  // name is reported once and not every frame.
  ui.build(scene.world, {1280, 720});
  EXPECT_EQ(ui.mesh().triangleCount(), 2u) << "drawn as a plain rectangle";
  EXPECT_EQ(capture.lines().size(), 1u) << capture.text();
  EXPECT_TRUE(capture.contains("render", "no_such_sprite")) << capture.text();
}

TEST_F(UiFixture, ALabelIsDrawnInItsRectangleAtItsCanvasScaledSize) {
  ASSERT_NE(font, nullptr);
  Object& label = scene.world.createObject("Label", &canvasObject);
  UiRect& rect = label.addComponent<UiRect>();
  rect.setAnchors(Vec2(0.0f), Vec2(0.0f));
  rect.setPivot(Vec2(0.0f));
  rect.setPosition({100, 50});
  rect.setSize({400, 60});
  Text& text = label.addComponent<Text>();
  text.setText("BATTERY");
  text.setFontSize(40);
  for (const float scale : {1.0f, 2.0f}) {
    // Doubling the screen doubles the canvas scale, so the label's box from (100, 50) to (500,
    // 110) becomes (200, 100) to (1000, 220).
    ui.build(scene.world, Vec2(1280, 720) * scale);
    // All letters come from the glyph texture, so the whole label fits in one batch.
    ASSERT_EQ(ui.mesh().batches().size(), 1u);
    EXPECT_EQ(ui.mesh().batches().front().texture, UiTexture::Glyphs);
    // Seven letters of two triangles each.
    EXPECT_EQ(ui.mesh().triangleCount(), 14u) << "two triangles a letter";
    const UiBox ink = boundsOf(ui.mesh());
    EXPECT_TRUE(ink.min.x >= 100 * scale && ink.max.x <= 500 * scale && ink.min.y >= 50 * scale &&
                ink.max.y <= 110 * scale);
    // Letters are about as tall as the size asked for (capitals a little less).
    EXPECT_GT(ink.size().y, 40.0f * scale * 0.6f);
    EXPECT_LT(ink.size().y, 40.0f * scale * 1.1f);
  }
  // Without a font the label is left out and the build still completes; this list is given no log
  // either.
  UiDrawList noFont{sprites, glyphs, nullptr};
  noFont.build(scene.world, {1280, 720});
  EXPECT_TRUE(noFont.mesh().empty());
}

TEST(SpriteAtlas, ShapesAreSolidWhereTheyShouldBeAndHollowWhereFramed) {
  const SpriteAtlas atlas;
  struct Case {
    const char* name;
    float centre;  // expected coverage at the sprite's middle, 0 or 1
  };
  const Case cases[] = {{"white", 1}, {"panel", 1},      {"button", 1},      {"circle", 1},
                        {"ring", 0},  {"battery", 1},    {"battery_frame", 0}, {"gauge", 1},
                        {"gauge_frame", 0}, {"arrow_left", 1}, {"knob", 1}, {"joystick", 0}, {"button_play", 0}};
  for (const Case& c : cases) {
    const Sprite* sprite = atlas.find(c.name);
    ASSERT_NE(sprite, nullptr) << c.name;
    // Texture coordinates run from 0 to 1 over the whole atlas, so multiplying by its size gives
    // the pixel to read.
    const Vec2 middle = (sprite->uvMin + sprite->uvMax) * 0.5f * Vec2(atlas.width(), atlas.height());
    const std::uint8_t alpha = atlas.alphaAt(static_cast<int>(middle.x), static_cast<int>(middle.y));
    // Half coverage divides solid from hollow, so the exact alpha does not matter.
    EXPECT_EQ(alpha > 128, c.centre > 0.5f) << c.name << " alpha " << int(alpha);
  }
  // The play button is a disc around its cut-out triangle.
  const Sprite& play = *atlas.find("button_play");
  // A point 12 % in from the left and halfway down lies on the disc but outside the triangle, so
  // it has to be solid where the middle is hollow.
  const Vec2 edge = (play.uvMin + Vec2(0.12f, 0.5f) * (play.uvMax - play.uvMin)) * Vec2(atlas.width(), atlas.height());
  EXPECT_GT(atlas.alphaAt(static_cast<int>(edge.x), static_cast<int>(edge.y)), 200);
  EXPECT_EQ(atlas.find("missing"), nullptr);
}

// Drawn where the hit test puts it: a button in the corner sits inside the safe area, while the
// backdrop that ignores it reaches the screen's edges.
TEST_F(UiFixture, InsetsMoveWhatIsDrawnIntoTheSafeAreaButNotTheWholeScreenBackdrop) {
  Image& backdrop = image("Backdrop", {0, 0}, {0, 0});
  UiRect& whole = *backdrop.object().getComponent<UiRect>();
  // Anchored to opposite corners with a size of zero, the backdrop is exactly as large as the area
  // it is laid out in.
  whole.setAnchors(Vec2(0.0f), Vec2(1.0f));
  whole.setIgnoreSafeArea(true);
  Image& corner = image("Corner", {0, 0}, {128, 72});
  const UiScreen screen{Vec2(2560, 1440), ScreenInsets{160, 0, 80, 40}};
  ui.build(scene.world, screen);
  ASSERT_EQ(ui.mesh().vertices().size(), 8u);
  expectBox(boundsOf(ui.mesh(), 0, 4), UiBox{{0, 0}, {2560, 1440}}, "backdrop");
  // The expected box comes from the hit test instead of being written out, so drawing and hitting
  // cannot drift apart unnoticed.
  const auto placed = screenRectOf(corner.object(), screen);
  ASSERT_TRUE(placed.has_value());
  expectBox(boundsOf(ui.mesh(), 4, 4), *placed, "corner");
  // The left inset of 160 moves the corner in, and the top inset of 0 leaves it at the screen's
  // upper edge.
  EXPECT_NEAR(placed->min.x, 160.0f, 0.01f);
  EXPECT_NEAR(placed->min.y, 0.0f, 0.01f);
}

}  // namespace
}  // namespace engine
