#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/kit/KitComponents.h"
#include "game/kit/MouseLook.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {

inline std::string kitFixture(const std::string& name) {
  return std::string(DIMLIGHT_SOURCE_DIR) + "/tests/game/kit/fixtures/kit/" + name;
}

// A game world with physics and the kit's components, a 40 x 40 m floor whose top is at
// y = 0, and a player: "FPS Player" tagged "Player", an upright capsule (radius 0.4, 1.8 m,
// its middle at the object) with a kinematic body, the walker, and a camera looking along
// the body's forward with the mouse look.
struct KitWorld : GameWorld {
  engine::Object* player = nullptr;
  engine::Object* camera = nullptr;
  FirstPersonWalker* walker = nullptr;
  MouseLook* look = nullptr;

  explicit KitWorld(engine::SceneList scenes = engine::SceneList::fromEntries({}), bool withPlayer = true)
      : GameWorld(std::move(scenes)) {
    if (withPlayer) makePlayer();
  }

  void makePlayer() {
    box({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}, "Floor");
    player = &world->createObject("FPS Player");
    player->setTag("Player");
    player->transform().setPosition({0.0f, 0.92f, 0.0f});
    auto& body = player->addComponent<engine::CapsuleCollider>();
    body.radius = 0.4f;
    body.height = 1.8f;
    body.shapeChanged();
    player->addComponent<engine::Rigidbody>().isKinematic = true;
    walker = &player->addComponent<FirstPersonWalker>();
    camera = &world->createObject("Camera", player);
    camera->setTag("MainCamera");
    camera->transform().setLocalPosition({0.0f, 0.7f, 0.0f});
    look = &player->addComponent<MouseLook>();
    look->camera = camera;
  }

  engine::Physics& physics() { return world->system<engine::Physics>(); }

  // A solid box; rotation in Euler degrees.
  engine::Object& box(engine::Vec3 position, engine::Vec3 size, const std::string& name = "Box",
                      engine::Vec3 rotation = engine::Vec3(0.0f)) {
    engine::Object& made = world->createObject(name);
    made.transform().setPosition(position);
    made.transform().setEulerAngles(rotation);
    auto& collider = made.addComponent<engine::BoxCollider>();
    collider.size = size;
    collider.shapeChanged();
    return made;
  }

  // Faces the player along the world direction (turning the body about the vertical).
  void face(engine::Vec3 direction) {
    player->transform().lookAt(player->transform().position() + engine::Vec3(direction.x, 0.0f, direction.z));
  }

  void hold(std::string_view button) { world->input().press(button); }
  void letGo(std::string_view button) { world->input().release(button); }
  void walk(float forward, float right = 0.0f) {
    world->input().setAxis(engine::axes::kVertical, forward);
    world->input().setAxis(engine::axes::kHorizontal, right);
  }

  [[nodiscard]] engine::Vec3 at() const { return player->transform().position(); }
};

}  // namespace game::testing
