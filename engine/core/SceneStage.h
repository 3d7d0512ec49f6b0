#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Object;
class SceneFile;
class World;

// A scene file's objects built apart from the world, a slice at a time, so that a loading
// screen can spread the work over its frames. Until attach() the objects are nobody's: the
// world does not find, update or count them, and none of their components has been told it
// was created or enabled. A stage dropped before attach() takes its objects with it, and
// they never hear of their end either.
//
// Building runs on the main thread (it reads the world's registry and writes its log) but
// between frames, so nothing of the world's frame sees a half-built scene.
class SceneStage {
 public:
  // A budget that builds everything in one call.
  static constexpr std::size_t kEverything = std::numeric_limits<std::size_t>::max();

  // The file must outlive the stage.
  SceneStage(const SceneFile& file, World& world);
  ~SceneStage();
  SceneStage(const SceneStage&) = delete;
  SceneStage& operator=(const SceneStage&) = delete;

  // Goes on building for about `steps` steps: making an object is one step and one more for
  // each of its components, setting one component's fields is one (fields wait until every
  // object exists, as they may refer to any of them). The object under way is finished, so
  // a call may go a few steps over. True once everything is built.
  bool buildSome(std::size_t steps);
  [[nodiscard]] bool built() const;
  // 0 before the first step, 1 once built.
  [[nodiscard]] float builtFraction() const;
  // Objects made so far (for the tests and the statistics).
  [[nodiscard]] std::size_t objectsMade() const;

  // Hands the built objects to the world: registered in file order, made active in the
  // hierarchy, then created and enabled object by object in file order. Returns the root
  // objects. Only once, and only when built().
  std::vector<Object*> attach();

 private:
  struct Work;  // the builder's state, kept out of this header with the parser's types
  std::unique_ptr<Work> work_;
};

}  // namespace engine
