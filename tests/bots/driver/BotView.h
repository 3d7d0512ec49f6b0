#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace game {
class PursuingZombie;
struct LevelSetting;
}  // namespace game

namespace bots {

// How a story level is won, as its rule says (besides a "Finish" volume).
enum class Ending { OpenButton, LastObject, ItemButton, Fight, FinishOnly };

[[nodiscard]] const char* endingName(Ending ending);

// What a bot reads of the game each frame: what the player sees on the screen (the battery,
// the buttons that show, the result screens, what the crosshair rests on) and what the state
// dump shows of the level (where things stand, what is left to grab, which zombies hunt).
// It writes nothing.
class BotView {
 public:
  explicit BotView(engine::World& world) : world_(world) {}

  [[nodiscard]] engine::World& world() const { return world_; }
  [[nodiscard]] int level() const;
  [[nodiscard]] int mode() const;
  [[nodiscard]] const game::LevelSetting* entry() const;
  [[nodiscard]] Ending ending() const;

  // The player: null before the level scene is there.
  [[nodiscard]] engine::Object* player() const;
  [[nodiscard]] engine::Vec3 feet() const;
  [[nodiscard]] engine::Vec3 eye() const;
  // Degrees clockwise seen from above, 0 along -z; the camera's pitch, positive up.
  [[nodiscard]] float heading() const;
  [[nodiscard]] float pitch() const;
  // The look's degrees per unit of look axis.
  [[nodiscard]] float lookSensitivity() const;
  [[nodiscard]] bool alive() const;

  // The level's objects still to grab, in the order the direction arrow points at them.
  [[nodiscard]] std::vector<engine::Object*> objectsLeft() const;
  // Trigger volumes by tag that stand in the level now: their middle in the world.
  [[nodiscard]] std::vector<engine::Vec3> volumes(const std::string& tag) const;
  // Where the level's open or item button is offered: the openable objects' volumes and the
  // zones that show a button while the player stands inside (the truck's).
  [[nodiscard]] std::vector<engine::Vec3> buttonZones() const;
  // The story zombies still hunting (their pursuit running), nearest first.
  [[nodiscard]] std::vector<game::PursuingZombie*> zombies() const;
  // Every zombie of the level being played: the hunters, the story zombie behind its gate among
  // them, and the ambushes that kill on touch.
  [[nodiscard]] std::size_t zombieCount() const;
  // The fight's story zombie: the one the level's fight objects name, whose death ends it.
  [[nodiscard]] bool isStoryZombie(const engine::Object& zombie) const;
  // Where a shot at this zombie should go: the middle of its chest.
  [[nodiscard]] static engine::Vec3 chest(const game::PursuingZombie& zombie);

  // The battery gauge, 1 full to 0 empty.
  [[nodiscard]] float battery() const;
  [[nodiscard]] bool levelCompleteShown() const;
  [[nodiscard]] bool levelFailedShown() const;
  [[nodiscard]] bool grabButtonShown() const;
  [[nodiscard]] bool fireButtonShown() const;
  // One of the level's open or item buttons shows.
  [[nodiscard]] bool actionButtonShown() const;
  // The object the crosshair rests on within reach, or null.
  [[nodiscard]] engine::Object* underCrosshair(float reach) const;
  // Nothing solid between two points (trigger volumes and the player do not count).
  [[nodiscard]] bool clearLine(engine::Vec3 from, engine::Vec3 to, const engine::Object* target) const;
  // Hit mode's score as its label shows it (": 40" reads 40).
  [[nodiscard]] int hitScore() const;
  // The rounds in hit mode's magazine, as its label shows them.
  [[nodiscard]] int hitAmmo() const;

 private:
  [[nodiscard]] bool shown(const std::string& path) const;
  // The number a label shows, after whatever comes before it; 0 without one.
  [[nodiscard]] int labelNumber(const std::string& path) const;

  engine::World& world_;
};

}  // namespace bots
