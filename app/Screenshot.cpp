/*
 * Picks a free, time-stamped file name and writes pixels as a PNG through stb_image_write. The
 * library's implementation is compiled here, so no other source file of the program may define
 * STB_IMAGE_WRITE_IMPLEMENTATION.
 */
#include "app/Screenshot.h"

#include <ctime>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace app {

bool savePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba) {
  // The sizes are widened before multiplying, so a large image cannot overflow int.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return false;
  }
  std::error_code error;
  // A failure to make the folder is not examined here; it shows as a failed write below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

std::filesystem::path nextScreenshotPath(const std::filesystem::path& dataFolder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::filesystem::path folder = dataFolder / "screenshots";
  std::filesystem::path candidate = folder / (std::string("dimlight-") + stamp + ".png");
  std::error_code error;
  // A second picture within the same second gets "-2", a third "-3".
  for (int counter = 2; std::filesystem::exists(candidate, error); ++counter) {
    candidate = folder / (std::string("dimlight-") + stamp + "-" + std::to_string(counter) + ".png");
  }
  return candidate;
}

}  // namespace app
