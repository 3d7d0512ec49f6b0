#pragma once

#include <string>
#include <string_view>

namespace game {

// The typewriter texts (the objective panel, the kid's dialogue) are typed one 16-bit unit
// at a time, so a character outside the basic plane takes two steps. Labels hold UTF-8,
// which has no spelling for half a surrogate pair; while a pair is half typed the label
// holds the lone half in the generalised UTF-8 that encodes surrogates like any other code
// point, and the next step joins the two halves into the proper four-byte form.

// The text as 16-bit units. Bytes that are not UTF-8 read as U+FFFD.
[[nodiscard]] std::u16string toUtf16Units(std::string_view text);
// The units as (generalised) UTF-8, a lone surrogate kept as its three-byte form.
[[nodiscard]] std::string fromUtf16Units(std::u16string_view units);
// The text with one more unit at its end: what a typing step shows.
[[nodiscard]] std::string appendUnit(std::string_view text, char16_t unit);

}  // namespace game
