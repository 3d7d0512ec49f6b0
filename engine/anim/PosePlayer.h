#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimClip.h"
#include "engine/anim/AnimController.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

// Plays clips of one animation file on the parts of one character, fading from the pose
// that was showing into the new clip. A part is the first descendant of the root with the
// track's name (or the descendant at a path of names); its rest pose is the local transform
// it had when first animated. Parts a clip does not move go back to rest.
class PosePlayer {
 public:
  void setController(std::shared_ptr<const AnimController> controller) { controller_ = std::move(controller); }
  [[nodiscard]] const AnimController* controller() const { return controller_.get(); }

  // Starts the clip, fading over fade seconds (0: at once). Unknown clips are ignored.
  bool play(const std::string& clip, float fade, float speed = 1.0f);
  [[nodiscard]] const std::string& clip() const { return current_.clip; }
  [[nodiscard]] bool isPlaying() const { return !current_.clip.empty(); }
  // Seconds the current clip has played (scaled by its speed).
  [[nodiscard]] double clipTime() const { return current_.time; }
  // Whether a clip that does not loop has reached its end.
  [[nodiscard]] bool finished() const;

  // Advances by dt seconds of game time and poses the parts under root.
  void advance(Object& root, float dt);

 private:
  struct Playing {
    std::string clip;
    double time = 0.0;
    float speed = 1.0f;
  };
  struct Part {
    std::string name;
    Ref<Object> object;
    Vec3 restPosition{0.0f};
    Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  Part* part(Object& root, const std::string& name);
  void sample(const Playing& playing, std::vector<Vec3>& positions, std::vector<Vec3>& rotations, Object& root);

  std::shared_ptr<const AnimController> controller_;
  Playing current_;
  Playing previous_;
  float fade_ = 0.0f;
  float faded_ = 0.0f;
  std::vector<Part> parts_;
};

}  // namespace engine
