/*
 * Turns script text into a list of actions, then plays that list into the world frame by frame.
 * parseScript checks the form of the lines up front, and the first bad one gives an error instead
 * of a list, so no half-readable script starts to play. ScriptPlayer goes through the list once:
 * beforeFrame performs actions until a wait holds it back, perform routes each to the input, a
 * button or the window's keys, and afterFrame ends the presses meant for a single frame. The
 * caller must therefore put each world step between beforeFrame and afterFrame.
 */
#include "app/Script.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "app/DeviceEvent.h"
#include "app/PlainNumber.h"
#include "app/ScriptedWindowKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace app {

namespace {

std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}


}  // namespace

std::optional<std::vector<ScriptAction>> parseScript(std::string_view text, const std::string& fileName,
                                                     std::string& error) {
  std::vector<ScriptAction> actions;
  int lineNumber = 0;
  std::size_t start = 0;
  // The last line needs no newline: end is then the text's size, and start moves one past it,
  // which ends the loop. Empty text gives an empty list, not an error.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // A '#' starts a comment anywhere in the line, even inside a name or typed text: "type a#b"
    // types only "a".
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto fail = [&](const std::string& what) {
      error = fileName + ":" + std::to_string(lineNumber) + ": " + what;
      return std::nullopt;
    };
    const std::size_t space = line.find_first_of(" \t");
    const std::string_view verb = line.substr(0, space);
    // Only the blanks around the rest are cut; those inside stay, so names and typed text may hold
    // spaces.
    const std::string_view rest = space == std::string_view::npos ? std::string_view{} : trim(line.substr(space));
    // Starts as a wait that carries the whole rest as its name. The branches below change only
    // what differs, which is why press, key, type and device set no name.
    ScriptAction action{ScriptAction::Kind::Wait, std::string(rest), 0.0f, {}, lineNumber};
    if (verb == "wait") {
      const auto seconds = plainNumber(rest);
      if (!seconds || *seconds < 0.0f) return fail("wait takes a number of seconds, 0 or more");
      action.value = *seconds;
    } else if (verb == "press" || verb == "hold" || verb == "release" || verb == "click") {
      if (rest.empty()) return fail(std::string(verb) + " needs a name");
      action.kind = verb == "press"  ? ScriptAction::Kind::Press
                    : verb == "hold" ? ScriptAction::Kind::Hold
                    : verb == "release" ? ScriptAction::Kind::Release
                                        : ScriptAction::Kind::Click;
    } else if (verb == "axis") {
      // Split at the last blank, so the name may hold blanks itself: "axis Move X 0.5" gives "Move
      // X" and 0.5.
      const std::size_t last = rest.find_last_of(" \t");
      const auto value = last == std::string_view::npos ? std::nullopt : plainNumber(rest.substr(last));
      if (!value) return fail("axis takes a name and a number");
      action.kind = ScriptAction::Kind::Axis;
      action.name = std::string(trim(rest.substr(0, last)));
      action.value = *value;
    } else if (verb == "pointer") {
      const std::size_t gap = rest.find_first_of(" \t");
      const auto x = gap == std::string_view::npos ? std::nullopt : plainNumber(rest.substr(0, gap));
      // Everything after the first number must be one number, so "pointer 10 20 30" is refused.
      const auto y = gap == std::string_view::npos ? std::nullopt : plainNumber(rest.substr(gap));
      if (!x || !y) return fail("pointer takes two numbers: x and y in screen pixels");
      action.kind = ScriptAction::Kind::Pointer;
      action.point = {*x, *y};
    } else if (verb == "key") {
      if (std::find(std::begin(kWindowKeys), std::end(kWindowKeys), rest) == std::end(kWindowKeys)) {
        return fail("key takes one of the window's keys: F3, F4, F11 or F12");
      }
      action.kind = ScriptAction::Kind::Key;
    } else if (verb == "type") {
      if (rest.empty()) return fail("type needs the text to type");
      action.kind = ScriptAction::Kind::Type;
    } else if (verb == "device") {
      // The parsed event is only a test here, so that a bad line is reported with its number
      // before the run. The action keeps the text, and perform hands that on.
      if (!parseDeviceEvent(rest).has_value()) {
        return fail("device takes key NAME [down|up], mouse DX DY, click, pad button NAME [down|up], "
                    "pad axis NAME VALUE, finger N [down|up] X Y or finger N move X Y");
      }
      action.kind = ScriptAction::Kind::Device;
    } else {
      return fail("unknown action \"" + std::string(verb) +
                  "\" (wait, press, hold, release, axis, pointer, click, key, type, device)");
    }
    actions.push_back(std::move(action));
  }
  return actions;
}

