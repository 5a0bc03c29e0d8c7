// The engine's tick on a tree of 500 clips, a few levels deep, half of them playing, with frame
// scripts and tweened key frames: the cost of one tick with no rendering.

#include <benchmark/benchmark.h>

#include "engine/library.h"
#include "engine/stage.h"

namespace {

int scriptRuns = 0;

// A clip that counts a couple of its frames, as game clips do.
class Counting : public engine::Clip {
 public:
  Counting() {
    onFrame(1, [] { ++scriptRuns; });
    if (frames() >= 5) onFrame(5, [] { ++scriptRuns; });
  }
};

engine::Placement place(const engine::ClipDef& def, int index, int frames) {
  engine::Placement p;
  p.name = "c" + std::to_string(index);
  p.symbol.kind = engine::SymbolKind::Clip;
  p.symbol.clip = &def;
  p.first = 1;
  p.last = frames;
  engine::KeyFrame a{1, index * 10.0, 0, 1, 1, 0, 1, true};
  engine::KeyFrame b{frames, index * 10.0 + 5, 5, 1.1, 1.1, 10, 0.8, false};
  p.keys = frames > 1 ? std::vector<engine::KeyFrame>{a, b} : std::vector<engine::KeyFrame>{a};
  return p;
}

// 1 root, 10 groups of 7 clips, each holding 6 leaves: 501 clips.
void defineTree() {
  auto& lib = engine::library();
  if (lib.clip("Bench_root")) return;  // the benchmark runs its body more than once
  auto& leaf = lib.addClip("Bench_leaf");
  leaf.frames = 20;
  auto& mid = lib.addClip("Bench_mid");
  mid.frames = 12;
  for (int i = 0; i < 6; ++i) mid.placements.push_back(place(leaf, i, mid.frames));
  auto& group = lib.addClip("Bench_group");
  group.frames = 8;
  for (int i = 0; i < 7; ++i) group.placements.push_back(place(mid, i, group.frames));
  auto& root = lib.addClip("Bench_root");
  for (int i = 0; i < 10; ++i) root.placements.push_back(place(group, i, 1));
  for (const char* name : {"Bench_leaf", "Bench_mid", "Bench_group", "Bench_root"})
    lib.bind<Counting>(name);
}

int countAndHalve(engine::Node& n, int& index) {
  int clips = 0;
  if (auto* c = dynamic_cast<engine::Clip*>(&n)) {
    ++clips;
    if (index++ % 2) c->stop();
  }
  if (n.isContainer())
    for (auto& child : static_cast<engine::Container&>(n).children())
      clips += countAndHalve(*child, index);
  return clips;
}

void BM_TickOf500Clips(benchmark::State& state) {
  defineTree();
  auto stage = std::make_shared<engine::Stage>();
  stage->add(engine::library().build("Bench_root"));
  int index = 0;
  int clips = countAndHalve(*stage, index);
  scriptRuns = 0;
  for (auto _ : state) stage->tick(0.04);
  state.counters["clips"] = clips;
  state.counters["scripts/tick"] =
      benchmark::Counter(scriptRuns, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickOf500Clips)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
