#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// The player's use ray: every frame a ray from the camera (this object, or `eye`) along its
// forward. While it rests on an object tagged "Usable" the grab button shows, otherwise it
// is hidden. A completed use on that object, the "Use" button or Use() from the on-screen
// grab button, raises the kit's used with it (the game grabs it), then hides the button.
// Colliders on children count as their tagged ancestor's.
//
// "Use" is the key (E, gamepad A) for every action button a level shows, since a captured
// mouse or a gamepad cannot reach them: with nothing usable in reach it presses the first of
// actionButtons that is showing (a level's open or item button).
class UseRay : public engine::Behaviour {
 public:
  // Where the ray starts and points; this object when not set.
  engine::Ref<engine::Object> eye;
  // Metres the ray reaches.
  float range = 3.0f;
  // Shown while a usable object is in reach; the kit's grabButton (the game's) when not set.
  engine::Ref<engine::Object> GrabButton;
  // The level's other action buttons, pressed by "Use" while showing.
  std::vector<engine::Ref<engine::Object>> actionButtons;

  // The completed use: grabs what the ray rests on, if anything.
  void Use();

  // The usable object the ray rested on this frame, or null.
  [[nodiscard]] engine::Object* target() const { return target_.get(); }

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<UseRay>& type);

 protected:
  void update() override;
  void onDisable() override;

 private:
  [[nodiscard]] engine::Object* button() const;
  void look();
  // Presses the first action button showing; false when none is.
  bool pressActionButton();

  engine::Ref<engine::Object> target_;
};

}  // namespace game
