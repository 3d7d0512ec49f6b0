#pragma once

#include <string>
#include <vector>

namespace engine {
class Log;
}

namespace app {

// The wall-clock cost of each frame of a run, told per scene at its end: how many frames,
// their mean, 99th percentile and worst; for each scene the run switched into, the frame
// that switched (building its objects) and the whole load, from the first frame of the
// scene before it (the loading screen) to the end of the new scene's first frame.
class FrameStats {
 public:
  // One frame that began in sceneBefore at startedAt (milliseconds into the run) and
  // ended in sceneAfter.
  void record(const std::string& sceneBefore, const std::string& sceneAfter, double startedAt, double milliseconds);
  // One "[app]" line per scene in the order they came, and one per switch.
  void report(engine::Log& log) const;

  struct Summary {
    int frames = 0;
    double mean = 0.0;
    double p99 = 0.0;
    double worst = 0.0;
  };
  [[nodiscard]] static Summary summarise(std::vector<double> milliseconds);

 private:
  struct Frame {
    std::string sceneBefore;
    std::string sceneAfter;
    double startedAt;
    double milliseconds;
  };
  std::vector<Frame> frames_;
};

}  // namespace app
