#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

// Makes the colliders of its object (and of its descendants) a moving body. A dynamic body
// (not kinematic) is moved by the physics step, which writes its position and rotation back
// to the object; its shape is made of the solid box, sphere and capsule colliders on its own
// object, while colliders on descendants (and triggers) ride along like kinematic ones. A
// kinematic body is moved by game code and pushes dynamic bodies aside. Contacts and trigger
// events need a Rigidbody on at least one of the two objects. Mass in kilograms (typical 1).
class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;

  // World-space velocity of a dynamic body, metres per second (zero for kinematic ones).
  [[nodiscard]] Vec3 velocity() const;
  void setVelocity(Vec3 velocity);
  // A change of velocity right now, mass-weighted (impulse in newton-seconds).
  void addImpulse(Vec3 impulse);

  static void describe(TypeBuilder<Rigidbody>& type);

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
