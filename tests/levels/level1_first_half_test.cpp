/*
 * Plays level 1's first half through driver commands and tick counts, then reads the outcome from
 * the level's fields and the static values of Velmora. The fixed draws given to `startLevel`
 * settle the order of the requests, and `playRequest` answers them one by one. Timings rest on 25
 * ticks to a second: the clock first steps at tick 25 and the 0.4 second fly-back takes ten. Tests
 * that loop over several runs call `start` again for each.
 */
#include <random>

#include "level1_fixture.h"

namespace gametest {
namespace {

class Level1FirstHalfTest : public Level1Play {};

// Counts ticks from the start: 19 without a request, the request at 20, ready at 21, and the first
// clock step at 25 (19 + 1 + 1 + 4).
TEST_F(Level1FirstHalfTest, StartClockAndFirstRequest) {
  startLevel({0, 0, 0});
  EXPECT_EQ(ok("get level.txtTime.text"), "05:00");
  EXPECT_EQ(L().gameScore, 0);
  EXPECT_TRUE(L().busy);
  EXPECT_EQ(L().gameBar().frame(), 1);
  tick(19);
  EXPECT_FALSE(L().bubble().shown() && L().bubble().frame() > 1);
  tick();  // tick 20: the first random activity
  EXPECT_EQ(L().inner(), "apple");
  EXPECT_TRUE(L().bubble().shown());
  EXPECT_EQ(L().bubble().scaleX(), -1);
  EXPECT_DOUBLE_EQ(L().bubble().x(), 485);
  EXPECT_DOUBLE_EQ(L().bubble().y(), 227);
  EXPECT_TRUE(L().hintShown);
  tick();  // ready one tick later
  EXPECT_TRUE(L().canAct());
  EXPECT_FALSE(L().busy);
  tick(4);
  EXPECT_EQ(ok("get level.txtTime.text"), "04:59");
  EXPECT_FALSE(hp->stage().pointerShown()) << "the level hides the pointer";
}

TEST_F(Level1FirstHalfTest, TheWholeFirstHalfInEitherOrderHandsOverToTheSecondHalf) {
  for (auto draws :
       {std::initializer_list<double>{0, 0, 0}, std::initializer_list<double>{.99, .99, .99}}) {
    start();
    startLevel(draws);
    std::vector<std::string> order;
    std::vector<int> bars;
    while (order.empty() || order.back() != "baby1") {
      order.push_back(playRequest());
      // The bar climbs over several ticks after a request, so its frame is read only once it has
      // stopped filling.
      waitUntil([&] { return !L().barFilling; });
      // The bar starts at frame 1 and gains 4 for each of the first four requests (5, 9, 13, 17),
      // 7 over the stool and the nuts (24), and 4 for the last (28).
      bars.push_back(L().gameBar().frame());
      // Without this a failed request could keep the loop from ever reaching "baby1".
      if (::testing::Test::HasFailure()) return;
    }
    std::string expected = *draws.begin() == 0 ? "apple milk carrot rabbit baby baby1"
                                               : "carrot rabbit milk apple baby baby1";
    std::string got;
    for (auto& r : order) got += (got.empty() ? "" : " ") + r;
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(L().randomComplete);
    // Each happy period of 20 ticks steps the bar four times, the first at once.
    // (the stool and the nuts are one request: the bar after the nuts)
    EXPECT_EQ(bars, (std::vector<int>{5, 9, 13, 17, 24, 28}));
    waitUntil([&] { return L().child("bedroom").shown(); });
    EXPECT_EQ(L().hand().label(), "bedroom");
    std::string shown = ok("get level.txtTime.text");
    tick(50);
    EXPECT_EQ(ok("get level.txtTime.text"), shown) << "the clock text stands still";
    // The text is minutes and seconds, two digits each: "04:12" gives 4 * 60 + 12 = 252, the
    // number the second half must start from.
    int seconds = std::stoi(shown.substr(0, 2)) * 60 + std::stoi(shown.substr(3));
    ok("press level.bedroom");
    EXPECT_EQ(Velmora::time1, seconds);
    // Seven actions at 100 points each: the stool and the nuts are one request but score
    // separately.
    EXPECT_EQ(Velmora::levelScore1, 700);
    EXPECT_EQ(Velmora::barFrame, 28);
    EXPECT_TRUE(Velmora::levelup1);
    EXPECT_EQ(ok("get game.currentMusicIndex"), "7");
    EXPECT_EQ(half1(), nullptr) << "the second half runs in a new container";
    ASSERT_NE(game().container, nullptr);
  }
}

TEST_F(Level1FirstHalfTest, WrongDropsFlyBackAndWorsenTheMood) {
  startLevel({0, 0, 0});
  playRequest();  // the apple
  waitForRequest();
  ASSERT_EQ(L().inner(), "milk");
  int bar = L().gameBar().frame();
  struct Step {
    const char* label;
    int bar;
  };
  // Each wrong drop costs two frames from the bar's starting value, and the mood stays at "sob"
  // once there. From a bar of 5 the four drops expect 3, 1, 1 and 1, because the bar stops at
  // frame 1.
  for (auto k : {Step{"watch", bar - 2}, Step{"tense", bar - 4}, Step{"sob", bar - 6},
                 Step{"sob", bar - 8}}) {
    ok("press level.box");
    ASSERT_EQ(L().dragObject, &at("Dbox"));
    tick();
    ok("press 400,60");  // empty floor... or wall: nothing there takes it
    EXPECT_EQ(at("baby").label(), k.label);
    EXPECT_EQ(L().gameBar().frame(), std::max(1, k.bar));
    EXPECT_EQ(channelsOf("DropSound_Velmora"), 1);
    tick(5);
    // Five of the ten flight ticks have passed. The copy in flight still counts as the dragged
    // object, so a press on another prop must not replace it.
    ok("press level.milk");  // nothing during the flight
    EXPECT_EQ(L().dragObject, &at("Dbox"));
    tick(5);
    EXPECT_DOUBLE_EQ(at("Dbox").x(), -700) << "parked when it lands";
    EXPECT_EQ(L().dragObject, nullptr);
    EXPECT_EQ(at("box").frame(), 1);
    EXPECT_TRUE(at("box").takesPresses());
    EXPECT_TRUE(L().bighand().shown());
    tick();
  }
  playRequest();  // the milk, still wanted
  EXPECT_EQ(at("baby").label(), "milk");
}

TEST_F(Level1FirstHalfTest, TheFlyBackEasesOutToThePropsPlace) {
  startLevel({0, 0, 0});
  playRequest();  // apple, to get `hintShown` set for the milk
  waitForRequest();
  ok("press level.box");
  tick();
  ok("press 400,60");
  // The drop point is where the flight starts, so it is read before any tick moves the copy.
  engine::Point from = hp->stage().pointer();
  Clip& copy = at("Dbox");
  engine::Point to{at("box").x(), at("box").y()};
  // The easing is quadratic: at half the time the way covered is 1 - 0.5 * 0.5 = 0.75.
  tick(5);  // 0.2 of 0.4 s: 75% of the way
  EXPECT_NEAR(copy.x(), from.x + (to.x - from.x) * 0.75, 1e-6);
  EXPECT_NEAR(copy.y(), from.y + (to.y - from.y) * 0.75, 1e-6);
  tick(5);
  EXPECT_DOUBLE_EQ(copy.x(), -700);
  // A basket carrot flies to its own fixed point, not to the basket.
  tick();
  ok("press level.basket.carrot2");
  // The carrot in the basket stays hidden while its copy is out and shows again when the copy
  // lands.
  EXPECT_FALSE(carrot("carrot2").shown());
  tick();
  ok("press 400,60");
  // At 0.9 of the time the way covered is 1 - 0.1 * 0.1 = 0.99, which puts the copy at about
  // (239.62, 408.48).
  tick(9);  // 0.36 of 0.4 s: 99% of the way from the drop point to (238, 412)
  EXPECT_NEAR(at("Dcarrot").x(), 400 + (238 - 400) * 0.99, 1e-6);
  EXPECT_NEAR(at("Dcarrot").y(), 60 + (412 - 60) * 0.99, 1e-6);
  tick();
  EXPECT_TRUE(carrot("carrot2").shown());
  EXPECT_DOUBLE_EQ(at("Dcarrot").x(), -700);
}

TEST_F(Level1FirstHalfTest, ACarriedBabyStaysOnThePointerAndTheClockCanStillLose) {
  startLevel({0, 0, 0});
  for (int i = 0; i < 4; ++i) playRequest();  // apple, milk, carrot, rabbit
  waitForRequest();
  ASSERT_EQ(L().inner(), "baby");
  ok("press level.baby");
  ASSERT_EQ(L().dragObject, &at("Dbaby"));
  tick();
  // Unlike a prop, the baby is not let go by a wrong press: it stays the dragged object, and no
  // drop sound plays.
  ok("press 700,100");  // not the stool
  EXPECT_EQ(L().dragObject, &at("Dbaby"));
  EXPECT_EQ(channelsOf("DropSound_Velmora"), 0);
  // One second left and 24 ticks counted towards it, so the next tick is the 25th and ends the
  // clock.
  L().levelTime = 1;
  L().tempTime = 24;
  // The lose screen replaces the level, so this shared pointer keeps the copy alive for the check
  // of its position.
  auto copy = at("Dbaby").shared_from_this();  // held to look at it after the swap
  tick();
  EXPECT_EQ(screenClass(), "YouLose_Velmora");
  EXPECT_EQ(Velmora::totalScore1, 400);
  EXPECT_TRUE(Velmora::levelup1);
  EXPECT_TRUE(hp->stage().pointerShown());
  EXPECT_DOUBLE_EQ(copy->x(), -700) << "let go before the lose screen";
  EXPECT_EQ(ok("get screen.finalScore.text"), "400");
  EXPECT_EQ(hp->stage().dragged(), nullptr);
}

TEST_F(Level1FirstHalfTest, LeftAloneTheBabyWatchesTensesAndSobs) {
  startLevel({0, 0, 0});
  struct Case {
    int tick;
    const char* label;
    const char* sound;
  };
  int now = 0;
  // The ticks are absolute, and the loop advances by the difference: 40, 1, 30, 70 and 70. The
  // first row has no sound, as it only shows that the mood has not changed one tick before
  // "watch".
  for (auto k : {Case{40, "normal", nullptr}, Case{41, "watch", "WatchSound_Velmora"},
                 Case{71, "tense", "TensedSound_Velmora"}, Case{141, "sob", "SobSound_Velmora"},
                 Case{211, "tense", "TensedSound_Velmora"}}) {
    tick(k.tick - now);
    now = k.tick;
    EXPECT_EQ(at("baby").label(), k.label) << "tick " << k.tick;
    if (k.sound) {
      EXPECT_EQ(channelsOf(k.sound), 1) << "tick " << k.tick;
    }
  }
}

TEST_F(Level1FirstHalfTest, IdlingToTheEndOfTheClockLoses) {
  startLevel({0, 0, 0});
  // 300 seconds at 25 ticks make 7500, so tick 7499 is the last one in play.
  tick(7499);
  EXPECT_EQ(screenClass(), "Container_Velmora");
  tick();
  EXPECT_EQ(screenClass(), "YouLose_Velmora");
  EXPECT_TRUE(Velmora::levelup1);
  EXPECT_EQ(Velmora::totalScore1, 0);
  EXPECT_EQ(channelsOf("LoseSound_Velmora"), 1);
  EXPECT_EQ(ok("get game.currentLevel"), "1");
}

TEST_F(Level1FirstHalfTest, RandomInputNeverBreaksTheLevel) {
  for (unsigned seed : {11u, 12u}) {
    start();
    startLevel({});
    std::mt19937 rng(seed);
    for (int step = 0; step < 2500 && half1(); ++step) {
      ASSERT_TRUE(randomInput(rng));
      // The input may have ended this half, and `L()` must not be used after that.
      if (!half1()) break;
      // Random input can open the pause screen, so play is resumed before the next step.
      if (Velmora::Paused) ok("press pauseScreen.btnPlay");
      ASSERT_EQ(L().gameScore % 100, 0);
      ASSERT_LE(L().gameScore, 700) << "never above the level's full score";
      int bar = L().gameBar().frame();
      ASSERT_GE(bar, 1);
      ASSERT_LE(bar, 100);
      int held = 0;
      // Carried copies have names starting with D and are parked at x = -700, so one further right
      // is held or in flight.
      for (auto& c : L().children())
        if (c->name().rfind("D", 0) == 0 && c->x() > -700) ++held;
      ASSERT_LE(held, 2) << "at most the held copy and one landing";
    }
  }
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

class CarrotPose : public Level1Play {};

TEST_F(CarrotPose, WrongDropsStepTheCarrotLadderAndCostTheBarOnlyAtItsEnd) {
  startLevel({.99, .99, .99});  // the carrot first
  ASSERT_EQ(playRequest(), "carrot");
  waitForRequest();
  ASSERT_EQ(L().inner(), "rabbit");
  ASSERT_EQ(at("baby").label(), "normal_carrot");
  int bar = L().gameBar().frame();
  struct Step {
    const char* label;
    int bar;
  };
  // With the carrot, the first two wrong drops only change the pose. The third finds the pose
  // already at "sob_carrot" and costs two frames of the bar.
  for (auto k : {Step{"tense_carrot", bar}, Step{"sob_carrot", bar}, Step{"sob_carrot", bar - 2}}) {
    ok("press level.box");
    ASSERT_EQ(L().dragObject, &at("Dbox"));
    tick();
    ok("press 400,60");
    EXPECT_EQ(at("baby").label(), k.label);
    EXPECT_EQ(L().gameBar().frame(), k.bar);
    // Ten ticks for the flight and one more before the next press.
    tick(11);
  }
}

}  // namespace
}  // namespace gametest
