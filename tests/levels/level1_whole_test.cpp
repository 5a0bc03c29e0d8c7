/*
 * Plays level 1 in long runs. One test goes from the intro through both halves to the next
 * tutorial card for four seeds, asking the bubble what it wants and answering with the fixture's
 * moves. The other throws random input at the second half and checks, while it runs, that score,
 * bar, bath count and held prop stay within bounds.
 */
#include "level1_fixture.h"

namespace gametest {
namespace {

class WholeLevel1 : public Level1Play {
 protected:
  // The request the second half's bubble stands ready with next.
  std::string nextRequest() {
    waitUntil(
        [&] { return !B().barFilling && B().canAct() && !B().busy && B().inner() != "blank"; });
    return B().inner();
  }
};

TEST_F(WholeLevel1, FromTheIntroToLevelTwosCardForSeveralSeeds) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    start();
    engine::Random::get().seed(seed);
    startLevel({});
    while (playRequest() != "baby1")
      if (::testing::Test::HasFailure()) return;
    waitUntil([&] { return L().child("bedroom").shown(); });
    ok("press level.bedroom");
    ASSERT_NE(half2(), nullptr) << "seed " << seed;
    EXPECT_EQ(B().gameScore, 700);
    ready("nuts");
    scoring("hitNuts");
    // The two activities come in the order drawn, and each ends with a bathroom visit, which makes
    // the one below the third.
    for (int i = 0; i < 2; ++i) activity(nextRequest());
    EXPECT_EQ(nextRequest(), "water");
    scoring("hitJug");
    ready("glass");
    pickUp("hitGlass", "Dglass");
    scoring("hitBed");
    bathroomVisit("baby", 3);
    waitUntil([&] { return at2("levelUp").frame() == 15; });
    ok("press level.levelUp.scoreBox.btnNext");
    EXPECT_EQ(screenClass(), "Tutorial_Velmora") << "seed " << seed;
    EXPECT_EQ(ok("get screen.frame"), "2");
    EXPECT_EQ(channelsOf("IngameSound2_Velmora"), 1);
    // With one activity of each kind the points are 700 from the first half, 100 for the nuts, 600
    // and 500 for the activities, 200 for water and glass and 400 for the last visit: 2500.
    EXPECT_GE(Velmora::totalScore1, 2500);
    EXPECT_GE(Velmora::starCount, 1);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST_F(WholeLevel1, RandomInputInTheSecondHalfNeverBreaksIt) {
  for (unsigned seed : {21u, 22u}) {
    start();
    boot();
    Velmora::levelup1 = true;
    Velmora::time1 = 250;
    Velmora::levelScore1 = 700;
    game().startGame();
    std::mt19937 rng(seed);
    for (int step = 0; step < 2500 && half2(); ++step) {
      ASSERT_TRUE(randomInput(rng));
      if (!half2()) break;
      if (Velmora::Paused) ok("press pauseScreen.btnPlay");
      ASSERT_EQ(B().gameScore % 100, 0);
      ASSERT_GE(B().gameBar().frame(), 1);
      ASSERT_LE(B().bathCount, 3);
      ASSERT_TRUE(B().dragObject == nullptr || B().dragObject->shown());
    }
  }
}

}  // namespace
}  // namespace gametest
