/*
 * Turns JSON text into a read-only controller and looks up its clips and states by name. Sections
 * are read in order of dependence: clips, then the states that name clips, then the start state
 * and the transitions that name states. The helper readers stop at the first problem by throwing
 * an AnimError that carries the path of the bad value. parse() catches it, so its caller gets
 * either a fully checked controller or null with a message.
 */
#include "engine/anim/AnimController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// Private to this file: the readers throw it and parse() turns it into its error string.
struct AnimError {
  std::string message;
};

// The path grows by one slash per level, as in "hero/clips/run/length: a clip lasts more than 0 s"
// for a controller named "hero".
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw AnimError{where + ": " + what}; }

float finiteNumber(const Json& value, const std::string& where) {
  // The type is tested first because get() on a string would throw the library's own exception,
  // which the outer handler in parse() does not catch.
  if (!value.is_number() || !std::isfinite(value.get<double>())) fail(where, "expected a finite number");
  return value.get<float>();
}

Vec3 vector(const Json& value, const std::string& where) {
  if (!value.is_array() || value.size() != 3) fail(where, "expected [x, y, z]");
  return Vec3{finiteNumber(value[0], where), finiteNumber(value[1], where), finiteNumber(value[2], where)};
}

// A misspelt key is an error instead of being silently ignored. Missing keys pass, so each reader
// checks for the ones it requires.
void onlyKeys(const Json& object, std::initializer_list<std::string_view> keys, const std::string& where) {
  if (!object.is_object()) fail(where, "expected an object");
  for (const auto& [key, value] : object.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) fail(where + "/" + key, "unknown key \"" + key + "\"");
  }
}

// AnimClip::sample() searches the keys by halves and reads the first and last as the ends, so it
// depends on the time order enforced here.
std::vector<Keyframe> keys(const Json& list, float length, const std::string& where) {
  if (!list.is_array() || list.empty()) fail(where, "expected a list of [time, [x, y, z]] keys");
  std::vector<Keyframe> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = where + "/" + std::to_string(i);
    if (!list[i].is_array() || list[i].size() != 2) fail(at, "expected [time, [x, y, z]]");
    Keyframe key{finiteNumber(list[i][0], at), vector(list[i][1], at)};
    if (key.time < 0.0f || key.time > length) fail(at, "key time outside the clip's length");
    // Equal times are allowed and make a jump: of two keys at 1.0 in the middle of a track, the
    // first is approached from below and the second applies from 1.0 on.
    if (!out.empty() && key.time < out.back().time) fail(at, "keys must come in time order");
    out.push_back(key);
  }
  return out;
}

AnimClip readClip(const std::string& name, const Json& json, const std::string& where) {
  onlyKeys(json, {"length", "loop", "tracks"}, where);
  AnimClip clip;
  clip.name = name;
  if (!json.contains("length")) fail(where, "a clip needs a \"length\"");
  // Read before the tracks, because their key times are checked against it.
  clip.length = finiteNumber(json["length"], where + "/length");
  if (clip.length <= 0.0f) fail(where + "/length", "a clip lasts more than 0 s");
  // A clip without "loop" keeps the default of AnimClip and loops.
  if (json.contains("loop")) {
    if (!json["loop"].is_boolean()) fail(where + "/loop", "expected true or false");
    clip.loop = json["loop"].get<bool>();
  }
  if (json.contains("tracks")) {
    if (!json["tracks"].is_object()) fail(where + "/tracks", "expected an object of part tracks");
    for (const auto& [part, track] : json["tracks"].items()) {
      const std::string at = where + "/tracks/" + part;
      if (!track.is_object()) fail(at, "expected an object with \"position\" and/or \"rotation\"");
      for (const auto& [key, value] : track.items()) {
        if (key != "position" && key != "rotation") fail(at + "/" + key, "unknown key \"" + key + "\"");
      }
      AnimTrack out;
      out.part = part;
      // Either list may be absent; it then stays empty and samples as zero, which means no offset
      // from the rest pose.
      if (track.contains("position")) out.position = keys(track["position"], clip.length, at + "/position");
      if (track.contains("rotation")) out.rotation = keys(track["rotation"], clip.length, at + "/rotation");
      clip.tracks.push_back(std::move(out));
    }
  }
  return clip;
}

}  // namespace

