/*
 * Turns a setting's key into what the screen shows and what a press does, by way of one table,
 * kSettings, whose rows give the kind and range of each key. Button presses go through change and
 * slider drags through Slide; both hand numbers to setNumber, which snaps, clamps and stores them.
 * Refresh then walks the objects under the screen and fills labels, bars and switch pictures from
 * valueText, valueFraction and switchedOn. Values live in the settings store, apart from music and
 * effects, which SoundManager holds, so a change must be written before Refresh reads it back.
 */
#include "game/frontend/SettingsScreenHandler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/devices/DeviceSettings.h"
#include "engine/platform/HapticSettings.h"
#include "engine/render/VideoSettings.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/StringLibrary.h"
#include "engine/ui/Strings.h"
#include "engine/ui/TextSettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ComfortSettings.h"
#include "game/core/SceneFlow.h"
#include "game/frontend/SettingSwitch.h"
#include "game/frontend/SettingValueBar.h"
#include "game/frontend/SettingValueLabel.h"
#include "game/services/SoundManager.h"
#include "game/services/VolumeSettings.h"

namespace game {

namespace {

namespace keys = engine::settings;

// Picks the branch in valueText and change. Both switches have a default, so a new kind without
// cases of its own compiles, shows no text and ignores presses.
enum class Kind { Number, Volume, Switch, SprintMode, FrameCap, Quality, Music, Effects, Language, TextSize };

// One line of the screen. Numbers move by step within min..max and show decimals places; a
// switch is on while missing when its fallback is not 0.
struct SettingRow {
  std::string_view key;
  Kind kind;
  float fallback = 0.0f;
  float min = 0.0f;
  float max = 1.0f;
  float step = 1.0f;
  // Used for Number rows only; a Volume is printed without decimals and with a percent sign.
  int decimals = 0;
};

// Matches the one decimal the sensitivity rows show, so a step inside the range is visible in the
// label.
constexpr float kSensitivityStep = 0.1f;

// A tenth of the range is a big jump on a phone's speaker; twenty steps still cross it quickly.
constexpr float kVolumeStep = 5.0f;

// The size is written out by hand: too small does not compile, too large leaves trailing rows with
// an empty key. Rows that give only a key and a kind keep the default numbers, which matter just
// for switches, where fallback 0 means off while nothing is stored.
constexpr std::array<SettingRow, 26> kSettings{{
    {"music", Kind::Music},
    {"effects", Kind::Effects},
    {volume::kMusicKey, Kind::Volume, volume::kDefaultPercent, 0.0f, volume::kMaxPercent, kVolumeStep, 0},
    {volume::kEffectsKey, Kind::Volume, volume::kDefaultPercent, 0.0f, volume::kMaxPercent, kVolumeStep, 0},
    {volume::kAmbienceKey, Kind::Volume, volume::kDefaultPercent, 0.0f, volume::kMaxPercent, kVolumeStep, 0},
    {keys::kMouseSensitivity, Kind::Number, keys::kDefaultSensitivity, keys::kMinSensitivity, keys::kMaxSensitivity,
     kSensitivityStep, 1},
    {keys::kMouseInvertY, Kind::Switch},
    {keys::kTouchSensitivity, Kind::Number, keys::kDefaultSensitivity, keys::kMinSensitivity, keys::kMaxSensitivity,
     kSensitivityStep, 1},
    {keys::kTouchInvertY, Kind::Switch},
    {keys::kGamepadSensitivity, Kind::Number, keys::kDefaultSensitivity, keys::kMinSensitivity,
     keys::kMaxSensitivity, kSensitivityStep, 1},
    {keys::kGamepadInvertY, Kind::Switch},
    {keys::kVideoFieldOfView, Kind::Number, engine::video::kDefaultFieldOfView, 50.0f, 100.0f, 5.0f, 0},
    {keys::kVideoBrightness, Kind::Number, engine::video::kDefaultBrightness, 0.5f, 2.0f, 0.1f, 1},
    {keys::kVideoFrameCap, Kind::FrameCap},
    {keys::kVideoQuality, Kind::Quality},
    {keys::kTouchScale, Kind::Number, keys::kDefaultTouchScale, 0.5f, 2.0f, 0.1f, 1},
    {keys::kTouchOpacity, Kind::Number, keys::kDefaultTouchOpacity, 0.1f, 1.0f, 0.1f, 1},
    {keys::kTouchSwap, Kind::Switch},
    {keys::kTouchFixedJoystick, Kind::Switch},
    {keys::kTouchAutoSprint, Kind::Switch},
    {keys::kSprintToggle, Kind::SprintMode},
    {kCaptionsKey, Kind::Switch},
    {kReducedFlashesKey, Kind::Switch},
    {engine::haptics::kEnabledKey, Kind::Switch, 1.0f},
    {engine::textsettings::kLanguageKey, Kind::Language},
    {engine::textsettings::kTextSizeKey, Kind::TextSize},
}};

// The frame caps in the order the buttons cycle through them.
constexpr std::array<int, 3> kFrameCaps{30, 60, 0};

// The pointer leads into the constant table, so it stays valid; an unknown key gives null, which
// callers must test.
const SettingRow* findRow(std::string_view key) {
  for (const SettingRow& row : kSettings) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

std::string number(float value, int decimals) {
  // Rounding to the row's decimals hides float noise: a stored 0.7f prints as "0.7". snprintf cuts
  // the text at the buffer's size instead of overrunning it.
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  return text;
}


// A language as its own table names it ("Español"), or its code when the table cannot be read.
std::string languageName(const std::string& code) {
  std::string error;
  // Runs for each language label on each Refresh, so load is called again after a change to any
  // setting. The error text is dropped, as the code serves as the name.
  const auto table = engine::StringLibrary::load(code, error);
  return table && !table->languageName().empty() ? table->languageName() : code;
}

template <class Marker>
void forEachMarked(engine::Object& object, const std::function<void(Marker&)>& visit) {
  // Depth first, an object's own markers before its children's. Nothing here tests whether an
  // object is active.
  for (Marker* marker : object.getComponents<Marker>()) visit(*marker);
  for (engine::Object* child : object.children()) forEachMarked(*child, visit);
}

}  // namespace

std::optional<std::string> SettingsScreenHandler::valueText(std::string_view key) {
  const SettingRow* row = findRow(key);
  if (row == nullptr) return std::nullopt;
  engine::Strings& strings = world().system<engine::Strings>();
  const auto shown = [&strings](const std::string& id) { return strings.text(id); };
  // Handled ahead of the store check because music and effects can be shown without a store.
  // SprintMode is left out, although switchedOn knows it, since it reads as toggle or hold instead
  // of on or off.
  if (row->kind == Kind::Music || row->kind == Kind::Effects || row->kind == Kind::Switch) {
    const auto on = switchedOn(key);
    if (!on) return std::nullopt;
    return shown(*on ? "valueOn" : "valueOff");
  }
  if (!world().hasStore()) return std::nullopt;
  const engine::SettingsStore& store = world().store();
  switch (row->kind) {
    case Kind::Number:
      return number(engine::readSettingNumber(store, row->key, row->fallback, row->min, row->max), row->decimals);
    case Kind::Volume:
      return number(engine::readSettingNumber(store, row->key, row->fallback, row->min, row->max), 0) + " %";
    case Kind::SprintMode: return shown(engine::readSettingSwitch(store, row->key) ? "valueToggle" : "valueHold");
    case Kind::FrameCap: {
      const int cap = engine::videoFrameCap(store);
      return cap == 0 ? shown("valueUncapped") : std::to_string(cap) + " " + shown("valueFps");
    }
    case Kind::Quality: {
      // Indexed by the preset's number, so the order must match the 0 to 2 that change stores.
      constexpr std::array<const char*, 3> kNames{"valueLow", "valueMedium", "valueHigh"};
      return shown(kNames[static_cast<std::size_t>(engine::videoQuality(store))]);
    }
    case Kind::Language: return languageName(strings.language());
    case Kind::TextSize: {
      // Sized by kTextSizeSteps: should the steps grow, the new entry stays null until a name is
      // added here, and shown cannot build a string from null.
      constexpr std::array<const char*, engine::textsettings::kTextSizeSteps> kNames{"textSizeNormal", "textSizeLarge",
                                                                                     "textSizeLargest"};
      return shown(kNames[static_cast<std::size_t>(engine::uiTextSize(store))]);
    }
    default: return std::nullopt;
  }
}

std::optional<float> SettingsScreenHandler::valueFraction(std::string_view key) {
  const SettingRow* row = findRow(key);
  if (row == nullptr || (row->kind != Kind::Number && row->kind != Kind::Volume) || !world().hasStore()) {
    return std::nullopt;
  }
  const float value = engine::readSettingNumber(world().store(), row->key, row->fallback, row->min, row->max);
  // A field of view of 75 in 50 to 100 gives 25 / 50 = 0.5. Each numeric row needs max above min,
  // or this divides by zero.
  return (value - row->min) / (row->max - row->min);
}

std::optional<bool> SettingsScreenHandler::switchedOn(std::string_view key) {
  const SettingRow* row = findRow(key);
  if (row == nullptr) return std::nullopt;
  if (row->kind == Kind::Music || row->kind == Kind::Effects) {
    const SoundManager* sound = Singleton<SoundManager>::Instance(world());
    // With no sound service the switch shows as on, and a press in change alters nothing.
    if (sound == nullptr) return true;
    return row->kind == Kind::Music ? sound->MusicEnabled() : sound->EffectsEnabled();
  }
  if ((row->kind != Kind::Switch && row->kind != Kind::SprintMode) || !world().hasStore()) return std::nullopt;
  // The row's fallback decides while nothing is stored: vibration, with 1, starts on and the other
  // switches start off.
  return engine::readSettingSwitch(world().store(), row->key, row->fallback != 0.0f);
}

// The one path for Increase, Decrease and Toggle. Direction is +1 or -1 and matters only to
// numbers, cycles and presets; on/off kinds flip either way.
void SettingsScreenHandler::change(std::string_view key, int direction) {
  const SettingRow* row = findRow(key);
  if (row == nullptr) return;
  if (row->kind == Kind::Music || row->kind == Kind::Effects) {
    if (SoundManager* sound = Singleton<SoundManager>::Instance(world())) {
      if (row->kind == Kind::Music) {
        sound->MusicEnabled(!sound->MusicEnabled());
      } else {
        sound->EffectsEnabled(!sound->EffectsEnabled());
      }
    }
    Refresh();
    return;
  }
  if (!world().hasStore()) return;
  engine::SettingsStore& store = world().store();
  switch (row->kind) {
    case Kind::Number:
    case Kind::Volume: {
      const float current = engine::readSettingNumber(store, row->key, row->fallback, row->min, row->max);
      setNumber(key, current + static_cast<float>(direction) * row->step);
      // setNumber has already refreshed the screen, so this skips the Refresh at the end.
      return;
    }
    case Kind::Switch:
    case Kind::SprintMode:
      // Reads with the same fallback as switchedOn, so the first press flips what is showing: with
      // nothing stored, vibration counts as on and 0 is written.
      store.setInt(row->key, engine::readSettingSwitch(store, row->key, row->fallback != 0.0f) ? 0 : 1);
      break;
    case Kind::FrameCap: {
      const int cap = engine::videoFrameCap(store);
      const auto found = std::find(kFrameCaps.begin(), kFrameCaps.end(), cap);
      // A stored cap outside the list counts as 60, so the next press leads to 30 or uncapped.
      const auto at = found == kFrameCaps.end() ? 1 : static_cast<int>(found - kFrameCaps.begin());
      const int count = static_cast<int>(kFrameCaps.size());
      // Adding count before the second remainder keeps the index from going negative: one step
      // back from 30 is (-1 % 3 + 3) % 3 = 2, which is uncapped.
      store.setInt(row->key, kFrameCaps[static_cast<std::size_t>(((at + direction) % count + count) % count)]);
      break;
    }
    case Kind::Quality: {
      const int preset = static_cast<int>(engine::videoQuality(store)) + direction;
      // Presets stop at the ends instead of wrapping: one up from 2 gives 3, clamped back to 2.
      store.setInt(row->key, std::clamp(preset, 0, 2));
      break;
    }
    case Kind::Language: {
      // Cycles through the languages offered, from the one showing.
      const std::vector<std::string> codes = engine::StringLibrary::languages();
      const auto found = std::find(codes.begin(), codes.end(), world().system<engine::Strings>().language());
      // A language that is not among those offered counts as the first, so an increase goes to the
      // second.
      const int at = found == codes.end() ? 0 : static_cast<int>(found - codes.begin());
      const int count = static_cast<int>(codes.size());
      store.setString(row->key, codes[static_cast<std::size_t>(((at + direction) % count + count) % count)]);
      break;
    }
    case Kind::TextSize:
      store.setInt(row->key, std::clamp(engine::uiTextSize(store) + direction, 0,
                                        engine::textsettings::kTextSizeSteps - 1));
      break;
    default: break;
  }
  Refresh();
}

// Shared by presses and slider drags. The grid starts at 0, not at the row's min: an increase from
// a stored 72 with step 5 asks for 77, 77 / 5 rounds to 15, and 75 is stored.
void SettingsScreenHandler::setNumber(std::string_view key, float value) {
  const SettingRow* row = findRow(key);
  if (row == nullptr || (row->kind != Kind::Number && row->kind != Kind::Volume) || !world().hasStore()) return;
  // Whole steps, so a run of presses never drifts off the grid by rounding.
  const float stepped = std::round(value / row->step) * row->step;
  // Clamping comes after rounding, so the result stays in range even if a bound lies off the grid.
  world().store().setFloat(row->key, std::clamp(stepped, row->min, row->max));
  // The call gets only the world and not the new number, so the store has to be written first.
  if (row->kind == Kind::Volume) applyVolumeSettings(world());
  Refresh();
}

void SettingsScreenHandler::Slide(std::string key) {
  const SettingRow* row = findRow(key);
  if (row == nullptr) return;
  // The slider is the track the key's bar lies in.
  engine::Slider* slider = nullptr;
  // Takes the first bar with this key that has a Slider on its own object or an ancestor; a
  // matching bar without one leaves the search open for the next.
  forEachMarked<SettingValueBar>(object(), [&](SettingValueBar& bar) {
    if (bar.key != key || slider != nullptr) return;
    for (engine::Object* at = &bar.object(); at != nullptr && slider == nullptr; at = at->parent()) {
      slider = at->getComponent<engine::Slider>();
    }
  });
  if (slider == nullptr) return;
  // The slider's value is used as a fraction of the range: 0.53 on 50 to 100 gives 76.5, which
  // setNumber snaps to 75. Keys that are not numeric are turned away there.
  setNumber(key, row->min + slider->value() * (row->max - row->min));
}

void SettingsScreenHandler::Increase(std::string key) { change(key, +1); }
void SettingsScreenHandler::Decrease(std::string key) { change(key, -1); }
// Toggle is an increase, so on a cycling setting it moves to the next choice.
void SettingsScreenHandler::Toggle(std::string key) { change(key, +1); }

// Safe to repeat, since it only reads settings and writes visuals. A marker whose object lacks the
// Text or Image is skipped, and one with an unknown key keeps what it was authored with.
void SettingsScreenHandler::Refresh() {
  forEachMarked<SettingValueLabel>(object(), [this](SettingValueLabel& label) {
    auto* text = label.object().getComponent<engine::Text>();
    if (text == nullptr) return;
    if (auto value = valueText(label.key)) text->setText(*value);
  });
  forEachMarked<SettingValueBar>(object(), [this](SettingValueBar& bar) {
    auto* image = bar.object().getComponent<engine::Image>();
    if (image == nullptr) return;
    if (auto fraction = valueFraction(bar.key)) image->setFillAmount(*fraction);
  });
  forEachMarked<SettingSwitch>(object(), [this](SettingSwitch& picture) {
    auto* image = picture.object().getComponent<engine::Image>();
    if (image == nullptr) return;
    if (auto on = switchedOn(picture.key)) image->setSprite(*on ? picture.onSprite : picture.offSprite);
  });
  if (CalibrationSymbol && world().hasStore()) {
    // With symbolGrey at 0.05, brightness 2 draws the symbol at 0.1 and brightness 0.5 at 0.025.
    const float grey = std::clamp(symbolGrey * engine::videoBrightness(world().store()), 0.0f, 1.0f);
    CalibrationSymbol->setColor(engine::Color{grey, grey, grey, 1.0f});
  }
}

// Pages are matched by object name and tabs by index, so both lists must keep the same order. A
// name that matches no page leaves none shown; a missing tab is passed over.
void SettingsScreenHandler::ShowPage(std::string page) {
  for (std::size_t i = 0; i < Pages.size(); ++i) {
    const bool shown = Pages[i] && Pages[i]->name() == page;
    flow::setShown(Pages[i], shown);
    if (i < Tabs.size() && Tabs[i]) Tabs[i]->setColor(shown ? selectedTabColor : tabColor);
  }
  Refresh();
}

void SettingsScreenHandler::Open() {
  object().setActive(true);
  // Close hides no page, so the page chosen last is still marked active and the screen reopens on
  // it.
  const bool anyShown = std::any_of(Pages.begin(), Pages.end(), [](const auto& page) { return page && page->activeSelf(); });
  if (!anyShown && !Pages.empty() && Pages.front()) {
    ShowPage(Pages.front()->name());
    return;
  }
  Refresh();
}

// There is nothing to confirm or undo here, because each change was stored as it was made.
void SettingsScreenHandler::Close() {
  object().setActive(false);
  flow::setShown(ReturnTo, true);
  // Leaving the screen is the moment to make the choices survive a power cut.
  if (world().hasStore()) world().store().flush();
}

// Scene files and buttons refer to these strings, so renaming one breaks the scenes that use it,
// even if the C++ member keeps its name.
void SettingsScreenHandler::describe(engine::TypeBuilder<SettingsScreenHandler>& type) {
  type.field("ReturnTo", &SettingsScreenHandler::ReturnTo)
      .field("CalibrationSymbol", &SettingsScreenHandler::CalibrationSymbol)
      .field("symbolGrey", &SettingsScreenHandler::symbolGrey)
      .field("Pages", &SettingsScreenHandler::Pages)
      .field("Tabs", &SettingsScreenHandler::Tabs)
      .field("tabColor", &SettingsScreenHandler::tabColor)
      .field("selectedTabColor", &SettingsScreenHandler::selectedTabColor)
      .method("Open", &SettingsScreenHandler::Open)
      .method("Close", &SettingsScreenHandler::Close)
      .method("Increase", &SettingsScreenHandler::Increase)
      .method("Decrease", &SettingsScreenHandler::Decrease)
      .method("Toggle", &SettingsScreenHandler::Toggle)
      .method("Slide", &SettingsScreenHandler::Slide)
      .method("ShowPage", &SettingsScreenHandler::ShowPage)
      .method("Refresh", &SettingsScreenHandler::Refresh);
}

}  // namespace game
