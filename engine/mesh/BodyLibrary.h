#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/mesh/SkinnedBody.h"

namespace engine {

// The characters' body files by name: "zombie" is zombie.json of the body folder
// (assets/bodies). Each is read and checked once and shared; safe from any thread.
// Read through the asset reader. The app sets the folder from its asset root; until then it
// is the body folder of the asset root found the way the app finds it.
class BodyLibrary {
 public:
  static void setFolder(std::filesystem::path folder);
  [[nodiscard]] static std::filesystem::path folder();

  // The named file; null with error saying why (no such file, a fault in it, a name that
  // is not a plain file name).
  [[nodiscard]] static std::shared_ptr<const SkinnedBody> load(std::string_view name, std::string& error);
  static void forget();
};

}  // namespace engine
