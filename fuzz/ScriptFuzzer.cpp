// A script file as --script reads it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  (void)app::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script", error);
  return 0;
}
