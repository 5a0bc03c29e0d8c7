// The whole game in one run through the driver, from the intro to the win screen: the four
// cards, every level played as a player would, the totals and the rating on the win screen.

#include <cmath>

#include "level4_fixture.h"

namespace gametest {
namespace {

class WholeGame : public Level4Play {
 protected:
  void expectCard(int level) {
    EXPECT_EQ(screenClass(), "Tutorial_Velmora");
    EXPECT_EQ(ok("get screen.frame"), std::to_string(level)) << "level " << level << "'s card";
  }
};

TEST_F(WholeGame, FromTheIntroToTheWinScreenForSeveralSeeds) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    start();
    engine::Random::get().seed(seed);  // level 1's draws; the later levels draw none
    boot();
    ok("press BtnPlay");
    tick();
    expectCard(1);
    ok("press btnStart");
    ASSERT_NE(half1(), nullptr);
    playLevel1();
    ASSERT_FALSE(HasFailure());
    expectCard(2);
    ok("press btnStart");
    ASSERT_NE(Level2Play::level(), nullptr);
    playLevel2();
    ASSERT_FALSE(HasFailure());
    expectCard(3);
    ok("press btnStart");
    ASSERT_NE(Level3Play::level(), nullptr);
    playLevel3();
    ASSERT_FALSE(HasFailure());
    expectCard(4);
    ok("press btnStart");
    ASSERT_NE(level(), nullptr);
    playLevel4();
    ASSERT_FALSE(HasFailure());
    int left = closing();
    next();
    ASSERT_EQ(screenClass(), "YouWin_Velmora");
    EXPECT_EQ(Velmora::totalScore4, 4900 + 10 * left);
    double sum =
        Velmora::totalScore1 + Velmora::totalScore2 + Velmora::totalScore3 + Velmora::totalScore4;
    EXPECT_EQ(Velmora::finalScore, static_cast<int>(std::floor(sum)));
    EXPECT_EQ(ok("get screen.finalScore.text"), std::to_string(Velmora::finalScore));
    EXPECT_GE(Velmora::starCount, 4) << "at least a star a level";
    EXPECT_LE(Velmora::starCount, 12);
    double rating = Velmora::starCount / 4.0;
    EXPECT_DOUBLE_EQ(Velmora::star, rating);
    EXPECT_EQ(ok("get screen.mySmiley.frame"), rating >= 2 ? "1" : rating > 1 ? "2" : "3");
    EXPECT_EQ(Velmora::currentLevel, 1);
  }
}

}  // namespace
}  // namespace gametest
