/*
 * Shows one object of a list at a time. build() makes the list, while the caller keeps it with the
 * index and passes both to step().
 */
#include "game/frontend/Carousel.h"

#include "game/core/SceneFlow.h"

namespace game::carousel {

std::vector<engine::Ref<engine::Object>> build(engine::Object& owner) {
  std::vector<engine::Ref<engine::Object>> entries;
  for (engine::Object* child : owner.children()) entries.emplace_back(child);
  for (const auto& entry : entries) flow::setShown(entry, false);
  if (!entries.empty()) flow::setShown(entries.front(), true);
  return entries;
}

void step(const std::vector<engine::Ref<engine::Object>>& entries, int& index, int direction,
          const std::function<void()>& between) {
  const auto count = static_cast<int>(entries.size());
  if (count == 0) return;
  if (index >= 0 && index < count) flow::setShown(entries[static_cast<std::size_t>(index)], false);
  index += direction;
  // With 5 entries, 4 + 1 gives 5 and wraps to 0, and 0 - 1 wraps to 4.
  if (index >= count) index = 0;
  if (index < 0) index = count - 1;
  // Runs after the move, so it can read the new index.
  if (between) between();
  flow::setShown(entries[static_cast<std::size_t>(index)], true);
}

}  // namespace game::carousel
