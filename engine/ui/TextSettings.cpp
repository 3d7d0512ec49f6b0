/*
 * Reads the player's language and text size from the settings store, defaulting to English and
 * step 0.
 */
#include "engine/ui/TextSettings.h"

#include "engine/store/SettingsStore.h"
#include "engine/ui/StringLibrary.h"

namespace engine {

std::string uiLanguage(const SettingsStore& store) {
  return store.getString(textsettings::kLanguageKey, StringLibrary::kEnglish);
}

int uiTextSize(const SettingsStore& store) {
  return store.getInt(textsettings::kTextSizeKey, 0, 0, textsettings::kTextSizeSteps - 1);
}

// The index stays within 0..2 because uiTextSize passes those bounds; step 1 gives 1.15.
float uiTextScale(const SettingsStore& store) {
  return textsettings::kTextScales[static_cast<std::size_t>(uiTextSize(store))];
}

}  // namespace engine
