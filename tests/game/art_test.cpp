// The game frame's art carries every instance, frame and label that the code drives.

#include "art_check.h"

namespace arttest {
namespace {

// The tables in game/frame_art.cpp and host/shell/host_art.cpp, which the program checks at start
// too.
TEST_F(ArtTest, TheFrameAndTheHostMeetTheirTables) {
  expectTableMet("the game frame");
  expectTableMet("the host's intro");
}

TEST_F(ArtTest, TheScoreBoxKeepsOneScoreBoxOffTheStageUntilItComesIn) {
  auto box = build("Levelup_186");
  auto* first = box->findAs<engine::Container>("scoreBox");
  ASSERT_NE(first, nullptr);
  for (const char* n : {"levelScore", "bonusScore", "mySmiley", "btnNext"})
    EXPECT_NE(first->find(n), nullptr) << n;
  EXPECT_NE(first->findAs<engine::Text>("levelScore"), nullptr);
  stage->add(box);
  auto b = first->stageBounds();
  ASSERT_TRUE(b.has_value());
  EXPECT_FALSE(b->overlaps({0, 0, 800, 480})) << "at rest the box lies off the stage";
  for (int f = 2; f <= 15; ++f) {
    box->stopAt(f);
    EXPECT_EQ(box->find("scoreBox"), first) << "the same instance through frame " << f;
  }
  EXPECT_TRUE(first->stageBounds()->overlaps({0, 0, 800, 480}));
}

}  // namespace
}  // namespace arttest
