/*
 * Keeps one entry per recorded frame and works everything out only when the report is asked for. A
 * frame whose scene changed counts as a switch and stays out of the per-scene figures; the second
 * half of the report tells of it instead. The switch report relies on the entries being in the
 * order the frames ran.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/core/Log.h"

namespace app {

namespace {

std::string milliseconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f ms", value);
  return text;
}

}  // namespace

void FrameStats::record(const std::string& sceneBefore, const std::string& sceneAfter, double startedAt,
                        double milliseconds) {
  frames_.push_back({sceneBefore, sceneAfter, startedAt, milliseconds});
}

FrameStats::Summary FrameStats::summarise(std::vector<double> milliseconds) {
  Summary summary;
  // A scene seen only in its switch frame has no times; the zeros returned here also avoid a
  // division by zero.
  if (milliseconds.empty()) return summary;
  std::sort(milliseconds.begin(), milliseconds.end());
  summary.frames = static_cast<int>(milliseconds.size());
  summary.mean = std::accumulate(milliseconds.begin(), milliseconds.end(), 0.0) / summary.frames;
  // The nearest rank: the smallest time that at least 99 % of the frames keep within.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * summary.frames));
  // With 150 frames the rank is ceil(148.5) = 149, so index 148 of the sorted times, and one
  // slower frame lies beyond it.
  summary.p99 = milliseconds[std::max<std::size_t>(rank, 1) - 1];
  summary.worst = milliseconds.back();
  return summary;
}

void FrameStats::report(engine::Log& log) const {
  std::vector<std::string> scenes;
  for (const Frame& frame : frames_) {
    if (std::find(scenes.begin(), scenes.end(), frame.sceneAfter) == scenes.end()) scenes.push_back(frame.sceneAfter);
  }
  for (const std::string& scene : scenes) {
    std::vector<double> times;
    for (const Frame& frame : frames_) {
      if (frame.sceneAfter == scene && frame.sceneBefore == scene) times.push_back(frame.milliseconds);
    }
    const Summary summary = summarise(times);
    log.info("app", "frame times in \"" + scene + "\": " + std::to_string(summary.frames) + " frames, mean " +
                        milliseconds(summary.mean) + ", p99 " + milliseconds(summary.p99) + ", worst " +
                        milliseconds(summary.worst));
  }
  // The scene before a switch began at the frame after the switch into it (or the run's start).
  std::size_t sceneStart = 0;
  for (std::size_t index = 0; index < frames_.size(); ++index) {
    const Frame& frame = frames_[index];
    if (frame.sceneBefore == frame.sceneAfter) continue;
    // When the switch came in the last recorded frame there is none after it, and the switch frame
    // itself stands in.
    const Frame& firstAfter = frames_[std::min(index + 1, frames_.size() - 1)];
    // If the earlier scene's first frame started at 100 ms, and the new scene's first frame
    // started at 400 ms and took 20 ms, the load is 400 + 20 - 100 = 320 ms.
    const double load = firstAfter.startedAt + firstAfter.milliseconds - frames_[sceneStart].startedAt;
    log.info("app", "switch from \"" + frame.sceneBefore + "\" to \"" + frame.sceneAfter + "\": the switch frame took " +
                        milliseconds(frame.milliseconds) + ", the load " + milliseconds(load) + " from the first frame of \"" +
                        frame.sceneBefore + "\" to the end of the first of \"" + frame.sceneAfter + "\"");
    // This may be one past the end after a switch in the last frame, but the loop then stops
    // before using it as an index.
    sceneStart = index + 1;
  }
}

}  // namespace app
