#pragma once

namespace engine {
class World;
}

namespace game {

// Binds what the first-person kit raises (game/kit/KitEvents.h) to the game's behaviours in
// a new world: each call goes to whichever behaviour is registered when the kit raises it.
//   died            the screen manager's level-failed event;
//   sprintReleased  the battery timer's drain per tick becomes 1 / its time left;
//   magazineShot    hit mode's setScore;
//   playEffect      the sound service (made on first use);
//   used            PlayerGameManager.GrabButtonPressed, and its GrabButton is the grab button;
//   waypointPath    the wayPoint of the chosen level's LevelSetting.
void bindKit(engine::World& world);

}  // namespace game
