#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

// Screen points and stick positions; the same type as the core's Vec2, without reaching into
// the core (the core holds the input, not the other way round).
using Vec2 = glm::vec2;

// Whoever turns fingers into controls (the on-screen touch controls). InputDevices hands it
// every finger first; a finger it does not take may become the primary pointer, so taps on
// the interface still click. Points are screen pixels, origin at the top left.
//
// The sink reports what its fingers do through its state (move, look, buttons), which
// InputDevices merges with the other devices after each finger event.
class TouchSink {
 public:
  virtual ~TouchSink() = default;

  // Whether the controls take this finger for themselves.
  virtual bool fingerDown(std::int64_t finger, Vec2 point) = 0;
  virtual void fingerMoved(std::int64_t finger, Vec2 point) = 0;
  virtual void fingerUp(std::int64_t finger) = 0;
  // Another device was used (or the app lost focus): let go of every finger and hide.
  virtual void releaseAllFingers() = 0;
  // The screen in pixels and its density in dots per inch.
  virtual void setScreen(Vec2 pixels, float dpi) = 0;

  // The controls' output now: the stick (x right, y forward, each -1..1), the look movement
  // gathered since the last call (in look units; taking it clears it), the buttons held.
  [[nodiscard]] virtual Vec2 move() const = 0;
  virtual Vec2 takeLook() = 0;
  [[nodiscard]] virtual bool holds(std::string_view button) const = 0;
};

}  // namespace engine
