// SDL's input events as the window hands them to the input devices, frame by frame, into a
// level's world with the touch controls in play, which turn the fingers into input at the
// start of each frame: each input is a run of events, a byte choosing the kind of each and
// the bytes after it its fields, as SDL lays them out.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <SDL2/SDL.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/input/Input.h"
#include "engine/input/devices/InputDevices.h"
#include "engine/touch/TouchComponents.h"
#include "engine/touch/TouchControls.h"
#include "engine/touch/TouchControlsZone.h"
#include "engine/ui/UiComponents.h"

namespace {

constexpr std::uint32_t kKinds[] = {
    SDL_KEYDOWN,         SDL_KEYUP,         SDL_TEXTINPUT,          SDL_MOUSEMOTION,     SDL_MOUSEBUTTONDOWN,
    SDL_MOUSEBUTTONUP,   SDL_MOUSEWHEEL,    SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONDOWN,
    SDL_CONTROLLERBUTTONUP, SDL_FINGERDOWN, SDL_FINGERUP,           SDL_FINGERMOTION,    SDL_CONTROLLERDEVICEADDED,
    SDL_CONTROLLERDEVICEREMOVED, SDL_WINDOWEVENT};
constexpr std::size_t kKindCount = sizeof kKinds / sizeof kKinds[0];
// Every few events a frame ends.
constexpr std::size_t kEventsPerFrame = 4;
constexpr float kFrame = 1.0f / 60.0f;
const engine::Vec2 kScreen{1280.0f, 720.0f};

engine::ComponentRegistry& registry() {
  static engine::ComponentRegistry components = [] {
    engine::ComponentRegistry made;
    engine::registerCoreComponents(made);
    engine::registerUiComponents(made);
    engine::registerTouchComponents(made);
    return made;
  }();
  return components;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log log;
  log.setEcho(false);
  engine::World world(engine::WorldConfig{&log, &registry()});
  world.system<engine::TouchControls>().setScreen(kScreen, 160.0f);
  world.createObject("HUD").addComponent<engine::TouchControlsZone>();
  engine::Input& input = world.input();
  engine::InputDevices devices(input);
  devices.setScreen(kScreen);
  devices.setMouseCaptured(size > 0 && (data[0] & 1) != 0);
  constexpr std::size_t kChunk = 1 + sizeof(SDL_Event);
  std::size_t events = 0;
  devices.beginFrame(kFrame);
  for (std::size_t at = 1; at < size; at += kChunk) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    const std::size_t length = std::min(kChunk - 1, size - at - 1);
    std::memcpy(&event, data + at + 1, length);
    event.type = kKinds[data[at] % kKindCount];
    // SDL always ends its text with a zero, and its scancodes are those of its enumeration.
    if (event.type == SDL_TEXTINPUT) event.text.text[sizeof event.text.text - 1] = '\0';
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
      std::uint32_t scancode = 0;
      std::memcpy(&scancode, &event.key.keysym.scancode, sizeof scancode);
      event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode % SDL_NUM_SCANCODES);
    }
    devices.handleEvent(event);
    if (++events % kEventsPerFrame == 0) {
      world.step(kFrame);
      devices.beginFrame(kFrame);
    }
  }
  world.step(kFrame);
  return 0;
}
