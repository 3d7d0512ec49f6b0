#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine::uitest {

inline constexpr float kFrame = 1.0f / 60.0f;

struct QuietLog : Log {
  QuietLog() { setEcho(false); }
};

// Counts the clicks bound to it in scene files.
class ClickCounter : public Behaviour {
 public:
  int clicks = 0;
  void Count() { ++clicks; }
  static void describe(TypeBuilder<ClickCounter>& type) {
    type.field("clicks", &ClickCounter::clicks).method("Count", &ClickCounter::Count);
  }
};

struct UiRegistry : ComponentRegistry {
  UiRegistry() {
    registerUiComponents(*this);
    add<ClickCounter>("ClickCounter");
  }
};

// A world with one canvas at the reference size 1920 × 1080 and no screen size set, so one
// canvas unit is one pixel.
class UiWorld {
 public:
  UiWorld() : canvasObject(world.createObject("Canvas")), canvas(canvasObject.addComponent<Canvas>()) {}

  // An object with a UiRect of this size whose top left corner is at this canvas point.
  Object& panel(const std::string& name, Vec2 topLeft, Vec2 size, Object* parent = nullptr) {
    Object& object = world.createObject(name, parent == nullptr ? &canvasObject : parent);
    UiRect& rect = object.addComponent<UiRect>();
    rect.setAnchors(Vec2(0.0f), Vec2(0.0f));
    rect.setPivot(Vec2(0.0f));
    rect.setPosition(topLeft);
    rect.setSize(size);
    return object;
  }
  Button& button(const std::string& name, Vec2 topLeft, Vec2 size, Object* parent = nullptr) {
    Object& object = panel(name, topLeft, size, parent);
    object.addComponent<Image>();
    return object.addComponent<Button>();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) world.step(kFrame);
  }

  QuietLog log;
  LogCapture capture{log};
  UiRegistry registry;
  World world{WorldConfig{&log, &registry}};
  Object& canvasObject;
  Canvas& canvas;
};

}  // namespace engine::uitest
