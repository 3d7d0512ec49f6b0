#pragma once

#include "tests/bots/driver/Bot.h"

namespace bots {

// What the bots of the level tests set out to do, worked out from the level as a player
// finds it, so that a new level needs no new bot.

// Every object in the direction arrow's order, then the level's rule: the open or item
// button where it shows, or the story zombie's death; then the exit if the level is not won.
[[nodiscard]] Bot::Planner completingPlan();
// Straight to the exit ("Finish"), nothing on the way.
[[nodiscard]] Bot::Planner rushingPlan();
// In front of the zombie nearest the spawn, then stand there.
[[nodiscard]] Bot::Planner standingPlan();
// Stay at the spawn and shoot whatever comes.
[[nodiscard]] Bot::Planner holdingPlan();

}  // namespace bots
