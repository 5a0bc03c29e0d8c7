/*
 * Registers drawings and clips in the shared library from code, and gives each test an empty
 * library and a new stage. Traced clips report to one static sink, which points at the running
 * test's log between SetUp and TearDown.
 */
#include "fixture.h"

#include "engine/tween.h"

namespace enginetest {

std::function<void(const std::string&)>* TracedClip::sink = nullptr;

const Drawing* box(const std::string& name, double w, double h) {
  Drawing& d = library().addDrawing(name);
  d.kind = DrawingKind::Box;
  d.image = d.hit = Box{0, 0, w, h};
  return &d;
}

ClipDef& clipDef(const std::string& name, int frames, std::vector<Label> labels) {
  ClipDef& c = library().addClip(name);
  c.frames = frames;
  c.labels = std::move(labels);
  return c;
}

Placement& place(ClipDef& clip, const std::string& instance, const std::string& symbol, int first,
                 int last, double x, double y) {
  Placement& p = clip.placements.emplace_back();
  p.name = instance;
  auto sym = library().symbol(symbol);
  // The placed symbol must already be registered, so define the inner clip before the outer one.
  if (!sym) throw ArtError("test fixture: no symbol " + symbol);
  p.symbol = *sym;
  p.first = first;
  p.last = last;
  KeyFrame k;
  k.frame = first;
  k.x = x;
  k.y = y;
  p.keys.push_back(k);
  return p;
}

TracedClip::TracedClip() {
  for (int f = 1; f <= frames(); ++f)
    onFrame(f, [this, f] {
      // The sink is checked when the frame script runs, so a clip entering frames while none is
      // set logs nothing.
      if (sink) (*sink)(name() + "@" + std::to_string(f));
    });
}

void EngineTest::SetUp() {
  library().clear();
  stage = std::make_shared<Stage>();
  TracedClip::sink = &log;
}

void EngineTest::TearDown() {
  TracedClip::sink = nullptr;
  Tween::stopAll();
  stage.reset();
  library().clear();
}

std::string join(const std::vector<std::string>& v) {
  std::string s;
  for (auto& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

}  // namespace enginetest
