#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// The closing screen of the story. The next-level button after the last configured level
// loads the level scene for a level that does not exist; before that level's first frame
// this shows ClosingScreen ("all levels completed") over the empty level, stops game time,
// and after menuSeconds of real time (or its button, OnMainMenuClick) goes back to the main
// menu. In hit mode and on every configured level it does nothing.
//
// Scene file ("StoryCompleteHandler"): ClosingScreen (hidden object), menuSeconds (8).
class StoryCompleteHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> ClosingScreen;
  float menuSeconds = 8.0f;

  void OnMainMenuClick();

  // Whether this level scene is past the last level.
  [[nodiscard]] bool closing() const { return closing_; }

  static void describe(engine::TypeBuilder<StoryCompleteHandler>& type);

 protected:
  void start() override;

 private:
  bool closing_ = false;
  bool leaving_ = false;
};

}  // namespace game
