#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {
class SettingsStore;
}

namespace game {

// Captions of the sounds that carry the game: 1 on, 0 off (the default).
inline constexpr std::string_view kCaptionsKey = "captions.enabled";

// The settings screen, reached from the main menu's settings panel and from the pause menu:
// music and effects with their volumes and the ambience volume, look sensitivity and invert
// for mouse, touch and gamepad, field of view, brightness with a calibration picture, the
// frame cap, the touch controls' size, opacity and sides, and captions. Its buttons pass the
// setting's key:
//   Increase("video.fieldOfView"), Decrease("touch.opacity"), Toggle("look.mouse.invertY")
// and a number's slider (an engine Slider over its SettingValueBar) calls Slide("sound.musicVolume")
// as it is dragged: the number goes to that place in its range, on the grid of its steps.
// Numbers move by a fixed step within the range the device layer and the renderer clamp
// to; switches flip; the frame cap cycles 30, 60, uncapped; volumes move in steps of 10 %
// and reach the mixer at once. "music" and "effects" are the sound service's switches (not
// stored), which silence their player whatever its volume. Every SettingValueLabel under
// the screen shows its key's value, every SettingValueBar its place in the range and every
// SettingSwitch whether it is on; the
// calibration symbol is drawn as the brightness would show it ("adjust until the symbol is
// barely visible").
//
// The screen is a row of tabs over pages: ShowPage("Sound") shows the page object of that
// name and hides the others, and gives its tab selectedTabColor (the others tabColor). The
// first page shows when the screen opens with none shown.
//
// Scene file ("SettingsScreenHandler"): ReturnTo (shown again on Close, or null),
// CalibrationSymbol (Image), symbolGrey (0.05: the symbol's grey at brightness 1), Pages
// (objects), Tabs (Images, one per page in the same order), tabColor, selectedTabColor.
class SettingsScreenHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> ReturnTo;
  engine::Ref<engine::Image> CalibrationSymbol;
  float symbolGrey = 0.05f;
  std::vector<engine::Ref<engine::Object>> Pages;
  std::vector<engine::Ref<engine::Image>> Tabs;
  engine::Color tabColor{0.16f, 0.17f, 0.24f, 1.0f};
  engine::Color selectedTabColor{0.55f, 0.12f, 0.1f, 1.0f};

  void Open();
  void Close();
  void Increase(std::string key);
  void Decrease(std::string key);
  void Toggle(std::string key);
  void Slide(std::string key);
  void ShowPage(std::string page);
  // Writes every value label and the calibration symbol.
  void Refresh();

  // What the screen shows for a key ("1.2", "On", "Uncapped"), or nothing for an unknown key.
  [[nodiscard]] std::optional<std::string> valueText(std::string_view key);
  // Where a number stands in its range, 0..1, or nothing for a key that is not a number.
  [[nodiscard]] std::optional<float> valueFraction(std::string_view key);
  // Whether an on/off setting is on (the sprint mode is on when a press toggles it), or nothing
  // for a key that is no switch.
  [[nodiscard]] std::optional<bool> switchedOn(std::string_view key);

  static void describe(engine::TypeBuilder<SettingsScreenHandler>& type);

 protected:
  void onEnable() override { Refresh(); }

 private:
  void change(std::string_view key, int direction);
  void setNumber(std::string_view key, float value);
};

}  // namespace game
