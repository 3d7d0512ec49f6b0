/*
 * Edits the player's name while its panel is enabled. Enabling loads the menu's name as a
 * selection and asks for text input; each frame then feeds typed text, erase and submit into the
 * same operations the on-screen keys use. Confirm passes the entry to the menu, and disabling ends
 * the text input.
 */
#include "game/frontend/NameEntry.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SceneFlow.h"
#include "game/frontend/PlayerName.h"

namespace game {

void NameEntry::onEnable() {
  entry_ = Menu && Menu->NameText ? cleanPlayerName(Menu->NameText->text()) : std::string();
  // An empty name has nothing to select, so the caret shows at once.
  selected_ = !entry_.empty();
  world().input().setTextEntryWanted(true);
  // A label still in the selected colour from the last opening is not sampled, or the typed colour
  // would be lost.
  if (EntryText && EntryText->color() != kSelectedColor) typedColor_ = EntryText->color();
  show();
  reportBox();
}

void NameEntry::onDisable() { world().input().setTextEntryWanted(false); }

void NameEntry::update() {
  reportBox();
  const engine::Input& input = world().input();
  if (!input.typedText().empty()) TypeText(input.typedText());
  if (input.wentDown(engine::buttons::kErase)) Backspace();
  if (input.wentDown(engine::buttons::kSubmit)) Confirm();
}

// Clears the flag along with the text, so only the first edit replaces the old name.
void NameEntry::replaceSelection() {
  if (!selected_) return;
  selected_ = false;
  entry_.clear();
}

void NameEntry::TypeText(std::string text) {
  if (text.empty()) return;
  replaceSelection();
  for (const char c : text) {
    if (entry_.size() >= kMaxPlayerNameLength) break;
    // Bytes outside ASCII fail one of the two tests whether char is signed or not.
    if (c < 0x20 || c > 0x7e) continue;
    // No name starts with a space.
    if (c == ' ' && entry_.empty()) continue;
    entry_.push_back(c);
  }
  show();
}

void NameEntry::Backspace() {
  if (selected_) {
    replaceSelection();
  } else if (!entry_.empty()) {
    entry_.pop_back();
  }
  show();
}

void NameEntry::Confirm() {
  // The menu cleans the entry, so trailing spaces allowed while typing are dropped there.
  if (Menu) Menu->UpdatePlayerName(entry_);
  close();
}

void NameEntry::Cancel() { close(); }

void NameEntry::show() {
  if (!EntryText) return;
  if (selected_) {
    EntryText->setText(entry_);
    EntryText->setColor(kSelectedColor);
    return;
  }
  // The caret shows where the next letter goes, and that the box is waiting for one.
  EntryText->setText(entry_ + "_");
  EntryText->setColor(typedColor_);
}

void NameEntry::reportBox() {
  // Stays null with neither a box nor a label, and the empty area is then reported to the input.
  const engine::Object* box = EntryBox ? EntryBox.get() : (EntryText ? &EntryText->object() : nullptr);
  std::optional<engine::Input::ScreenArea> area;
  if (box != nullptr) {
    if (const auto rect = engine::screenRectOf(*box, world().system<engine::UiSystem>().screen())) {
      area = engine::Input::ScreenArea{rect->min, rect->max};
    }
  }
  world().input().setTextEntryArea(area);
}

void NameEntry::close() {
  flow::setShown(Panel, false);
  flow::setShown(Logo, true);
}

void NameEntry::describe(engine::TypeBuilder<NameEntry>& type) {
  type.field("EntryText", &NameEntry::EntryText)
      .field("EntryBox", &NameEntry::EntryBox)
      .field("Menu", &NameEntry::Menu)
      .field("Panel", &NameEntry::Panel)
      .field("Logo", &NameEntry::Logo)
      .method("TypeText", &NameEntry::TypeText)
      .method("Backspace", &NameEntry::Backspace)
      .method("Confirm", &NameEntry::Confirm)
      .method("Cancel", &NameEntry::Cancel);
}

}  // namespace game
