/*
 * Runs level 2 in three ways: scripted plays of single rules, long random input with limits
 * checked after each step, and a solver. The solver works from a table filled in SetUp, in which
 * `asked` turns the level's present state into a key and `answers` maps that key to the presses
 * that satisfy it. Some tests use the same table to play up to a chosen request and then try one
 * rule there.
 */
#include <functional>
#include <random>

#include "level2_fixture.h"
#include "level_play.h"
#include "levels/level2/step2.h"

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
  // The mother is the right target, but she has not asked yet, so the drop is refused with its
  // sound and the phone flies home within ten ticks.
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
  // One second with 24 of its 25 ticks counted: the next tick ends the clock. No time is left
  // over, so the bonus is 0 and one star is given.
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
      // The input itself can end the level, and L() must not be used once level() is null.
      if (!level()) break;
      // Random presses can pause the game, and play is resumed so that the later steps reach the
      // level.
      if (Velmora::Paused) ok("press pauseScreen.btnPlay");
      ASSERT_EQ(L().gameScore % 100, 0);
      ASSERT_LE(L().gameScore, 1500) << "never above the level's full score";
      ASSERT_TRUE(L().dragObject == nullptr || L().dragObject->shown());
      ASSERT_GE(L().gameBar().frame(), 1);
    }
  }
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

using engine::Point;

// Level 2 for the solver: what each request asks the player to do.
class Level2Play : public LevelPlay {
 protected:
  void SetUp() override {
    LevelPlay::SetUp();
    table.name = "level 2";
    table.fullScore = 1500;
    table.floor = [](auto&) { return Point{300, 200}; };
    table.level = [this] { return running<Step2_Velmora>(); };
    table.begin = [this](unsigned) {
      Velmora::currentLevel = 2;
      game().createTutorial();
      ok("press btnStart");
    };
    // The first check that holds gives the key: a baby on the pointer has to be put down first,
    // then comes the mother's own bubble, then the main one, then the pointing hand. An empty key
    // means there is nothing to answer yet.
    table.asked = [this](velmora::CareLevel& base) -> std::string {
      auto& l = static_cast<Step2_Velmora&>(base);
      if (auto held = heldBaby(l); !held.empty()) return held;
      Clip& mom = l.clip("hintM");
      if (mom.shown() && mom.label() == "canAct" && mom.childAs<Clip>("hint").label() == "mobile")
        return "mobile";
      // "final_rub_hand" is accepted without "canAct"; the other requests count only once the
      // bubble stands there.
      if (l.bubble().shown() && l.inner() != "blank" &&
          (l.canAct() || l.inner() == "final_rub_hand"))
        return l.inner();
      // Frame 1 of the hand asks for nothing, so only another frame gives a key, for example
      // "hand:bathroom".
      if (l.hand().shown() && l.hand().frame() != 1) return "hand:" + l.hand().label();
      return "";
    };
    auto kisses = [this] {
      if (!take("lip", "Dlip")) return;
      tick();
      for (int k = 0; k < 3 && holding("Dlip"); ++k) {
        pressAt(centre("lip1"));
        tick();
      }
    };
    // Each key must be spelled as `asked` returns it. A "held:" key finishes a carry already
    // begun, with a single press on its target. `kisses` is captured by value because the table
    // outlives the locals of this function.
    table.answers = {
        {"mobile", [this](auto&) { carry("mobile", "Dmobile", "hitMom"); }},
        {"rub_hand1", [this](auto&) { rub("hitBaby"); }},
        {"lips", [=](auto&) { kisses(); }},
        {"water", [this](auto&) { press("hitJug"); }},
        {"glass", [this](auto&) { carry("hitGlass", "Dglass", "hitBaby"); }},
        {"swing", [this](auto&) { carry("hitBaby", "Dbaby_pain", "hitSwing"); }},
        {"held:swing", [this](auto&) { press("hitSwing"); }},
        {"rub_hand",
         [this](velmora::CareLevel& l) {
           // She is on the swing when her own clip is hidden and the swing stands at "baby"; the
           // rub then goes to the swing's zone.
           bool onSwing = !l.clip("baby").shown() && l.clip("swing").label() == "baby";
           rub(onSwing ? "hitSwing" : "hitStomatch");
         }},
        {"bathroom",
         [this](velmora::CareLevel& l) {
           // At frame 1 the door has to be opened first; when the same request is met with the
           // door at another frame, she is carried in.
           if (l.clip("bathroom").frame() == 1)
             press("hitBath");
           else
             carry("hitSwing", "Dbaby_cry", "hitBath");
         }},
        {"held:bathroom", [this](auto&) { press("hitBath"); }},
        {"hand:bathroom", [this](auto&) { press("hitBath"); }},
        {"bed", [this](auto&) { carry("hitBath", "Dbaby_tired", "hitBaby"); }},
        {"held:bed", [this](auto&) { press("hitBaby"); }},
        {"baby1", [this](auto&) { press("hitBaby"); }},
        {"final_rub_hand", [this](auto&) { rub("hitStomatch"); }},
        {"heating", [this](auto&) { carry("heating_pad", "Dheating_pad", "hitBaby"); }},
        {"hand:stomach", [this](auto&) { carry("heating_pad", "Dheating_pad", "hitBaby"); }},
    };
  }
  Step2_Velmora& L2() { return *running<Step2_Velmora>(); }
  void startLevel() {
    bootOnce();
    table.begin(0);
    ASSERT_NE(L(), nullptr);
  }
  // Plays on until the request is asked.
  void playTo(const std::string& request) {
    ASSERT_TRUE(solve([&] { return table.asked(*L()) == request; })) << request;
  }
};

