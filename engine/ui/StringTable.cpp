/*
 * Turns the text of one language file into a lookup table. parse gives either a complete table or
 * nothing: a single value that is not a string refuses the whole file. find then searches the
 * finished table without changing it.
 */
#include "engine/ui/StringTable.h"

#include <nlohmann/json.hpp>

namespace engine {

std::optional<StringTable> StringTable::parse(std::string_view json, const std::string& file, std::string& error) {
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = file + ": is not a JSON object";
    return std::nullopt;
  }
  StringTable table;
  // The name is optional: when it is missing or not a string, languageName_ stays empty and the
  // file still loads.
  if (const auto name = document.find("language"); name != document.end() && name->is_string()) {
    table.languageName_ = name->get<std::string>();
  }
  const auto strings = document.find("strings");
  if (strings == document.end() || !strings->is_object()) {
    error = file + ": has no \"strings\" object";
    return std::nullopt;
  }
  for (const auto& [id, value] : strings->items()) {
    if (!value.is_string()) {
      error = file + ": the text of \"" + id + "\" is not a string";
      return std::nullopt;
    }
    table.entries_.emplace(id, value.get<std::string>());
  }
  return table;
}

// The map's std::less<> comparator lets a string_view be searched for without building a string.
const std::string* StringTable::find(std::string_view id) const {
  const auto found = entries_.find(id);
  return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace engine
