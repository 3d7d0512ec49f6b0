#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game::carousel {

// The display objects of a carousel: the owner's children in child order, every one hidden
// but the first.
[[nodiscard]] std::vector<engine::Ref<engine::Object>> build(engine::Object& owner);

// One browse step (+1 right, -1 left) with wrap-around at both ends: hides the entry shown,
// moves index, runs between (the lock display) and shows the new entry. An empty list
// leaves index alone.
void step(const std::vector<engine::Ref<engine::Object>>& entries, int& index, int direction,
          const std::function<void()>& between = {});

}  // namespace game::carousel
