#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// One device event of a script's "device" line, as SDL would send it to the window: the
// window turns it into SDL events and pushes them, so it reaches the game through the same
// input devices as a player's keyboard, mouse or gamepad.
//   key NAME [down|up]          an SDL key name ("W", "E", "Left Shift")
//   mouse DX DY                 relative motion
//   click                       the left mouse button
//   pad button NAME [down|up]   an SDL game-controller button name ("a", "start")
//   pad axis NAME VALUE         an SDL game-controller axis name ("leftx", "righttrigger"), -1..1
//   finger N [down|up] X Y      finger N (0..9) of the touch screen at X, Y (fractions of the
//                               window, 0..1, from the top left); without down or up, a tap
//   finger N move X Y           finger N slides to X, Y
struct DeviceEvent {
  enum class Kind { Key, MouseMotion, Click, PadButton, PadAxis, Finger, FingerMotion };
  enum class Edge { Press, Down, Up };  // a press is down then up, in one frame
  Kind kind = Kind::Key;
  std::string name;
  Edge edge = Edge::Press;
  float x = 0.0f;  // the motion, the axis value or the finger's place
  float y = 0.0f;
  int finger = 0;
};

// Reads the text after "device"; nothing when it is not one of the forms above.
std::optional<DeviceEvent> parseDeviceEvent(std::string_view text);

}  // namespace app
