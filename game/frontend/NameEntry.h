#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/frontend/MainMenuHandler.h"

namespace game {

// The change-name panel's text entry: while the panel is shown it takes what the keyboard
// types (the system's text input: a desktop keyboard, the phone's own keyboard), Backspace
// and Return; its on-screen keyboard's keys type into it too, for a gamepad or a pointer.
// Only printable characters are taken, at most 16 (PlayerName.h).
// Each time the panel is shown the entry holds the name the menu shows, selected as a text
// field selects its text: drawn in kSelectedColor without the caret, the first letter typed
// replaces it and Backspace clears it. Confirm hands the entry to the menu's
// UpdatePlayerName and closes the panel (a name left selected is kept as it was); Cancel
// only closes it.
//
// While it is open it tells the input where its box is on the screen (EntryBox, else the
// EntryText's own rectangle), every frame, since the panel grows in as it opens: a phone keeps
// its keyboard clear of it.
//
// Scene file ("NameEntry"): EntryText, EntryBox, Menu (the MainMenuHandler), Panel, Logo.
class NameEntry : public engine::Behaviour {
 public:
  static constexpr engine::Color kSelectedColor{0.95f, 0.7f, 0.15f, 1.0f};

  engine::Ref<engine::Text> EntryText;
  engine::Ref<engine::Object> EntryBox;
  engine::Ref<MainMenuHandler> Menu;
  engine::Ref<engine::Object> Panel;
  engine::Ref<engine::Object> Logo;

  // Adds typed text; what does not fit or is not printable is dropped.
  void TypeText(std::string text);
  void Backspace();
  void Confirm();
  void Cancel();

  [[nodiscard]] const std::string& entry() const { return entry_; }
  [[nodiscard]] bool selected() const { return selected_; }

  static void describe(engine::TypeBuilder<NameEntry>& type);

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void show();
  void close();
  void reportBox();

  // Drops the selected name before an edit.
  void replaceSelection();

  std::string entry_;
  bool selected_ = false;
  engine::Color typedColor_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace game
