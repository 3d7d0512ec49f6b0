#include "game/frontend/NameEntry.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/SceneFlow.h"
#include "game/frontend/PlayerName.h"

namespace game {

void NameEntry::onEnable() {
  entry_ = Menu && Menu->NameText ? cleanPlayerName(Menu->NameText->text()) : std::string();
  world().input().setTextEntryWanted(true);
  show();
}

void NameEntry::onDisable() { world().input().setTextEntryWanted(false); }

void NameEntry::update() {
  const engine::Input& input = world().input();
  if (!input.typedText().empty()) TypeText(input.typedText());
  if (input.wentDown(engine::buttons::kErase)) Backspace();
  if (input.wentDown(engine::buttons::kSubmit)) Confirm();
}

void NameEntry::TypeText(std::string text) {
  for (const char c : text) {
    if (entry_.size() >= kMaxPlayerNameLength) break;
    if (c < 0x20 || c > 0x7e) continue;
    // No name starts with a space.
    if (c == ' ' && entry_.empty()) continue;
    entry_.push_back(c);
  }
  show();
}

void NameEntry::Backspace() {
  if (!entry_.empty()) entry_.pop_back();
  show();
}

void NameEntry::Confirm() {
  if (Menu) Menu->UpdatePlayerName(entry_);
  close();
}

void NameEntry::Cancel() { close(); }

void NameEntry::show() {
  // The caret shows where the next letter goes, and that the box is waiting for one.
  if (EntryText) EntryText->setText(entry_ + "_");
}

void NameEntry::close() {
  flow::setShown(Panel, false);
  flow::setShown(Logo, true);
}

void NameEntry::describe(engine::TypeBuilder<NameEntry>& type) {
  type.field("EntryText", &NameEntry::EntryText)
      .field("Menu", &NameEntry::Menu)
      .field("Panel", &NameEntry::Panel)
      .field("Logo", &NameEntry::Logo)
      .method("TypeText", &NameEntry::TypeText)
      .method("Backspace", &NameEntry::Backspace)
      .method("Confirm", &NameEntry::Confirm)
      .method("Cancel", &NameEntry::Cancel);
}

}  // namespace game
