#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's sounds by name: "door" is the file door.wav of the sounds folder
// (assets/sounds). Each is read once, through the asset reader so that packaged assets work
// too, and shared afterwards. Safe to use from the scene loader's thread.
//
// The app sets the folder from its asset root. Until then it is the sounds folder of the asset
// root found the way the app finds it (findAssetRoot with nothing asked for).
class ClipLibrary {
 public:
  // An empty path goes back to looking for the folder.
  static void setFolder(std::filesystem::path folder);
  // The folder in use: the one set, else the one found, else "" (none found; on Android the
  // folder found is the package's "sounds").
  [[nodiscard]] static std::filesystem::path folder();

  // The named clip; on failure nothing, with error saying why (no such file, not a WAV file
  // SDL can read, a WAV cut short, a name that is not a plain file name).
  [[nodiscard]] static AudioClipPtr load(std::string_view name, std::string& error);
  // Makes a clip of that name from a WAV file's bytes (any format SDL reads: 8/16/32-bit,
  // float, mono or stereo, ADPCM), keeping its rate and channels (more than two are mixed
  // down). A file whose sound data is shorter than its header says is refused, not played cut.
  [[nodiscard]] static AudioClipPtr decodeWav(const std::string& bytes, const std::string& file, std::string name,
                                              std::string& error);

  // Drops every clip read so far (clips in use stay alive with their users).
  static void forget();
};

}  // namespace engine
