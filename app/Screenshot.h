#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace app {

// Writes RGBA pixels (rows from the top) as a PNG, making its folder when missing; false
// when the file cannot be written.
bool savePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba);

// "dimlight-YYYYMMDD-HHMMSS.png" in the screenshots folder of the user's data folder, with a
// counter added when that name is taken.
[[nodiscard]] std::filesystem::path nextScreenshotPath(const std::filesystem::path& dataFolder);

}  // namespace app
