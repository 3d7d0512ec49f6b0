#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's sounds by name: "door" is the file door.wav of the sounds folder
// (assets/sounds). Each is read once, through SDL_RWops so that packaged assets work too, and
// shared afterwards. Safe to use from the scene loader's thread.
//
// The app sets the folder from its asset root. Until then the folder is looked for the way
// the app looks for its assets: "assets/sounds" beside the program or in a folder above it
// (a build tree inside the repository), else in the working folder.
class ClipLibrary {
 public:
  // An empty path goes back to looking for the folder.
  static void setFolder(std::filesystem::path folder);
  // The folder in use: the one set, else the one found, else "" (none found).
  [[nodiscard]] static std::filesystem::path folder();

  // The named clip; on failure nothing, with error saying why (no such file, not a WAV file
  // SDL can read, a name that is not a plain file name).
  [[nodiscard]] static AudioClipPtr load(std::string_view name, std::string& error);
  // Reads a WAV file (any format SDL reads: 8/16/32-bit, float, mono or stereo, ADPCM) into
  // a clip of that name, keeping its rate and channels (more than two are mixed down).
  [[nodiscard]] static AudioClipPtr readWav(const std::filesystem::path& file, std::string name, std::string& error);

  // Drops every clip read so far (clips in use stay alive with their users).
  static void forget();
};

}  // namespace engine
