/*
 * Ramps the alpha of an image one step per frame inside a routine and can change the scene
 * afterwards. The bindable methods start the routines, Fade loops over SetColorImage, and the loop
 * ends when the counter that SetColorImage moves passes its limit.
 */
#include "game/core/CameraFade.h"

#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "game/core/SceneFlow.h"

namespace game {

void CameraFade::SetColorImage(float& alpha, FadeDirection fadeDirection) {
  if (fadeOutUIImage) {
    engine::Color color = fadeOutUIImage->color();
    color.a = alpha;
    fadeOutUIImage->setColor(color);
  }
  // A fade speed of 0 would never end; a whole fade then takes one frame.
  const float step = fadeSpeed > 0.0f ? world().time().deltaTime() * (1.0f / fadeSpeed) : 2.0f;
  // With fadeSpeed 0.8 and a frame of 0.02 s the step is 0.025, about 40 frames for a fade. The
  // fallback step of 2 takes either counter past its limit at once: 1 to -1, or 0 to 2.
  alpha += fadeDirection == FadeDirection::Out ? -step : step;
}

engine::Routine CameraFade::Fade(FadeDirection fadeDirection) {
  if (fadeDirection == FadeDirection::Out) {
    float alpha = 1.0f;
    while (alpha >= 0.0f) {
      SetColorImage(alpha, fadeDirection);
      co_await engine::nextFrame();
    }
    // The value below 0 that ends the loop is never drawn, so a faint remainder may be left;
    // disabling the image removes it.
    if (fadeOutUIImage) fadeOutUIImage->setEnabled(false);
  } else {
    // An earlier fade out leaves the image disabled, and changing its alpha alone would not bring
    // it back.
    if (fadeOutUIImage) fadeOutUIImage->setEnabled(true);
    float alpha = 0.0f;
    while (alpha <= 1.0f) {
      SetColorImage(alpha, fadeDirection);
      co_await engine::nextFrame();
    }
  }
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle by the time the fade ends.
engine::Routine CameraFade::FadeAndLoadScene(FadeDirection fadeDirection, std::string sceneToLoad) {
  co_await Fade(fadeDirection);
  flow::changeScene(world(), sceneToLoad);
}

void CameraFade::FadeIn() { startRoutine(Fade(FadeDirection::In)); }
void CameraFade::FadeOut() { startRoutine(Fade(FadeDirection::Out)); }
void CameraFade::FadeToScene(std::string sceneToLoad) {
  startRoutine(FadeAndLoadScene(FadeDirection::In, std::move(sceneToLoad)));
}

void CameraFade::dumpState(engine::StateWriter& out) const {
  out["alpha"] = fadeOutUIImage ? fadeOutUIImage->color().a : 0.0f;
  out["drawn"] = fadeOutUIImage && fadeOutUIImage->enabled();
}

void CameraFade::describe(engine::TypeBuilder<CameraFade>& type) {
  type.field("fadeOutUIImage", &CameraFade::fadeOutUIImage)
      .field("fadeSpeed", &CameraFade::fadeSpeed)
      .method("FadeIn", &CameraFade::FadeIn)
      .method("FadeOut", &CameraFade::FadeOut)
      .method("FadeToScene", &CameraFade::FadeToScene);
}

}  // namespace game
