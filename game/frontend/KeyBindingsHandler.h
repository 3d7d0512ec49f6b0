#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/input/devices/InputBindings.h"

namespace game {

// The settings screen's page of key and pad bindings. Rebind("keyboard:Sprint") waits for the
// next key (Rebind("gamepad:Jump") for the next pad button or trigger) and stores it as that
// input's binding; pressing the same button again while it waits (a click) binds the mouse's
// left button. A binding another input shares is shown in conflictColor on both rows, each
// row's note naming the other, until the player moves one of them. ResetBindings puts every
// input back on its defaults. Every BindingLabel under the page shows what it is told to.
//
// Scene file ("KeyBindingsHandler"): textColor, conflictColor, waitingColor.
class KeyBindingsHandler : public engine::Behaviour {
 public:
  engine::Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color conflictColor{0.95f, 0.3f, 0.25f, 1.0f};
  engine::Color waitingColor{0.98f, 0.74f, 0.28f, 1.0f};

  void Rebind(std::string which);
  void ResetBindings();
  void Refresh();

  // Whether the page waits for a key or button, and for which input.
  [[nodiscard]] bool waiting() const { return waiting_.has_value(); }

  static void describe(engine::TypeBuilder<KeyBindingsHandler>& type);

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  struct Waiting {
    std::string input;
    engine::BindingDevice device;
    // The frame the wait began: what went down in that frame started the wait, it is not the answer.
    std::uint64_t frame;
  };
  void bind(const Waiting& wait, const std::string& name);

  std::optional<Waiting> waiting_;
};

}  // namespace game
