#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace game {

// A full-screen overlay whose alpha is ramped over fadeSpeed seconds of game time, so a
// fade stands still while the game is paused; optionally followed by a scene load.
//
// The menus use it at both ends: a scene starts with the overlay uncovering it (FadeOut,
// bound to a StartTrigger), and the splash screen covers itself before the main menu loads
// (FadeToScene). The overlay should not be a raycast target, so a fade never blocks presses.
//
// Scene file ("CameraFade"): fadeOutUIImage (the overlay Image), fadeSpeed (seconds, 0.8).
class CameraFade : public engine::Behaviour {
 public:
  // In covers the scene (alpha 0 to 1); Out uncovers it (alpha 1 to 0).
  enum class FadeDirection { In = 0, Out = 1 };

  // Only the alpha is driven; red, green and blue are the scene's.
  engine::Ref<engine::Image> fadeOutUIImage;
  float fadeSpeed = 0.8f;

  // Fades to the end, then loads sceneToLoad by name in place of the current scene.
  // The caller runs the routine (startRoutine).
  engine::Routine FadeAndLoadScene(FadeDirection fadeDirection, std::string sceneToLoad);
  // One whole fade. Out ends with the overlay no longer drawn; In leaves it drawn at the
  // last alpha it reached (within one step of 1).
  engine::Routine Fade(FadeDirection fadeDirection);
  // One frame of a fade: the overlay shows the counter's value on entry, then the counter
  // moves by the scaled frame time ÷ fadeSpeed (down for Out, up for In), unclamped.
  void SetColorImage(float& alpha, FadeDirection fadeDirection);

  // Scene-bindable forms: start the routines on this behaviour.
  void FadeIn();
  void FadeOut();
  void FadeToScene(std::string sceneToLoad);

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<CameraFade>& type);
};

}  // namespace game
