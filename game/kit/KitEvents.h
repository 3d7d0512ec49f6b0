#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

// What the first-person kit tells the rest of the game, one set per world
// (world.system<KitEvents>()). The kit's parts raise these and know nothing of who hears
// them; the game's behaviours listen from their creation, whichever of them and the player
// is made first, and leave when they are destroyed.
class KitEvents : public engine::System {
 public:
  using UseListener = std::function<void(engine::Object& used)>;
  using ListenerId = std::uint64_t;

  explicit KitEvents(engine::World& /*world*/) {}

  // The walker touched something tagged "hurt"; the death it brings follows at once.
  engine::Event hurt;
  // The walker's GameOver: the player's death is over, 2 s after the killing blow.
  engine::Event died;
  // The walker's first fixed step on the ground without "Sprint" held: once after the
  // level starts, then after each sprint.
  engine::Event sprintReleased;

  // A magazine weapon fired, after its round was taken.
  engine::Event magazineShot;
  // Plays a weapon's shot sound; nothing is heard when not set.
  std::function<void(const engine::AudioClipPtr& clip)> playEffect;
  // Whether the player asked for reduced flashes, asked at each shot (the muzzle flash then
  // glows dim); false when not set.
  std::function<bool()> reducedFlashes;

  // The use ray's completed use on a usable object.
  ListenerId addUseListener(UseListener listener) {
    const ListenerId id = nextUseListener_++;
    useListeners_.emplace_back(id, std::move(listener));
    return id;
  }
  void removeUseListener(ListenerId id) {
    std::erase_if(useListeners_, [id](const auto& entry) { return entry.first == id; });
  }
  // Listeners added or removed while this runs take effect from the next use.
  void raiseUsed(engine::Object& used) const {
    const auto listeners = useListeners_;
    for (const auto& [id, listener] : listeners) listener(used);
  }

  // Shown while a usable object is in reach, for a use ray that names no button of its own;
  // asked each frame, null for none.
  std::function<engine::Object*()> grabButton;

  // The object whose children are a waypoint walker's path, asked for when the walker
  // starts; `wanted` is filled with what the path was sought for ("level 3"). Null (or not
  // set) leaves the walker where it is.
  std::function<engine::Object*(std::string& wanted)> waypointPath;

 private:
  std::vector<std::pair<ListenerId, UseListener>> useListeners_;
  ListenerId nextUseListener_ = 1;
};

}  // namespace game
