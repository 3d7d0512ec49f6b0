#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/System.h"
#include "engine/ui/StringTable.h"

namespace engine {

class World;

// The texts a player sees, in the player's language: text("menu.play") is "PLAY" in English
// and "JUGAR" in Spanish. The language is the store's "ui.language" (TextSettings.h), read on
// every lookup, so a change shows on the next frame. An id the language's table lacks shows
// its English text, and a key neither table has shows as it is (a text the level table writes
// in English is its own English key); each such miss is logged once.
class Strings : public System {
 public:
  explicit Strings(World& world);

  // The text of an id or English key. The reference lives as long as this system, or, for a
  // key shown as it is, as long as the key.
  [[nodiscard]] const std::string& text(const std::string& key);
  // The language in use: the stored one when its table reads, else English.
  [[nodiscard]] const std::string& language();

 private:
  void follow(const std::string& code);

  World& world_;
  std::string language_;
  std::string refused_;
  std::shared_ptr<const StringTable> table_;
  std::shared_ptr<const StringTable> english_;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
