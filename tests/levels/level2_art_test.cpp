// Level 2's art carries every instance, label, pose and frame its code and clips drive: the
// table in levels/level2/level2_art.cpp, which the program checks at start too.

#include "art_check.h"

namespace arttest {
namespace {

TEST_F(ArtTest, Level2MeetsItsTable) {
  expectTableMet("level 2");
}

}  // namespace
}  // namespace arttest
