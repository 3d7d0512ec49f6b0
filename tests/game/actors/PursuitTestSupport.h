#pragma once

#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/actors/FOVDetection.h"
#include "game/actors/FOVDetection1.h"
#include "game/actors/ZombieHandlerScript.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/kit/MouseLook.h"
#include "game/level/PlayerGameManager.h"
#include "game/level/UiManager.h"
#include "tests/game/actors/DetectorTestSupport.h"

namespace game::testing {

inline std::string pursuitFixture(const std::string& name) {
  return std::string(DIMLIGHT_SOURCE_DIR) + "/tests/game/actors/fixtures/pursuit/" + name;
}

// A detector world with navigation and animation, a 30 x 30 m floor with its mesh, and the
// player ("FPS Player", tagged "Player") carrying the walker and a camera tagged "MainCamera".
struct PursuitWorld : DetectorWorld {
  FirstPersonWalker* walker = nullptr;
  MouseLook* look = nullptr;
  engine::Object* camera = nullptr;
  int levelsCompleted = 0;
  int levelsFailed = 0;

  PursuitWorld() {
    engine::AnimLibrary::setFolder(std::string(DIMLIGHT_SOURCE_DIR) + "/assets/anim");
    player->setTag("Player");
    walker = &player->addComponent<FirstPersonWalker>();
    camera = &world->createObject("Camera", player);
    camera->setTag("MainCamera");
    camera->transform().setLocalPosition(engine::Vec3{0.0f, 1.6f, 0.0f});
    look = &player->addComponent<MouseLook>();
    look->camera = camera;
  }
  ~PursuitWorld() { engine::AnimLibrary::setFolder({}); }

  void floor() {
    wall(engine::Vec3{0.0f, -0.25f, 0.0f}, engine::Vec3{30.0f, 0.5f, 30.0f}, "Floor");
    ASSERT_TRUE(world->system<engine::NavMesh>().buildFromWorld()) << capture->text();
  }

  // A UI manager whose level events are counted.
  UiManager& uiManager() {
    auto& made = world->createObject("UI Manager").addComponent<UiManager>();
    made.OnLevelCompleted.addListener([this] { ++levelsCompleted; });
    made.OnLevelFailed.addListener([this] { ++levelsFailed; });
    return made;
  }

  // A detector switched off, so a test says what it sees through isInFov.
  template <class Detector>
  Detector& blindfoldedDetector(engine::Object& zombie) {
    engine::Object& eye = world->createObject("Eye", &zombie);
    eye.transform().setLocalPosition(engine::Vec3{0.0f, 1.6f, 0.0f});
    auto& detector = eye.addComponent<Detector>();
    detector.raycastPoint = &eye;
    detector.player = player;
    detector.setEnabled(false);
    return detector;
  }

  // The eyes a story zombie of the level scene has: 1.6 m up, a 45° half-cone, 15 m of sight.
  template <class Detector>
  Detector& seeingDetector(engine::Object& zombie) {
    Detector& detector = blindfoldedDetector<Detector>(zombie);
    detector.maxAngle = 45.0f;
    detector.maxRadius = 15.0f;
    detector.setEnabled(true);
    return detector;
  }

  // A zombie with an agent, an audio source and a behaviour of type Zombie; its animator has
  // no controller, so the triggers fired stay set for the test to read and reset.
  template <class Zombie>
  Zombie& zombie(engine::Vec3 position, float stoppingDistance = 1.5f) {
    engine::Object& made = world->createObject("Zombie");
    made.setLayer(engine::layers::kEnemy);
    made.transform().setPosition(position);
    auto& agent = made.addComponent<engine::NavMeshAgent>();
    agent.stoppingDistance = stoppingDistance;
    agent.speed = 2.0f;
    made.addComponent<engine::AudioSource>();
    made.addComponent<engine::Animator>();
    auto& behaviour = made.addComponent<Zombie>();
    behaviour.target = player;
    return behaviour;
  }
};

}  // namespace game::testing
