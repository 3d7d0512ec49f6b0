#include "engine/audio/ClipLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

namespace engine {

namespace {

struct Library {
  std::mutex mutex;
  std::optional<std::filesystem::path> folder;  // set by the app, or found on first use
  std::map<std::string, AudioClipPtr, std::less<>> clips;
};

Library& library() {
  static Library instance;
  return instance;
}

bool isSoundFolder(const std::filesystem::path& assets) {
  std::error_code error;
  return std::filesystem::is_directory(assets / "sounds", error) &&
         std::filesystem::is_regular_file(assets / "scenes" / "scenes.json", error);
}

std::filesystem::path findFolder() {
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path folder(base);
    SDL_free(base);
    // Up to the repository from a test program deep in the build tree.
    for (int up = 0; up <= 6 && !folder.empty(); ++up) {
      if (isSoundFolder(folder / "assets")) return folder / "assets" / "sounds";
      if (folder == folder.parent_path()) break;
      folder = folder.parent_path();
      if (folder.filename().empty()) folder = folder.parent_path();
    }
  }
  if (isSoundFolder("assets")) return std::filesystem::path("assets") / "sounds";
  return {};
}

bool isPlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace

void ClipLibrary::setFolder(std::filesystem::path folder) {
  Library& lib = library();
  std::lock_guard<std::mutex> lock(lib.mutex);
  if (lib.folder != folder) lib.clips.clear();
  lib.folder = folder.empty() ? std::nullopt : std::optional<std::filesystem::path>(std::move(folder));
}

std::filesystem::path ClipLibrary::folder() {
  Library& lib = library();
  std::lock_guard<std::mutex> lock(lib.mutex);
  if (!lib.folder) lib.folder = findFolder();
  return *lib.folder;
}

AudioClipPtr ClipLibrary::load(std::string_view name, std::string& error) {
  if (!isPlainName(name)) {
    error.clear();
    error.push_back('"');
    error.append(name).append("\" is not a sound name (letters, digits, '_' and '-')");
    return nullptr;
  }
  const std::filesystem::path soundFolder = folder();
  Library& lib = library();
  {
    std::lock_guard<std::mutex> lock(lib.mutex);
    if (auto found = lib.clips.find(name); found != lib.clips.end()) return found->second;
  }
  if (soundFolder.empty()) {
    error = "no sound \"" + std::string(name) + "\": no sounds folder was set or found";
    return nullptr;
  }
  // Read outside the lock: a background scene load may read while the main thread plays.
  AudioClipPtr clip = readWav(soundFolder / (std::string(name) + ".wav"), std::string(name), error);
  if (!clip) return nullptr;
  std::lock_guard<std::mutex> lock(lib.mutex);
  return lib.clips.emplace(std::string(name), std::move(clip)).first->second;
}

AudioClipPtr ClipLibrary::readWav(const std::filesystem::path& file, std::string name, std::string& error) {
  SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
  if (stream == nullptr) {
    error = "no sound \"" + name + "\": cannot open " + file.string();
    return nullptr;
  }
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(stream, 1, &wav, &buffer, &length) == nullptr) {
    error = "sound \"" + name + "\": " + file.string() + " is not a WAV file SDL can read: " + SDL_GetError();
    return nullptr;
  }
  const int channels = std::min<int>(wav.channels, 2);
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, wav.format, wav.channels, wav.freq, AUDIO_F32SYS,
                        static_cast<Uint8>(channels), wav.freq) < 0 ||
      wav.freq < 1000 || wav.freq > 192000) {
    error = "sound \"" + name + "\": " + file.string() + " has a format that cannot be converted: " + SDL_GetError();
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  std::vector<Uint8> bytes(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
  std::memcpy(bytes.data(), buffer, length);
  SDL_FreeWAV(buffer);
  convert.buf = bytes.data();
  convert.len = static_cast<int>(length);
  if (convert.needed != 0 && SDL_ConvertAudio(&convert) < 0) {
    error = "sound \"" + name + "\": " + file.string() + " could not be converted: " + SDL_GetError();
    return nullptr;
  }
  const std::size_t converted = convert.needed != 0 ? static_cast<std::size_t>(convert.len_cvt) : length;
  std::vector<float> samples(converted / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
  return AudioClip::fromSamples(std::move(name), wav.freq, channels, std::move(samples));
}

void ClipLibrary::forget() {
  Library& lib = library();
  std::lock_guard<std::mutex> lock(lib.mutex);
  lib.clips.clear();
}

}  // namespace engine
