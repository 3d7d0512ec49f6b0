/*
 * Cleans player names and reads the remembered one back through the same cleaning.
 */
#include "game/frontend/PlayerName.h"

#include "engine/store/SettingsStore.h"
#include "game/core/ProgressKeys.h"

namespace game {

std::string cleanPlayerName(std::string_view name) {
  std::string cleaned;
  for (const char c : name) {
    if (c >= 0x20 && c <= 0x7e) cleaned.push_back(c);
  }
  // Only spaces, or nothing at all, gives an empty name.
  const auto first = cleaned.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  cleaned = cleaned.substr(first, cleaned.find_last_not_of(' ') - first + 1);
  // The cut can expose a space: 15 letters, a space and more letters end as 15 letters.
  if (cleaned.size() > kMaxPlayerNameLength) cleaned.resize(kMaxPlayerNameLength);
  while (!cleaned.empty() && cleaned.back() == ' ') cleaned.pop_back();
  return cleaned;
}

bool storedPlayerName(const engine::SettingsStore& store, std::string& name) {
  // Here the caller's name is left untouched.
  if (store.getString(progress::kSetPlayerName, progress::kSetPlayerNameDefault) != progress::kYes) return false;
  name = cleanPlayerName(store.getString(progress::kPlayerName, progress::kPlayerNameDefault));
  return true;
}

}  // namespace game