// The name becomes the controller's name and the start of every error path. The error string is
// written only on failure.
std::shared_ptr<const AnimController> AnimController::parse(std::string_view text, std::string name,
                                                            std::string& error) {
  auto controller = std::make_shared<AnimController>();
  controller->name_ = std::move(name);
  try {
    Json document;
    // Syntax errors are rethrown as AnimError, so they leave through the same exit as the content
    // checks below.
    try {
      document = Json::parse(text);
    } catch (const Json::exception& parseError) {
      fail(controller->name_, std::string("bad JSON: ") + parseError.what());
    }
    const std::string& file = controller->name_;
    onlyKeys(document, {"clips", "states", "start", "transitions"}, file);
    // Clips are the only required section; a file with nothing else is valid and has no states.
    if (!document.contains("clips")) fail(file, "an animation file needs \"clips\"");
    if (!document["clips"].is_object()) fail(file + "/clips", "expected an object of clips");
    for (const auto& [clipName, clip] : document["clips"].items()) {
      controller->clips_.emplace(clipName, readClip(clipName, clip, file + "/clips/" + clipName));
    }
    if (document.contains("states")) {
      if (!document["states"].is_object()) fail(file + "/states", "expected an object of states");
      for (const auto& [stateName, state] : document["states"].items()) {
        const std::string at = file + "/states/" + stateName;
        onlyKeys(state, {"clip", "speed", "final"}, at);
        AnimState out;
        out.name = stateName;
        if (!state.contains("clip") || !state["clip"].is_string()) fail(at, "a state needs a \"clip\" name");
        out.clip = state["clip"].get<std::string>();
        // Checked at load time, so looking up the clip of a state read here cannot come back
        // empty.
        if (controller->clips_.find(out.clip) == controller->clips_.end()) {
          fail(at + "/clip", "no clip \"" + out.clip + "\"");
        }
        // Zero and negative speeds pass; only the type and finiteness are checked.
        if (state.contains("speed")) out.speed = finiteNumber(state["speed"], at + "/speed");
        if (state.contains("final")) {
          if (!state["final"].is_boolean()) fail(at + "/final", "expected true or false");
          out.final = state["final"].get<bool>();
        }
        controller->states_.emplace(stateName, std::move(out));
      }
    }
    // A start state is required once there are states. Without states, a given start fails the
    // lookup below.
    if (document.contains("start")) {
      if (!document["start"].is_string()) fail(file + "/start", "expected a state name");
      controller->start_ = document["start"].get<std::string>();
      if (controller->states_.find(controller->start_) == controller->states_.end()) {
        fail(file + "/start", "no state \"" + controller->start_ + "\"");
      }
    } else if (!controller->states_.empty()) {
      fail(file, "a controller with states needs a \"start\" state");
    }
    if (document.contains("transitions")) {
      const Json& list = document["transitions"];
      if (!list.is_array()) fail(file + "/transitions", "expected a list of transitions");
      for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = file + "/transitions/" + std::to_string(i);
        onlyKeys(list[i], {"trigger", "from", "to", "fade"}, at);
        AnimTransition out;
        for (const char* key : {"trigger", "from", "to"}) {
          if (!list[i].contains(key) || !list[i][key].is_string()) fail(at, std::string("a transition needs \"") + key + "\"");
        }
        out.trigger = list[i]["trigger"].get<std::string>();
        out.from = list[i]["from"].get<std::string>();
        out.to = list[i]["to"].get<std::string>();
        // "*" is accepted here without a lookup, while "to" must always name a declared state.
        if (out.from != "*" && controller->states_.find(out.from) == controller->states_.end()) {
          fail(at + "/from", "no state \"" + out.from + "\"");
        }
        if (controller->states_.find(out.to) == controller->states_.end()) fail(at + "/to", "no state \"" + out.to + "\"");
        // A negative fade becomes 0 instead of an error, so -0.5 is read as 0.
        if (list[i].contains("fade")) out.fade = std::max(0.0f, finiteNumber(list[i]["fade"], at + "/fade"));
        // Transitions keep the order of the file.
        controller->transitions_.push_back(std::move(out));
      }
    }
  } catch (const AnimError& failure) {
    error = failure.message;
    // The half-filled controller is released here, so no caller sees it.
    return nullptr;
  }
  return controller;
}

// Returns null for an unknown name. The pointer leads into the controller's own map, so it must
// not outlive the controller; the same holds for state().
const AnimClip* AnimController::clip(std::string_view name) const {
  const auto found = clips_.find(name);
  return found == clips_.end() ? nullptr : &found->second;
}

const AnimState* AnimController::state(std::string_view name) const {
  const auto found = states_.find(name);
  return found == states_.end() ? nullptr : &found->second;
}

}  // namespace engine
