#pragma once

#include <string>

namespace engine {

// Appends the code point to out, spelled in UTF-8 (one to four bytes). The caller keeps
// to valid code points: a surrogate is spelled as its three bytes like any other.
void appendUtf8(std::string& out, char32_t point);

}  // namespace engine
