#include <functional>
#include <random>

#include "level2_fixture.h"

namespace gametest {
namespace {

using engine::Clip;
using velmora::Step2_Velmora;
using velmora::Velmora;

class Level2Test : public Level2Play {};

TEST_F(Level2Test, TheMotherAsksForHerPhoneThenTheBabyIsCaredForToSleep) {
  startLevel2();
  playLevel2();
}

TEST_F(Level2Test, ThePhoneFliesBackBeforeItIsAskedFor) {
  startLevel2();
  tick(5);
  ok("press level.mobile");
  ASSERT_EQ(L().dragObject, &at("Dmobile"));
  tick();
  ok("press level.hitMom");
  EXPECT_EQ(channelsOf("DropSound_Velmora"), 1);
  tick(10);
  EXPECT_EQ(L().dragObject, nullptr);
  EXPECT_EQ(at("mobile").frame(), 1);
  EXPECT_FALSE(at("mom").shown());
}

TEST_F(Level2Test, ASleepingBabyAtTheEndOfTheClockWins) {
  startLevel2();
  tick(3);
  at("baby").setShown(true);
  at("baby").stopAt("sleep_loop");
  L().levelTime = 1;
  L().tempTime = 24;
  tick();
  EXPECT_TRUE(Velmora::isLevelUp);
  EXPECT_EQ(L().bonusScore, 0);
  EXPECT_EQ(Velmora::star, 1);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

class Level2Random : public Level2Test {};

TEST_F(Level2Random, RandomInputNeverBreaksTheLevel) {
  for (unsigned seed : {31u, 32u}) {
    start();
    startLevel2();
    std::mt19937 rng(seed);
    for (int step = 0; step < 2500 && level(); ++step) {
      ASSERT_TRUE(randomInput(rng));
      if (!level()) break;
      if (Velmora::Paused) ok("press pauseScreen.btnPlay");
      ASSERT_EQ(L().gameScore % 100, 0);
      ASSERT_TRUE(L().dragObject == nullptr || L().dragObject->shown());
      ASSERT_GE(L().gameBar().frame(), 1);
    }
  }
}

}  // namespace
}  // namespace gametest
