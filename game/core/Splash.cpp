/*
 * Runs the start-up scene frame by frame: start() notes the real time and asks for the splash
 * advertisement, update() watches the card come and go, and moveOn() begins the scene change.
 */
#include "game/core/Splash.h"

#include "engine/ads/Ads.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/SceneFlow.h"

namespace game {

void Splash::start() {
  startedAt_ = world().time().realTime();
  world().system<engine::Ads>().splash().showSplash();
}

void Splash::update() {
  // Every press goes to the service (its exit advertisement), whatever is on screen.
  if (world().input().backKeyDown()) (void)world().system<engine::Ads>().splash().onBackPressed();
  // Keeps moveOn() to one run.
  if (leaving_) return;
  if (flow::adOnScreen(world())) {
    adSeen_ = true;
    return;
  }
  // Reached only with no card up, so adSeen_ here means it has closed.
  if (adSeen_ || world().time().realTime() - startedAt_ >= noAdSeconds) moveOn();
}

void Splash::moveOn() {
  leaving_ = true;
  if (fade) {
    fade->startRoutine(fade->FadeAndLoadScene(CameraFade::FadeDirection::In, nextScene));
  } else {
    flow::changeScene(world(), nextScene);
  }
}

void Splash::describe(engine::TypeBuilder<Splash>& type) {
  type.field("nextScene", &Splash::nextScene).field("noAdSeconds", &Splash::noAdSeconds).field("fade", &Splash::fade);
}

}  // namespace game
