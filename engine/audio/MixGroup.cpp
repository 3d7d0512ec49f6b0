/*
 * Maps each mix group to its scene-file name and back; the reverse lookup compares against nameOf,
 * so both directions share one set of names.
 */
#include "engine/audio/MixGroup.h"

namespace engine {

std::string_view nameOf(MixGroup group) {
  switch (group) {
    case MixGroup::Music: return "music";
    case MixGroup::Ambience: return "ambience";
    case MixGroup::Effects: break;
  }
  return "effects";
}

std::optional<MixGroup> mixGroupNamed(std::string_view name) {
  for (MixGroup group : {MixGroup::Music, MixGroup::Effects, MixGroup::Ambience}) {
    if (nameOf(group) == name) return group;
  }
  return std::nullopt;
}

}  // namespace engine