void ScriptPlayer::beforeFrame(engine::World& world, double elapsedSeconds) {
  // Performs all actions that are due in one go, so several may fall in the same frame. A wait of
  // 0.5 reached at 1.0 s sets resumeAt_ to 1.5, and what follows plays before the first frame at
  // or after that time; "wait 0" does not end the loop. The small margin keeps a rounding error in
  // the summed time from delaying an action by a whole frame.
  while (next_ < actions_.size() && elapsedSeconds + 1e-9 >= resumeAt_) {
    // next_ moves on before the action is performed, so one that only logs a warning is not tried
    // again.
    const ScriptAction& action = actions_[next_++];
    if (action.kind == ScriptAction::Kind::Wait) {
      // Counted from the time of this frame, not from the moment the last wait ran out, so a wait
      // that ended late moves the later ones back too.
      resumeAt_ = elapsedSeconds + action.value;
      continue;
    }
    perform(world, action);
  }
}

void ScriptPlayer::afterFrame(engine::World& world) {
  // Ends what Press and Pointer began before this frame. Both records are reset here, so each
  // release is sent once and a name under Hold stays down until its own release action.
  for (const std::string& name : releaseAfterFrame_) world.input().release(name);
  releaseAfterFrame_.clear();
  if (releasePointerAfterFrame_) world.input().pointerRelease();
  releasePointerAfterFrame_ = false;
}

void ScriptPlayer::perform(engine::World& world, const ScriptAction& action) {
  engine::Input& input = world.input();
  switch (action.kind) {
    case ScriptAction::Kind::Press:
      input.press(action.name);
      releaseAfterFrame_.push_back(action.name);
      break;
    case ScriptAction::Kind::Hold: input.press(action.name); break;
    case ScriptAction::Kind::Release: input.release(action.name); break;
    case ScriptAction::Kind::Axis: input.setAxis(action.name, action.value); break;
    case ScriptAction::Kind::Pointer:
      input.pointerPress(action.point);
      releasePointerAfterFrame_ = true;
      break;
    // Finds the button by its object path and clicks it directly, with no pointer position
    // involved. A missing or unclickable button gives a warning, and the script goes on.
    case ScriptAction::Kind::Click: {
      engine::Object* object = world.findByPath(action.name);
      engine::Button* button = object == nullptr ? nullptr : object->getComponent<engine::Button>();
      if (button == nullptr) {
        world.log().warning("script", "line " + std::to_string(action.line) + ": no button at \"" + action.name + "\"");
      } else if (!button->click()) {
        world.log().warning("script", "line " + std::to_string(action.line) + ": the button \"" + action.name +
                                          "\" is hidden or not clickable");
      }
      break;
    }
    case ScriptAction::Kind::Key:
      // The system is looked up at each use; a run without a window has none, and the action is
      // then logged and skipped.
      if (ScriptedWindowKeys* keys = world.findSystem<ScriptedWindowKeys>()) {
        keys->press(action.name);
      } else {
        world.log().info("script", "line " + std::to_string(action.line) + ": key " + action.name +
                                       " ignored: there is no window");
      }
      break;
    case ScriptAction::Kind::Device:
      if (ScriptedWindowKeys* keys = world.findSystem<ScriptedWindowKeys>()) {
        keys->device(action.name);
      } else {
        world.log().info("script", "line " + std::to_string(action.line) + ": device " + action.name +
                                       " ignored: there is no window");
      }
      break;
    case ScriptAction::Kind::Type:
      // Like the keyboard: text reaches only a text box that is open.
      if (input.textEntryWanted()) {
        input.typeText(action.name);
      } else {
        world.log().warning("script", "line " + std::to_string(action.line) + ": no text box is open to type into");
      }
      break;
    // beforeFrame deals with waits itself and does not pass them here.
    case ScriptAction::Kind::Wait: break;
  }
}

}  // namespace app
