/*
 * Builds the planners that tell a bot what to do next. A planner is a closure called with the
 * current view; it hands back one goal per call, or nullopt when it has none to give. Those that
 * must remember how far they got keep that in a shared_ptr, so copies of the same planner advance
 * together. Places to walk to are picked by path length over the navigation mesh.
 */
#include "tests/bots/driver/Plans.h"

#include <memory>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "game/actors/PursuingZombie.h"

namespace bots {

namespace {

// The nearest of several places along the mesh from where the player stands.
std::optional<engine::Vec3> nearestByPath(const BotView& view, const std::vector<engine::Vec3>& places) {
  const auto& mesh = view.world().system<engine::NavMesh>();
  std::optional<engine::Vec3> best;
  float bestLength = 0.0f;
  for (const engine::Vec3& place : places) {
    std::vector<engine::Vec3> corners;
    // A place the mesh cannot reach counts as ten times its straight distance: one 8 m off scores
    // 80 and loses to a 50 m path, yet still wins when nothing scores lower.
    const float length = mesh.findPath(view.feet(), place, corners) ? engine::NavMesh::pathLength(corners)
                                                                    : glm::distance(view.feet(), place) * 10.0f;
    if (!best || length < bestLength) {
      best = place;
      bestLength = length;
    }
  }
  return best;
}

std::optional<BotGoal> toTheExit(const BotView& view) {
  const auto finish = nearestByPath(view, view.volumes("Finish"));
  if (!finish) return std::nullopt;
  return BotGoal{BotGoal::Kind::Reach, "the exit", {}, *finish};
}

}  // namespace

// Each call falls through the steps until one returns, so a step with nothing to do costs no call.
// Objects and the fight are looked up again on every call and left only once the view shows none;
// the other steps move on before returning, so each gives its goal at most once.
Bot::Planner completingPlan() {
  enum class Step { Objects, Rule, Wait, Exit, Done };
  auto step = std::make_shared<Step>(Step::Objects);
  return [step](const BotView& view) -> std::optional<BotGoal> {
    if (*step == Step::Objects) {
      const auto left = view.objectsLeft();
      if (!left.empty()) return BotGoal{BotGoal::Kind::Grab, left.front()->name(), left.front(), {}};
      *step = Step::Rule;
    }
    if (*step == Step::Rule) {
      switch (view.ending()) {
        case Ending::OpenButton:
        case Ending::ItemButton: {
          *step = Step::Wait;
          // Without a zone to press in, control goes on to the wait in this same call.
          if (const auto volume = nearestByPath(view, view.buttonZones())) {
            return BotGoal{BotGoal::Kind::PressButton, "the button", {}, *volume};
          }
          break;
        }
        case Ending::Fight: {
          // The story zombie out of its room; a walker on the way is shot only when it comes for the bot.
          for (game::PursuingZombie* zombie : view.zombies()) {
            if (view.isStoryZombie(zombie->object())) {
              // The step stays at Rule, so the same zombie is named again until it leaves the
              // hunting list.
              return BotGoal{BotGoal::Kind::Shoot, zombie->object().name(), &zombie->object(), {}};
            }
          }
          *step = Step::Wait;
          break;
        }
        case Ending::LastObject: *step = Step::Wait; break;
        case Ending::FinishOnly: *step = Step::Exit; break;
      }
    }
    if (*step == Step::Wait) {
      // A level its rule has won ends on its own within a few seconds (5 s after a kill).
      *step = Step::Exit;
      return BotGoal{BotGoal::Kind::Wait, "the rule's delay", {}, {}, 6.0};
    }
    if (*step == Step::Exit) {
      *step = Step::Done;
      return toTheExit(view);
    }
    return std::nullopt;
  };
}

Bot::Planner rushingPlan() {
  auto planned = std::make_shared<bool>(false);
  return [planned](const BotView& view) -> std::optional<BotGoal> {
    if (*planned) return std::nullopt;
    *planned = true;
    return toTheExit(view);
  };
}

Bot::Planner standingPlan() {
  auto planned = std::make_shared<bool>(false);
  return [planned](const BotView& view) -> std::optional<BotGoal> {
    if (*planned) return std::nullopt;
    *planned = true;
    const auto zombies = view.zombies();
    // The flag is already set, so with no zombie hunting at the first call the plan ends for good.
    if (zombies.empty()) return std::nullopt;
    return BotGoal{BotGoal::Kind::StandInTheWay, "in the way of " + zombies.front()->object().name(),
                   &zombies.front()->object(), {}};
  };
}

Bot::Planner holdingPlan() {
  return [](const BotView&) -> std::optional<BotGoal> {
    return BotGoal{BotGoal::Kind::HoldGround, "hold the ground", {}, {}};
  };
}

}  // namespace bots
