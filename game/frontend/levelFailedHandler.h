#pragma once

#include "engine/core/ComponentRegistry.h"
#include "game/frontend/ResultScreenHandler.h"

namespace game {

// The level-failed screen's presentation (see ResultScreenHandler): the same as the
// level-complete screen's, with two buttons (main menu, restart) and no line after them.
class levelFailedHandler : public ResultScreenHandler {
 public:
  static void describe(engine::TypeBuilder<levelFailedHandler>& type);

 protected:
  [[nodiscard]] std::string_view entryLine() const override;
  [[nodiscard]] std::vector<ButtonFill> buttonFills() const override;
  [[nodiscard]] std::optional<std::string_view> buttonsDoneLine() const override;
};

}  // namespace game
