/*
 * Checks the UI widgets on three levels: bare components built without a world, a button inside a
 * small canvas world, and widgets loaded from scene text. The bare tests set values and read them
 * back directly or through a state dump parsed as JSON. The scene tests parse text against the
 * world's component registry, build it, then click first by object path and then with a pointer,
 * so both routes end in the same bound counter. Pointer input takes effect only when the world is
 * stepped, so each press or release is followed by a frame. Captured log lines must stay empty
 * wherever a click is tried.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "UiTestSupport.h"
#include "engine/core/SceneFile.h"
#include "engine/core/StateWriter.h"
#include "engine/input/Input.h"

namespace engine::uitest {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A single image goes through the whole table, so the order of the rows matters: a NaN row expects
// whatever the row before it left behind. After -0.2 is clamped to 0, NaN keeps 0; after 0.7, NaN
// keeps 0.7. The infinities are not treated like NaN but clamp to the nearer end.
TEST(Image, FillAmountStaysWithinZeroAndOneAndNaNKeepsThePrevious) {
  struct Case {
    float set;
    float expected;
  };
  Image image;
  image.setFillAmount(0.25f);
  const Case cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.2f, 0.0f},     {kNaN, 0.0f},
                        {0.7f, 0.7f}, {kNaN, 0.7f}, {kInfinity, 1.0f}, {-kInfinity, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("set " + std::to_string(c.set));
    image.setFillAmount(c.set);
    EXPECT_EQ(image.fillAmount(), c.expected);
  }
  // The battery gauge drained by repeated subtraction ends on exactly 0.
  image.setFillAmount(1.0f);
  // Sixty float subtractions of 1/60 need not land exactly on 0. The 61st takes any small
  // remainder below zero, where the clamp makes it exactly 0, so the exact comparison below holds.
  for (int tick = 0; tick < 61; ++tick) image.setFillAmount(image.fillAmount() - 1.0f / 60.0f);
  EXPECT_EQ(image.fillAmount(), 0.0f);
}

// After the "ready" row, each row switches off a single condition, so a failure points at the
// condition that was ignored. The button's parent is the canvas object, which is why parentActive
// is applied there.
TEST(Button, ClickInvokesOnClickOnlyWhenInteractableAndActiveAndEnabled) {
  struct Case {
    const char* what;
    bool interactable, enabled, active, parentActive;
    bool clicks;
  };
  const Case cases[] = {
      {"ready", true, true, true, true, true},
      {"not interactable", false, true, true, true, false},
      {"disabled", true, false, true, true, false},
      {"inactive object", true, true, false, true, false},
      {"inactive parent", true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world per row keeps a switched-off flag or an added listener from leaking into the
    // next row.
    UiWorld ui;
    Button& button = ui.button("Play", Vec2(0.0f), Vec2(100.0f));
    int clicks = 0;
    button.onClick().addListener([&] { ++clicks; });
    button.setInteractable(c.interactable);
    button.setEnabled(c.enabled);
    button.object().setActive(c.active);
    ui.canvasObject.setActive(c.parentActive);
    // The return value, the listener's count and clickable() must all agree. A refused click is a
    // normal outcome, so it must not write to the log either.
    EXPECT_EQ(button.click(), c.clicks);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    EXPECT_EQ(button.clickable(), c.clicks);
    EXPECT_TRUE(ui.capture.lines().empty()) << ui.capture.text();
  }
}

// The dumps are parsed before they are compared, so key order and spacing do not matter. Each
// widget is given a value or state that shows up changed or derived in its dump.
TEST(Widgets, DumpTheirVisibleState) {
  Image image;
  image.setColor(Color{1.0f, 0.5f, 0.0f, 1.0f});
  image.setSprite("battery");
  image.setFillMethod(FillMethod::Radial360);
  image.setFillAmount(0.5f);
  // Origin 6 is dumped as 2, so the setter or the dump brings it into range instead of passing it
  // through.
  image.setFillOrigin(6);
  StateWriter imageWritten;
  image.dumpState(imageWritten);
  const nlohmann::json imageState = nlohmann::json::parse(imageWritten.dump());
  EXPECT_EQ(imageState, nlohmann::json::parse(R"({"color": [1.0, 0.5, 0.0, 1.0], "sprite": "battery",
      "fillAmount": 0.5, "fillMethod": "Radial360", "fillOrigin": 2})"));

  Text text;
  text.setText(": 40");
  // A font size of 0 is raised to 1. Colour and alignment are left alone here, so the dump also
  // pins their defaults: opaque white and MiddleCenter.
  text.setFontSize(0);
  StateWriter textWritten;
  text.dumpState(textWritten);
  const nlohmann::json textState = nlohmann::json::parse(textWritten.dump());
  EXPECT_EQ(textState, nlohmann::json::parse(R"({"text": ": 40", "color": [1.0, 1.0, 1.0, 1.0], "fontSize": 1,
      "alignment": "MiddleCenter"})"));

  Button button;
  // The "Disabled" state follows from interactable alone; no world and no frame are needed for it
  // to show.
  button.setInteractable(false);
  StateWriter buttonWritten;
  button.dumpState(buttonWritten);
  const nlohmann::json buttonState = nlohmann::json::parse(buttonWritten.dump());
  EXPECT_EQ(buttonState, nlohmann::json::parse(R"({"interactable": false, "state": "Disabled"})"));
}

// The scene mixes the accepted spellings: enumerations by name ("Fit", "Horizontal") and by number
// (alignment 4), colours with three or four parts, and a fillAmount beyond 1. The button refers to
// "menu" before that object appears in the text, so references must not depend on the order of
// objects. The label's anchors run from 0 to 1 with size 0, which stretches it over the whole
// button.
constexpr const char* kMenuScene = R"({
  "objects": [
    { "id": "canvas", "name": "MenuCanvas",
      "components": [ { "type": "Canvas",
                        "fields": { "referenceSize": [1280, 720], "scaleMode": "Fit", "match": 0.25,
                                    "sortOrder": 2 } } ],
      "children": [
        { "id": "play", "name": "Play",
          "components": [
            { "type": "UiRect", "fields": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                            "position": [0, 0], "size": [200, 80] } },
            { "type": "Image", "fields": { "sprite": "button_play", "color": [1, 0, 0], "fillMethod": "Horizontal",
                                           "fillAmount": 1.5, "fillOrigin": 1, "fillClockwise": false,
                                           "raycastTarget": true } },
            { "type": "Button", "id": "playButton",
              "fields": { "interactable": true, "targetGraphic": "play", "pressedColor": [0.5, 0.5, 0.5],
                          "onClick": [ { "target": "menu", "method": "Count" } ] } } ],
          "children": [
            { "id": "label", "name": "Label",
              "components": [
                { "type": "UiRect", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } },
                { "type": "Text",
                  "fields": { "text": "PLAY", "fontSize": 40, "alignment": 4, "color": [0, 0, 0, 1] } } ] } ] },
        { "id": "menu", "name": "Menu", "components": [ { "type": "ClickCounter" } ] } ] } ] })";

TEST(UiSceneFile, LoadsWidgetsByTheirNamesAndClicksReachTheirBindings) {
  UiWorld ui;
  std::string error;
  // Parsing needs the registry because types, fields and the bound "Count" method are looked up by
  // name; ClickCounter is registered for this purpose. Nothing is created in the world until
  // build.
  const auto file = SceneFile::parse(kMenuScene, "menu.json", ui.registry, error);
  ASSERT_NE(file, nullptr) << error;
  file->build(ui.world);
  Object& play = *ui.world.findByPath("MenuCanvas/Play");
  const Image& image = *play.getComponent<Image>();
  EXPECT_EQ(image.sprite(), "button_play");
  // The file gives only three colour parts; the missing alpha becomes 1.
  EXPECT_EQ(image.color(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(image.fillMethod(), FillMethod::Horizontal);
  // The 1.5 in the file ends up clamped, just as it would be through the setter.
  EXPECT_EQ(image.fillAmount(), 1.0f);
  EXPECT_EQ(image.fillOrigin(), 1);
  EXPECT_FALSE(image.fillClockwise());
  Button& button = *play.getComponent<Button>();
  // "targetGraphic" names an object by its id, and the button resolves it to the Image on that
  // object.
  EXPECT_EQ(button.targetImage(), &image);
  EXPECT_EQ(ui.world.findByPath("MenuCanvas/Play/Label")->getComponent<Text>()->alignment(),
            TextAlignment::MiddleCenter);
  const ClickCounter& menu = *ui.world.findByPath("MenuCanvas/Menu")->getComponent<ClickCounter>();

  // The headless driver's click by path.
  EXPECT_TRUE(clickByPath(ui.world, "MenuCanvas/Play"));
  // A click by path does not climb to a parent: the label has no Button of its own, so it is
  // refused, unlike the pointer press further down. A path that leads nowhere also just returns
  // false.
  EXPECT_FALSE(clickByPath(ui.world, "MenuCanvas/Play/Label"));
  EXPECT_FALSE(clickByPath(ui.world, "MenuCanvas/Missing"));
  EXPECT_EQ(menu.clicks, 1);

  // The pointer's click: the scene's canvas is the one on top (sortOrder 2), on a screen
  // twice its reference size; the press lands on the label, which hands it to its button.
  auto* system = ui.world.findSystem<UiSystem>();
  ASSERT_NE(system, nullptr);
  system->setScreenSize(Vec2(2560.0f, 1440.0f));
  // At twice the reference size the 200 by 80 button covers 400 by 160 pixels around the centre
  // (1280, 720). A press 190 pixels to the right is 95 canvas units, inside the half-width of 100.
  // Without the scaling, 190 would miss the button.
  ui.world.input().pointerPress(Vec2(1280.0f + 190.0f, 720.0f));
  ui.world.step(kFrame);
  EXPECT_EQ(button.state(), ButtonState::Pressed);
  EXPECT_EQ(button.tint(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
  // The click is counted on release, over the same button, in the frame that follows. It is the
  // second one, after the click by path.
  ui.world.input().pointerRelease();
  ui.world.step(kFrame);
  EXPECT_EQ(menu.clicks, 2);
  EXPECT_TRUE(ui.capture.lines().empty()) << ui.capture.text();
}

// Numbers just past either end, a fraction and unknown names must all be refused with a message
// that names the field and says what would be accepted.
TEST(UiSceneFile, RefusesEnumerationValuesTheWidgetsDoNotHave) {
  struct Case {
    const char* component;
    const char* field;
    const char* value;
    const char* fragment;
  };
  const Case cases[] = {
      {"Image", "fillMethod", "\"Diagonal\"", "\"Diagonal\" is not one of"},
      {"Image", "fillMethod", "6", "outside 0..5"},
      {"Image", "fillMethod", "-1", "outside 0..5"},
      {"Image", "fillMethod", "1.5", "an integer from 0 to 5"},
      {"Text", "alignment", "9", "outside 0..8"},
      {"Canvas", "scaleMode", "\"Stretch\"", "\"MatchWidthOrHeight\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component) + "." + c.field + " = " + c.value);
    UiWorld ui;
    // The value is pasted in as raw JSON, so string values in the table carry their own quotes
    // while numbers do not.
    const std::string text =
        std::string(R"({ "objects": [ { "id": "widget", "name": "Widget", "components": [ { "type": ")") + c.component +
        R"(", "fields": { ")" + c.field + R"(": )" + c.value + " } } ] } ] }";
    std::string error;
    // One bad value refuses the whole file: parse returns null and explains itself in error.
    EXPECT_EQ(SceneFile::parse(text, "bad.json", ui.registry, error), nullptr);
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine::uitest
