#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/FieldCodec.h"

namespace engine {

// A clip field of a scene file: the name of a sound in the sounds folder, or null (or "")
// for none. A name without a readable file is an error of the scene file, found when it is
// checked; the clip is read then, off the main thread for a background load.
template <>
struct FieldCodec<AudioClipPtr> {
  static std::string kind() { return "a sound name or null"; }
  static void read(const Json& value, AudioClipPtr& out, ReadContext&) {
    if (value.isNull() || (value.isString() && value.string().empty())) {
      out.reset();
      return;
    }
    if (!value.isString()) detail::wrongType(kind(), value);
    std::string error;
    AudioClipPtr clip = ClipLibrary::load(value.string(), error);
    if (!clip) throw FieldError(error);
    out = std::move(clip);
  }
};

}  // namespace engine
