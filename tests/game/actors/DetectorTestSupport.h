#pragma once

#include <cmath>
#include <string>

#include "engine/core/DebugLines.h"
#include "engine/core/Object.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {

// Steps whole frames until at least this much more game time has passed, like
// GameWorld::seconds, but never for ever: a frame in which game time does not advance (a
// level event set the time scale to 0) ends the wait with a failure, and so does a wait
// that takes more than four times the frames it should.
inline void stepSeconds(GameWorld& game, double amount, float frame = kFrame) {
  const double until = game.world->time().time() + amount - 1e-6;
  const long limit = 4L * static_cast<long>(std::ceil(amount / frame)) + 10L;
  for (long i = 0; game.world->time().time() < until; ++i) {
    if (i == limit) {
      ADD_FAILURE() << "game time did not reach " << until << " in " << limit << " frames";
      return;
    }
    const double before = game.world->time().time();
    game.world->step(frame);
    if (game.world->time().time() <= before) {
      ADD_FAILURE() << "game time stopped at " << before << " (time scale " << game.world->time().timeScale()
                    << ") while waiting for " << until;
      return;
    }
  }
}

// A game world with the physics components known to scene files, a player capsule named
// "FPS Player" and helpers to put walls and eyes into it.
struct DetectorWorld : GameWorld {
  engine::Object* player = nullptr;

  DetectorWorld() {
    player = &world->createObject("FPS Player");
    auto& body = player->addComponent<engine::CapsuleCollider>();
    body.radius = 0.4f;
    body.height = 1.8f;
    body.shapeChanged();
  }

  engine::Physics& physics() { return world->system<engine::Physics>(); }

  // GameWorld::seconds, bounded.
  void seconds(double amount) { stepSeconds(*this, amount); }

  // An eye at the position looking along -z turned by yaw degrees about the vertical.
  engine::Object& eye(engine::Vec3 position, float yaw = 0.0f) {
    engine::Object& made = world->createObject("Eye");
    made.transform().setPosition(position);
    made.transform().setEulerAngles(engine::Vec3(0.0f, yaw, 0.0f));
    return made;
  }

  engine::Object& wall(engine::Vec3 position, engine::Vec3 size, const std::string& name = "Wall") {
    engine::Object& made = world->createObject(name);
    made.transform().setPosition(position);
    auto& box = made.addComponent<engine::BoxCollider>();
    box.size = size;
    box.shapeChanged();
    return made;
  }

  void placePlayer(engine::Vec3 position) {
    player->transform().setPosition(position);
    physics().syncTransforms();
  }
};

}  // namespace game::testing
