#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One language's texts, read from a JSON file of the strings folder (assets/strings/es.json):
//
//   { "language": "Español",                      the language's name in itself
//     "strings": { "menu.play": "JUGAR", ... } }  every text a player sees, by id
//
// An id is a dotted name ("settings.musicVolume") or, for texts the level table writes in
// English, the English text itself. Values are UTF-8 and may hold "\n" line breaks.
class StringTable {
 public:
  // The table in the file's text; on failure nothing, with error naming the file and what is
  // wrong (not JSON, no "strings" object, a value that is not a string).
  [[nodiscard]] static std::optional<StringTable> parse(std::string_view json, const std::string& file,
                                                        std::string& error);

  // The text of an id, or null when the table has none.
  [[nodiscard]] const std::string* find(std::string_view id) const;
  [[nodiscard]] const std::string& languageName() const { return languageName_; }
  [[nodiscard]] const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }

 private:
  std::string languageName_;
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace engine
