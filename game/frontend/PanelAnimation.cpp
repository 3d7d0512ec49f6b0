/*
 * Grows panel buttons one after another and shrinks them together. The growing is a chain in which
 * each tween's completion starts the next button, while shrinking starts all its tweens in one
 * loop.
 */
#include "game/frontend/PanelAnimation.h"

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace game::panels {

namespace {

constexpr float kGrowSeconds = 0.25f;
constexpr float kShrinkSeconds = 0.1f;

using Buttons = std::shared_ptr<const std::vector<engine::Ref<engine::Object>>>;

// The list is shared by the callbacks, so it lives until the last one is done. Missing buttons are
// stepped over: with the second of three empty, index 0 is followed by 2.
void grow(engine::Tweens& tweens, const Buttons& buttons, std::size_t index) {
  while (index < buttons->size() && !(*buttons)[index]) ++index;
  // Ends the chain, also for an empty list.
  if (index >= buttons->size()) return;
  // The tweens live in the world, which outlives every callback they run.
  tweens.scale(*(*buttons)[index], 1.0f, kGrowSeconds)
      .setEase(engine::Ease::BounceOut)
      .setRealTime()
      .onComplete([&tweens, buttons, index] { grow(tweens, buttons, index + 1); });
}

}  // namespace

void openInTurn(engine::World& world, std::vector<engine::Ref<engine::Object>> order) {
  world.log().info("game", "HELLOOO");
  grow(world.system<engine::Tweens>(), std::make_shared<const std::vector<engine::Ref<engine::Object>>>(std::move(order)),
       0);
}

void closeTogether(engine::World& world, const std::vector<engine::Ref<engine::Object>>& buttons) {
  auto& tweens = world.system<engine::Tweens>();
  for (const auto& button : buttons) {
    if (button) tweens.scale(*button, 0.0f, kShrinkSeconds).setEase(engine::Ease::BounceOut).setRealTime();
  }
}

}  // namespace game::panels
