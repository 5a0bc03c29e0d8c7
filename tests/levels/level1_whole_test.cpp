#include "level1_fixture.h"

namespace gametest {
namespace {

class WholeLevel1 : public Level1Play {};

TEST_F(WholeLevel1, FromTheIntroToLevelTwosCardForSeveralSeeds) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    start();
    engine::Random::get().seed(seed);
    startLevel({});
    playLevel1();
    ASSERT_EQ(screenClass(), "Tutorial_Velmora") << "seed " << seed;
    EXPECT_EQ(channelsOf("IngameSound2_Velmora"), 1);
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
