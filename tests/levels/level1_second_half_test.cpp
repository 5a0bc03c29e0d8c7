/*
 * Plays the second half of level 1, starting from the score, bar and clock that the first half
 * hands over. The tests cover a full win in both orders, a loss by the clock, a win in the very
 * tick the clock runs out, and a dropped glass. Some write the level's fields directly to reach a
 * late state without playing up to it.
 */
#include "level1_fixture.h"

namespace gametest {
namespace {

class Level1SecondHalfTest : public Level1Play {};

TEST_F(Level1SecondHalfTest, TheSecondHalfPlayedThroughInEitherOrder) {
  // One draw is enough, as it only settles whether the baby or the bee is asked for first.
  for (auto draws : {std::initializer_list<double>{0}, std::initializer_list<double>{.99}}) {
    start();
    startSecondHalf(draws);
    EXPECT_EQ(ok("get level.scoreText.text"), "700");
    EXPECT_EQ(B().gameBar().frame(), 28);
    EXPECT_EQ(B().levelTime, 250);
    EXPECT_EQ(channelsOf("IngameSound11_Velmora"), 1);
    tick(10);  // the first request at the tenth tick, ready one tick later
    EXPECT_EQ(B().inner(), "nuts");
    EXPECT_TRUE(B().busy);
    tick();
    EXPECT_FALSE(B().busy);
    scoring("hitNuts");
    bool babyFirst = *draws.begin() == 0;
    activity(babyFirst ? "baby" : "bee");
    activity(babyFirst ? "bee" : "baby");
    ready("water");
    EXPECT_TRUE(B().randomComplete);
    scoring("hitJug");
    ready("glass");
    pickUp("hitGlass", "Dglass");
    scoring("hitBed");
    waitUntil([&] { return at2("baby").label() == "pain" || at2("baby").label() == "pain_loop"; });
    bathroomVisit("baby", 3);
    EXPECT_TRUE(B().endLevel);
    // 700 + 18 * 100 = 2500.
    EXPECT_EQ(B().gameScore, 2500) << "eighteen scored actions after the first half's 700";
    EXPECT_TRUE(B().busy);
    int ticks = waitUntil([&] { return at2("levelUp").frame() >= 2; });
    EXPECT_LE(ticks, 14) << "the bar climbs to 100 while the end delay counts";
    EXPECT_EQ(B().gameBar().frame(), 100);
    EXPECT_TRUE(Velmora::isLevelUp);
    int left = B().levelTime;
    // With 40 seconds left, say, the bonus is 200, the total 2700, the stars 3 and the smiley
    // frame 4 - 3 = 1. Exactly 30 seconds give two stars, and exactly 15 give one.
    EXPECT_EQ(B().bonusScore, left * 5);
    int stars = left > 30 ? 3 : left > 15 ? 2 : 1;
    EXPECT_EQ(Velmora::star, stars);
    auto& box = at2("levelUp").childAs<engine::Container>("scoreBox");
    EXPECT_EQ(box.childAs<Clip>("mySmiley").frame(), 4 - stars);
    EXPECT_EQ(box.childAs<engine::Text>("levelScore").text(), "2500");
    ok("press level.levelUp.scoreBox.btnNext");  // before the box's frame 5: ignored
    EXPECT_EQ(screenClass(), "Container_Velmora");
    waitUntil([&] { return at2("levelUp").frame() == 15; });
    ok("press level.levelUp.scoreBox.btnNext");
    EXPECT_EQ(screenClass(), "Tutorial_Velmora");
    EXPECT_EQ(ok("get screen.frame"), "2");
    EXPECT_EQ(Velmora::totalScore1, 2500 + left * 5);
    EXPECT_EQ(Velmora::currentLevel, 2);
  }
}

TEST_F(Level1SecondHalfTest, AShortCarriedClockLoses) {
  startSecondHalf({0}, 3);
  // Three seconds are 75 ticks, so the level must still run after 74. The total stays at the 700
  // carried over.
  tick(74);
  EXPECT_EQ(screenClass(), "Container_Velmora");
  tick();
  EXPECT_EQ(screenClass(), "YouLose_Velmora");
  EXPECT_EQ(Velmora::totalScore1, 700);
}

TEST_F(Level1SecondHalfTest, WonByTheClockWithTheFinalBedDropMade) {
  startSecondHalf({0});
  tick(12);
  auto& l = B();
  l.endLevel = true;
  l.bathCount = 3;
  at2("baby").stopAt("tired");
  // These values make the clock run out in the next tick, the same one in which the end delay
  // finishes. Both endings meet there, and the level must count as won only once.
  l.levelTime = 1;
  l.tempTime = 24;
  l.gameBar().stopAt(100);
  l.timeCounter1 = 14;  // the end delay would also end in this tick
  // Kept to compare the difference, so the check does not depend on the count before this tick.
  int stars = Velmora::starCount;
  tick();
  EXPECT_TRUE(Velmora::isLevelUp);
  EXPECT_EQ(l.bonusScore, 0);
  EXPECT_EQ(Velmora::star, 1);
  EXPECT_EQ(Velmora::starCount, stars + 1) << "the score box comes up once";
  EXPECT_EQ(at2("levelUp").childAs<engine::Container>("scoreBox").childAs<Clip>("mySmiley").frame(),
            3);
}

TEST_F(Level1SecondHalfTest, AGlassDroppedAnywhereFliesBackToTheJug) {
  startSecondHalf({0});
  auto& l = B();
  tick(11);
  // Straight to the water request.
  l.hintArray.clear();
  // With the list of random requests emptied and marked as complete, water can be asked for at
  // once, skipping the baby and the bee.
  l.randomComplete = true;
  l.showHint("water");
  ready("water");
  scoring("hitJug");
  ready("glass");
  pickUp("hitGlass", "Dglass");
  EXPECT_EQ(at2("water").frame(), 4);
  ok("press 400,60");
  // The flight back takes ten ticks. Only then does the jug return from frame 4 to frame 2 and the
  // glass take presses again.
  tick(10);
  EXPECT_EQ(l.dragObject, nullptr);
  EXPECT_EQ(at2("water").frame(), 2);
  EXPECT_EQ(at2("water").childAs<Clip>("w1").frame(), 85);
  EXPECT_EQ(l.hand().label(), "glass");
  EXPECT_TRUE(at2("hitGlass").takesPresses());
}

}  // namespace
}  // namespace gametest
