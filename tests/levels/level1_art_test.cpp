// Level 1's art carries every instance, label, pose and frame its code and clips drive: the
// table in levels/level1/level1_art.cpp, which the program checks at start too.

#include "art_check.h"

namespace arttest {
namespace {

TEST_F(ArtTest, Level1MeetsItsTable) {
  expectTableMet("level 1");
}

// Carried copies wait off the stage until a drag brings them in.
TEST_F(ArtTest, Level1ParksItsCarriedCopiesOffTheStage) {
  for (const char* symbol : {"Step1_Velmora", "Step1A_Velmora"}) {
    auto level = build(symbol);
    ASSERT_NE(level, nullptr);
    int copies = 0;
    for (auto& c : level->children()) {
      // Dapple, Dbaby_pain ...: a D before the name of what it copies.
      if (c->name().size() > 1 && c->name()[0] == 'D' && std::islower(uint8_t(c->name()[1]))) {
        EXPECT_LE(c->x(), -600) << symbol << "." << c->name() << " is parked off the stage";
        ++copies;
      }
    }
    EXPECT_GT(copies, 0) << symbol;
  }
}

// The standing laugh shows the hand-over button, in either of its two drawings.
TEST_F(ArtTest, Level1sStandingLaughShowsTheHandOver) {
  auto level = build("Step1_Velmora");
  auto& stand = level->childAs<Clip>("baby_stand");
  stand.stopAt("laugh");
  bool laughs = false;
  for (auto& c : stand.children())
    laughs |= c->className() == "bodyBabylaugh1_274" || c->className() == "bodyBabylaugh1copy_69";
  EXPECT_TRUE(laughs);
}

}  // namespace
}  // namespace arttest
