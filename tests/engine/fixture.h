#pragma once
// Small in-code art for the engine tests: clips described by a few lines instead of art files.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/library.h"
#include "engine/stage.h"

namespace enginetest {

using namespace engine;

// A box drawing of the given size, its origin at the top left.
const Drawing* box(const std::string& name, double w, double h);
// A clip symbol with `frames` frames and labels.
ClipDef& clipDef(const std::string& name, int frames, std::vector<Label> labels = {});
// Places `symbol` as `instance` on frames first..last of `clip` (at x, y on every frame).
Placement& place(ClipDef& clip, const std::string& instance, const std::string& symbol, int first,
                 int last, double x = 0, double y = 0);

// A fresh library and stage for each test.
class EngineTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;
  std::shared_ptr<Stage> stage;
  std::vector<std::string> trace;
  std::function<void(const std::string&)> log = [this](const std::string& s) {
    trace.push_back(s);
  };
};

// A trace-writing clip class bound by tests: every frame entry of a bound clip is logged as
// "<name>@<frame>".
class TracedClip : public Clip {
 public:
  static std::function<void(const std::string&)>* sink;
  TracedClip();
};

std::string join(const std::vector<std::string>& v);

}  // namespace enginetest
