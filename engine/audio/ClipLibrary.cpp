/*
 * Turns a sound name into a shared clip. load() checks the name, looks among the clips already
 * kept, and only then reads the file, decodes it and keeps the result. Decoding first looks for
 * cut-off sound data, then lets SDL parse the WAV and convert it to float with at most two
 * channels at its own rate. Failures come back as a null pointer with the reason in error, and a
 * failed clip is not kept.
 */
#include "engine/audio/ClipLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/AssetReader.h"
#include "engine/core/NamedAssetFolder.h"

namespace engine {

namespace {

NamedAssetFolder<AudioClip>& sounds() {
  static NamedAssetFolder<AudioClip> folder("sounds", ".wav", AssetKind::Sound);
  return folder;
}

// Each byte goes through unsigned char first, or one of 0x80 and above could be sign-extended and
// spoil the higher bits. Bytes 10 02 00 00 (hex) give 16 + 512 = 528. The caller makes sure four
// bytes are there.
std::uint32_t littleEndian32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// SDL plays a WAV whose sound data was cut off (a copy interrupted, a download stopped) as far
// as it goes; we would rather say so. Walks the RIFF chunks up to the sound data and compares
// the length its header gives with the bytes there.
std::optional<std::string> cutShort(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return std::nullopt;
  // Each chunk starts with a four-byte tag and a four-byte length, so the loop goes on only while
  // those eight bytes are present; the subtraction below therefore cannot wrap.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint64_t length = littleEndian32(bytes, at + 4);
    const std::uint64_t present = bytes.size() - (at + 8);
    if (bytes.compare(at, 4, "data") == 0) {
      if (length <= present) return std::nullopt;
      return "is cut short: its sound data should be " + std::to_string(length) + " bytes, " +
             std::to_string(present) + " are there";
    }
    if (length > present) return std::nullopt;  // a broken header: SDL says what is wrong
    // RIFF pads chunks of odd length to an even size: a length of 5 moves on by 8 + 6 = 14 bytes.
    at += 8 + static_cast<std::size_t>(length + (length & 1));
  }
  return std::nullopt;  // no sound data at all: SDL says so
}

// Dots and slashes are refused, so a name can carry neither a path nor an extension.
bool isPlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace

void ClipLibrary::setFolder(std::filesystem::path folder) { sounds().setFolder(std::move(folder)); }

std::filesystem::path ClipLibrary::folder() { return sounds().folder(); }

AudioClipPtr ClipLibrary::load(std::string_view name, std::string& error) {
  if (!isPlainName(name)) {
    error.clear();
    error.push_back('"');
    error.append(name).append("\" is not a sound name (letters, digits, '_' and '-')");
    return nullptr;
  }
  if (AudioClipPtr kept = sounds().find(name)) return kept;
  const auto file = sounds().read(name, error);
  if (!file) {
    error = "no sound \"" + std::string(name) + "\": " + error;
    return nullptr;
  }
  AudioClipPtr clip = decodeWav(file->bytes, file->shown, std::string(name), error);
  if (!clip) return nullptr;
  // The local pointer has been moved from, so the caller gets what keep() returns.
  return sounds().keep(name, std::move(clip));
}

AudioClipPtr ClipLibrary::decodeWav(const std::string& bytes, const std::string& file, std::string name,
                                   std::string& error) {
  if (const std::optional<std::string> problem = cutShort(bytes)) {
    error = "sound \"" + name + "\": " + file + " " + *problem;
    return nullptr;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 hands the stream to SDL, which closes it on failure too, so it is not freed here.
  if (SDL_LoadWAV_RW(stream, 1, &wav, &buffer, &length) == nullptr) {
    error = "sound \"" + name + "\": " + file + " is not a WAV file SDL can read: " + SDL_GetError();
    return nullptr;
  }
  const int channels = std::min<int>(wav.channels, 2);
  SDL_AudioCVT convert;
  // Source and target rate are the same, so only sample format and channel count change; the clip
  // keeps the file's rate.
  if (SDL_BuildAudioCVT(&convert, wav.format, wav.channels, wav.freq, AUDIO_F32SYS,
                        static_cast<Uint8>(channels), wav.freq) < 0 ||
      wav.freq < 1000 || wav.freq > 192000) {
    error = "sound \"" + name + "\": " + file + " has a format that cannot be converted: " + SDL_GetError();
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  // SDL converts in place, so the buffer must have room for the data at its largest, len_mult
  // times the input.
  std::vector<Uint8> converting(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
  std::memcpy(converting.data(), buffer, length);
  SDL_FreeWAV(buffer);
  convert.buf = converting.data();
  convert.len = static_cast<int>(length);
  if (convert.needed != 0 && SDL_ConvertAudio(&convert) < 0) {
    error = "sound \"" + name + "\": " + file + " could not be converted: " + SDL_GetError();
    return nullptr;
  }
  // Without a conversion the input length stands. Otherwise len_cvt counts the bytes: 1000 bytes
  // of 16-bit mono become 2000, which is 500 floats.
  const std::size_t converted = convert.needed != 0 ? static_cast<std::size_t>(convert.len_cvt) : length;
  std::vector<float> samples(converted / sizeof(float));
  std::memcpy(samples.data(), converting.data(), samples.size() * sizeof(float));
  // AudioClip insists on whole frames: 7 stereo samples are cut to 6.
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  // A float WAV may hold values beyond the -1..1 that a clip promises.
  for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
  return AudioClip::fromSamples(std::move(name), wav.freq, channels, std::move(samples));
}

void ClipLibrary::forget() { sounds().forget(); }

}  // namespace engine
