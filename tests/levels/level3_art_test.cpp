// Level 3's art carries every instance, label, pose and frame its code and clips drive: the
// table in levels/level3/level3_art.cpp, which the program checks at start too.

#include "art_check.h"

namespace arttest {
namespace {

TEST_F(ArtTest, Level3MeetsItsTable) {
  expectTableMet("level 3");
}

}  // namespace
}  // namespace arttest
