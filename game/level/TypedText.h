#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// The typewriter texts (the objective panel, the kid's dialogue) are typed one 16-bit unit
// at a time, so a character outside the basic plane takes two steps. Labels hold UTF-8,
// which has no spelling for half a surrogate pair, so the first step of a pair shows
// nothing new and the second shows the whole character: a label always holds whole
// characters, whatever step the typing is at.

// The text as 16-bit units. Bytes that are not UTF-8 (a surrogate spelled in UTF-8 among
// them) read as U+FFFD.
[[nodiscard]] std::u16string toUtf16Units(std::string_view text);
// What the typing step of the unit at index adds to the label, in UTF-8: the unit's
// character; "" for the first half of a surrogate pair and the pair's character for its
// second half; U+FFFD for a half without its partner.
[[nodiscard]] std::string typedStep(std::u16string_view line, std::size_t index);

}  // namespace game
