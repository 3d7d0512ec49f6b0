#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "BenchWorld.h"
#include "engine/core/SceneFile.h"

namespace bench {
namespace {

// 5,000 objects in 1,000 groups of a parent and four children, each with a transform,
// a component with fields and a reference to its neighbour: like a level scene, only bigger.
std::string sceneWith5000Objects() {
  std::ostringstream text;
  text << "{\"objects\": [\n";
  for (int group = 0; group < 1000; ++group) {
    const int previous = group == 0 ? 0 : group - 1;
    text << (group == 0 ? "" : ",\n") << R"({"id": "g)" << group << R"(", "name": "Group )" << group
         << R"(", "position": [)" << group % 40 << ", 0, " << group / 40
         << R"(], "components": [{"type": "Ticker", "fields": {"speed": 2.5, "target": "g)" << previous
         << R"("}}], "children": [)";
    for (int child = 0; child < 4; ++child) {
      text << (child == 0 ? "" : ", ") << R"({"name": "Part", "active": )" << (child == 3 ? "false" : "true")
           << R"(, "position": [0, )" << child
           << R"(, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1], "components": [{"type": "Ticker", "fields": {"target": "g)"
           << group << R"("}}]})";
    }
    text << "]}";
  }
  text << "\n]}\n";
  return text.str();
}

// Parsing, checking and building a 5,000-object scene, as a load does.
void BM_Load5000ObjectScene(benchmark::State& state) {
  const std::string text = sceneWith5000Objects();
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = std::make_unique<BenchWorld>();
    state.ResumeTiming();
    std::string error;
    auto file = engine::SceneFile::parse(text, "bench.json", bench->registry, error);
    if (file == nullptr) {
      state.SkipWithError(error.c_str());
      return;
    }
    file->build(*bench->world);
    benchmark::DoNotOptimize(bench->world->objects().size());
    state.PauseTiming();
    bench.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = 5000;
  state.counters["file_kib"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_Load5000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