TEST_F(Level2Play, ACopyDroppedOnBareFloorFliesBack) {
  startLevel();
  tick(5);
  moveTo(table.floor(*L()));  // moves there reach the level too
  EXPECT_EQ(L()->pointerOver.find("instance"), 0u) << L()->pointerOver;
  expectFliesBackFromTheFloor("mobile", "Dmobile");
  EXPECT_EQ(L()->clip("mobile").frame(), 1);
}

// The pad lies on her until her clip gives it back; carried to her again meanwhile, it is a
// wrong drop, not a second score.
TEST_F(Level2Play, TheHeatingPadScoresOnce) {
  startLevel();
  playTo("heating");
  carry("heating_pad", "Dheating_pad", "hitBaby");
  ASSERT_EQ(L()->gameScore, 1400);
  EXPECT_FALSE(L()->clip("heating_pad").takesPresses());
  tick();
  press("heating_pad");
  EXPECT_EQ(L()->dragObject, nullptr) << "out of reach while it lies on her";
  for (int i = 0; i < 60 && !L()->clip("heating_pad").takesPresses(); ++i) tick();
  EXPECT_EQ(L()->clip("baby").label(), "sleep1") << "her clip gave the pad back";
  EXPECT_EQ(L()->inner(), "rub_hand");
  ASSERT_TRUE(take("heating_pad", "Dheating_pad"));
  tick();
  press("hitBaby");
  EXPECT_TRUE(flying()) << "no longer asked for: it flies back";
  EXPECT_EQ(L()->gameScore, 1400);
}

// At the door after the countdown: a tap before the bubble stands ready opens it, and once
// open it is not offered again for this visit.
TEST_F(Level2Play, TheDoorScoresOnceAfterTheCountdown) {
  startLevel();
  ASSERT_TRUE(solve([&] { return L2().inBath; }));  // carried in
  int score = L()->gameScore;
  ASSERT_TRUE(solve([&] { return L()->hand().shown(); }));  // the countdown is over
  EXPECT_NE(L()->bubble().label(), "canAct");
  press("hitBath");
  EXPECT_EQ(L()->gameScore, score + 100) << "the early tap opens the door";
  // Both the zone and the door clip are tapped on three ticks, so a second payment through either
  // would show.
  for (int t = 0; t < 3; ++t) {
    tick();
    press("hitBath");
    press("bathroom");
  }
  EXPECT_EQ(L()->gameScore, score + 100) << "once per visit";
  EXPECT_FALSE(L()->hand().shown());
}

// While she comes out of the bathroom a tap on her takes nothing; she is carried to bed once
// she asks for it.
TEST_F(Level2Play, ATapOnHerAtTheDoorTakesNothingWhileSheComesOut) {
  startLevel();
  playTo("hand:bathroom");
  press("hitBath");
  Clip& tired = L()->clip("baby_tired");
  ASSERT_EQ(tired.label(), "come_out");
  engine::Box her = *tired.stageBounds();
  // Her picture reaches over the bathroom's zone, so a tap there could concern either of them;
  // without the overlap the test would prove little.
  ASSERT_TRUE(her.overlaps(*L()->child("hitBath").stageBounds()));
  Point taps[] = {her.centre(), {her.centre().x, her.bottom - 4}};
  // The taps stop at "bed", since from then on a press may rightly pick her up.
  for (int t = 0; t < 3 && L()->inner() != "bed"; ++t) {
    pressAt(taps[t % 2]);
    EXPECT_EQ(L()->dragObject, nullptr) << "tick " << t;
    tick();
  }
  playTo("bed");
  carry("hitBath", "Dbaby_tired", "hitBaby");
  EXPECT_EQ(L()->clip("baby").label(), "tense_pain");
}

// Blocks of a hundred seeds, so that they run side by side.
class Level2Seeds : public Level2Play, public ::testing::WithParamInterface<unsigned> {};

TEST_P(Level2Seeds, TheSolverFinishesTheLevelAfterRandomInput) {
  // Block 0 runs seeds 1 to 100, block 2 seeds 201 to 300.
  solvedRuns(GetParam() * 100 + 1, GetParam() * 100 + 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level2Seeds, ::testing::Range(0u, 3u));

}  // namespace
}  // namespace gametest
