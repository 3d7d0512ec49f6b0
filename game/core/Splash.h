#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/core/CameraFade.h"

namespace game {

// The splash scene: it hands the start-up screen and the back key to the advertising
// service's splash service, and moves on to the main menu once the splash advertisement
// has been closed, or after noAdSeconds of real time when none shows up.
//
// Scene file ("Splash"): nextScene ("MainMenu"), noAdSeconds (2), fade (a CameraFade that
// covers the screen before the load; none loads at once).
class Splash : public engine::Behaviour {
 public:
  std::string nextScene = "MainMenu";
  float noAdSeconds = 2.0f;
  engine::Ref<CameraFade> fade;

  // Whether the splash has started moving on.
  [[nodiscard]] bool leaving() const { return leaving_; }

  static void describe(engine::TypeBuilder<Splash>& type);

 protected:
  void start() override;
  void update() override;

 private:
  void moveOn();

  double startedAt_ = 0.0;
  bool adSeen_ = false;
  bool leaving_ = false;
};

}  // namespace game
