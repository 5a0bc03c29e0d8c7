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

}  // namespace arttest
