/*
 * Picks the text to show for a key in the language the player has stored. Each lookup first has
 * follow compare the stored code with the one in use and swap tables when it differs; text then
 * tries that table, the English one, and last the key itself. Both steps note what they have
 * logged in warned_.
 */
#include "engine/ui/Strings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/StringLibrary.h"
#include "engine/ui/TextSettings.h"

namespace engine {

Strings::Strings(World& world) : world_(world) {
  std::string error;
  english_ = StringLibrary::load(StringLibrary::kEnglish, error);
  if (!english_) world_.log().warning("ui", "no English string table: " + error + "; texts show their ids");
  table_ = english_;
  language_ = StringLibrary::kEnglish;
}

// After "xx" fails, language_ is "en" and refused_ is "xx", so the next "xx" returns at once.
// Going back to "en" then also returns early and leaves refused_ set; a successful switch clears
// it.
void Strings::follow(const std::string& code) {
  if (code == language_ || code == refused_) return;
  std::string error;
  auto table = code == StringLibrary::kEnglish ? english_ : StringLibrary::load(code, error);
  if (!table) {
    // Remembered, so a stored code with no table is tried once, not on every lookup.
    refused_ = code;
    if (warned_.insert("language:" + code).second) {
      world_.log().warning("ui", "no string table for \"" + code + "\": " + error + "; English shows");
    }
    table_ = english_;
    language_ = StringLibrary::kEnglish;
    return;
  }
  table_ = std::move(table);
  language_ = code;
  refused_.clear();
}

const std::string& Strings::language() {
  follow(world_.hasStore() ? uiLanguage(world_.store()) : std::string(StringLibrary::kEnglish));
  return language_;
}

const std::string& Strings::text(const std::string& key) {
  // Called for its effect: it brings table_ and language_ up to date before the search.
  static_cast<void>(language());
  if (table_) {
    if (const std::string* found = table_->find(key)) return *found;
  }
  // With English in use both pointers share one table, so a second search would find nothing new.
  if (english_ && table_ != english_) {
    if (const std::string* found = english_->find(key)) {
      if (warned_.insert(language_ + ":" + key).second) {
        world_.log().warning("ui", "the \"" + language_ + "\" table has no \"" + key + "\"; the English text shows");
      }
      return *found;
    }
  }
  return key;
}

}  // namespace engine
