#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// The channel group a voice is mixed in. Each group has one gain in the mixer (the player's
// volume setting for it) that multiplies every voice of the group on top of the voice's own
// gain, so a setting never fights with what a behaviour does to its player's volume.
//   Music     the music player's songs
//   Effects   one-shots and effects players (the default of an AudioSource)
//   Ambience  beds and sounds placed in the world that make a place sound like itself
enum class MixGroup { Music, Effects, Ambience };

inline constexpr std::size_t kMixGroupCount = 3;

[[nodiscard]] constexpr std::size_t indexOf(MixGroup group) { return static_cast<std::size_t>(group); }

// "music", "effects", "ambience" as scene files name them.
[[nodiscard]] std::string_view nameOf(MixGroup group);
[[nodiscard]] std::optional<MixGroup> mixGroupNamed(std::string_view name);

}  // namespace engine
