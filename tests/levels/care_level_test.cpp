// The shared care-level frame, on the second half of level 1 (the column with a score box).

#include "engine/library.h"
#include "level1_fixture.h"

namespace gametest {
namespace {

class CareLevelTest : public Level1Play {
 protected:
  void SetUp() override {
    Level1Play::SetUp();
    boot();
    // These statics go in after boot() and before startGame(), so that the game opens on the
    // second half; half2() is null if something else came up.
    Velmora::levelup1 = true;
    Velmora::time1 = 250;
    Velmora::barFrame = 1;
    game().startGame();
    ASSERT_NE(half2(), nullptr);
  }
};

TEST_F(CareLevelTest, TheClockTextHasTwoDigitsEach) {
  struct Case {
    int seconds;
    const char* text;
  };
  // 299 s is 4 * 60 + 59, so 04:59; 59 and 61 stand on either side of a full minute, and 0 must
  // still show four digits.
  for (auto k : {Case{300, "05:00"}, Case{299, "04:59"}, Case{59, "00:59"}, Case{61, "01:01"},
                 Case{0, "00:00"}}) {
    B().getGameTime(k.seconds);
    EXPECT_EQ(ok("get level.txtTime.text"), k.text) << k.seconds;
  }
}

TEST_F(CareLevelTest, StarsByTheSecondsLeft) {
  struct Case {
    int left, stars, smiley;
  };
  // The cases sit on both sides of each limit: 31 s left earns three stars and 30 two, 16 two and
  // 15 one. The smiley's frame is 4 minus the stars.
  for (auto k : {Case{31, 3, 1}, Case{30, 2, 2}, Case{16, 2, 2}, Case{15, 1, 3}, Case{0, 1, 3}}) {
    Velmora::starCount = 0;
    B().levelTime = k.left;
    B().calculateStar();
    EXPECT_EQ(Velmora::star, k.stars) << k.left << " s left";
    EXPECT_EQ(Velmora::starCount, k.stars);
    EXPECT_EQ(
        at2("levelUp").childAs<engine::Container>("scoreBox").childAs<Clip>("mySmiley").frame(),
        k.smiley);
  }
}

TEST_F(CareLevelTest, AHappyPeriodStepsTheBarEveryNTicksFromItsFirst) {
  // N 5, M 18: steps at the period's ticks 1, 6, 11 and 16; the 18th ends it.
  B().updateScoreBar();
  std::vector<int> steps;
  int frame = B().gameBar().frame();
  for (int t = 1; t <= 18; ++t) {
    tick();
    if (B().gameBar().frame() != frame) steps.push_back(t);
    frame = B().gameBar().frame();
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 6, 11, 16}));
  EXPECT_FALSE(B().barFilling);
  EXPECT_FALSE(Velmora::babyHappy);
  B().updateScoreBar();  // the next period goes on counting where the last stopped
  tick();
  // A count starting afresh would step the bar on this period's first tick, as it did above;
  // counting on from 18 it doesn't.
  EXPECT_EQ(B().gameBar().frame(), frame) << "happyCount is not reset between periods";
}

TEST_F(CareLevelTest, ThePausePressIsRefusedOnceTheEndHasBegun) {
  tick(12);
  B().isClickable = true;
  ok("press level.btnPause");
  EXPECT_EQ(ok("overlays"), "none");
  EXPECT_EQ(ok("get game.Paused"), "false");
  // While isClickable is true the press is refused; once it is false the same press opens the
  // pause screen.
  B().isClickable = false;
  tick();
  ok("press level.btnPause");
  EXPECT_EQ(ok("overlays"), "PauseScreen_Velmora");
  EXPECT_EQ(at2("btnPause").frame(), 2) << "the snapshot shows the pressed button";
}

TEST_F(CareLevelTest, ALevelOutsideTheGameCannotLeave) {
  // Built straight from the library, the level has no container around it, so gameOver() returns
  // false and the screen stays as it was.
  auto loose =
      std::dynamic_pointer_cast<velmora::CareLevel>(engine::library().build("Step1A_Velmora"));
  ASSERT_NE(loose, nullptr);
  EXPECT_FALSE(loose->gameOver(1));
  EXPECT_EQ(screenClass(), "Container_Velmora");
}

TEST_F(CareLevelTest, EffectsAreSilentOnceTheClockIsOutOrTheLevelIsOver) {
  B().playEffects("laugh");
  EXPECT_EQ(channelsOf("LaughSound_Velmora"), 1);
  sounds().stopAllSoundEffects();
  B().playEffects("momTalk");  // a name the level does not know
  EXPECT_TRUE(hp->playingChannels().size() == 1) << "only the music";
  Velmora::levelup = true;
  B().playEffects("laugh");
  EXPECT_EQ(channelsOf("LaughSound_Velmora"), 0);
  // levelup goes back to false so that the spent clock alone has to silence the next laugh.
  Velmora::levelup = false;
  B().levelTime = 0;
  B().playEffects("laugh");
  EXPECT_EQ(channelsOf("LaughSound_Velmora"), 0);
}

}  // namespace
}  // namespace gametest
