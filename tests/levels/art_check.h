#pragma once
// The art against what the code drives: the requirement table a screen or level keeps beside its
// code, the same one the program checks at start, run on the whole library.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/library.h"
#include "engine/stage.h"

namespace arttest {

using engine::Clip;

// The whole art library loaded with every class bound.
class ArtTest : public ::testing::Test {
 protected:
  void SetUp() override;
  std::shared_ptr<engine::Stage> stage = std::make_shared<engine::Stage>();
};

// The same, with one level clip built from it.
class LevelArtTest : public ArtTest {
 protected:
  explicit LevelArtTest(std::string levelClass) : levelClass_(std::move(levelClass)) {}
  void SetUp() override;
  std::shared_ptr<engine::Clip> level;

 private:
  std::string levelClass_;
};

// The table of `owner` (as it names itself) finds nothing missing in the library.
void expectTableMet(const std::string& owner);
// Builds a symbol (fails the test if it is not a clip).
std::shared_ptr<Clip> build(const std::string& symbol);
// The clip's children named `names` exist on `frame`.
void expectChildren(Clip& clip, int frame, const std::vector<std::string>& names);
void expectLabels(const Clip& clip, const std::vector<std::string>& labels);
void expectFramesAtLeast(const std::string& symbol, int frames);
// At `label`, the figure holds (as a child or grandchild) a clip of class `cls`.
void expectPoseAt(Clip& figure, const std::string& label, const std::string& cls);
// A hit zone: nothing in it but boxes that are not drawn.
void expectInvisibleZone(const Clip& zone);
// A clip whose frames are states: it stands on its frame until the code moves it.
void expectStandsStill(const Clip& clip);
// The children `names` are on every frame of the clip, each the same instance throughout (code
// that keeps a pointer to one may keep it across the clip's frames).
void expectSameOnEveryFrame(Clip& clip, const std::vector<std::string>& names);
// No press lands on the node or anything in it: it takes none, and neither does any clip inside
// whose children's presses come up to it.
void expectTakesNoPresses(const engine::Node& node);
// The clip's children whose names start with `prefix` are exactly `names` (in any order).
void expectChildrenNamedExactly(const Clip& clip, const std::string& prefix,
                                std::vector<std::string> names);

}  // namespace arttest
