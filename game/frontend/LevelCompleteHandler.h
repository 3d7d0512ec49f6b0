#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/frontend/ResultScreenHandler.h"

namespace game {

// The level-complete screen's presentation (see ResultScreenHandler); its buttons fill in
// as main menu, restart, next level. The buttons' actions are the in-level screen
// manager's, bound in the scene.
class LevelCompleteHandler : public ResultScreenHandler {
 public:
  engine::Ref<engine::Object> NextLevelBtn;

  static void describe(engine::TypeBuilder<LevelCompleteHandler>& type);

 protected:
  [[nodiscard]] std::string_view entryLine() const override;
  [[nodiscard]] std::vector<ButtonFill> buttonFills() const override;
  [[nodiscard]] std::optional<std::string_view> buttonsDoneLine() const override;
};

}  // namespace game
