/*
 * Plays level 1 from start to finish, first with a scripted player over a few seeds, then with
 * random input in the second half, and last with a solver. The solver is driven by a table filled
 * in `SetUp`: `asked` turns the level's present state into a key, and `answers` maps that key to
 * the press or carry that satisfies it. Both halves share the one table, so the solver can carry
 * on across the hand-over.
 */
#include "level1_fixture.h"
#include "level_play.h"

namespace gametest {
namespace {

class WholeLevel1 : public Level1Play {};

TEST_F(WholeLevel1, FromTheIntroToLevelTwosCardForSeveralSeeds) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    start();
    // Seeded before the level starts and with no fixed draws given, so that the seed settles the
    // order of the requests.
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
    // With `levelup1` set, `startGame` opens the second half directly. The time and score are the
    // ones the first half would have handed over.
    Velmora::levelup1 = true;
    Velmora::time1 = 250;
    Velmora::levelScore1 = 700;
    game().startGame();
    std::mt19937 rng(seed);
    for (int step = 0; step < 2500 && half2(); ++step) {
      ASSERT_TRUE(randomInput(rng));
      // The last input may have ended the level, so `B()` must not be used before this check.
      if (!half2()) break;
      if (Velmora::Paused) ok("press pauseScreen.btnPlay");
      ASSERT_EQ(B().gameScore % 100, 0);
      ASSERT_LE(B().gameScore, 2500) << "never above the level's full score";
      ASSERT_GE(B().gameBar().frame(), 1);
      ASSERT_LE(B().bathCount, 3);
      // A copy that is being dragged has to be visible. Null means that nothing is held.
      ASSERT_TRUE(B().dragObject == nullptr || B().dragObject->shown());
    }
  }
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// Level 1 for the solver: the first half's requests, its hand-over and the second half's.
class Level1Solved : public LevelPlay {
 protected:
  void SetUp() override {
    LevelPlay::SetUp();
    table.name = "level 1";
    table.fullScore = 2500;
    // Looks up the running half on each call, because the hand-over replaces the level object and
    // a kept pointer would go stale.
    table.level = [this]() -> velmora::CareLevel* {
      if (auto* a = running<Step1_Velmora>()) return a;
      return running<Step1A_Velmora>();
    };
    table.begin = [this](unsigned seed) {
      engine::Random::get().seed(seed);
      Velmora::currentLevel = 1;
      game().createTutorial();
      ok("press btnStart");
    };
    // The highest score allowed in each half: 700 until the hand-over, then the full 2500.
    table.ceiling = [](velmora::CareLevel& l) {
      return dynamic_cast<Step1_Velmora*>(&l) ? 700 : 2500;
    };
    table.floor = [](auto&) { return engine::Point{330, 150}; };  // the wall, in either room
    // The order of the checks matters: a baby in hand has to be put down before any request can be
    // answered. An empty result means there is nothing to do yet, for instance while the level is
    // busy.
    table.asked = [this](velmora::CareLevel& l) -> std::string {
      if (auto held = heldBaby(l); !held.empty()) return held;
      if (dynamic_cast<Step1_Velmora*>(&l)) {
        if (l.child("bedroom").shown()) return "bedroom";
        // The nuts are pointed out by the hand and not by the bubble, so they are looked for
        // before the bubble is read.
        if (l.hand().shown() && l.hand().label() == "nuts") return "nuts";
        return l.bubble().shown() && l.canAct() && !l.busy ? l.inner() : "";
      }
      // The second half acts on a hidden bubble too (after the bathroom's countdown).
      return l.canAct() && !l.busy && l.inner() != "blank" ? "B:" + l.inner() : "";
    };
    // The "B:" prefix keeps the halves apart: "nuts" and "baby" are asked for in both, and the
    // baby goes to a different place in each. Keys with "held:" finish a carry that is already
    // under way.
    table.answers = {
        // The first half.
        {"apple", [this](auto&) { carry("apple", "Dapple", "hitBaby"); }},
        {"milk", [this](auto&) { carry("milk", "Dmilk", "hitBaby"); }},
        {"carrot",
         [this](velmora::CareLevel& l) {
           // Carrots already taken are hidden, so the first one still shown is picked.
           for (const char* c : {"carrot1", "carrot2", "carrot3", "carrot4"})
             if (l.clip("basket").childAs<Clip>(c).shown()) {
               carry(std::string("basket.") + c, "Dcarrot", "hitBaby");
               return;
             }
         }},
        {"rabbit", [this](auto&) { carry("rabbit", "Drabbit", "hitBaby"); }},
        {"baby", [this](auto&) { carry("baby", "Dbaby", "hitBabyStool"); }},
        {"held:stool", [this](auto&) { press("hitBabyStool"); }},
        {"nuts", [this](auto&) { press("hitNuts"); }},
        {"baby1", [this](auto&) { carry("baby_stool", "Dbaby", "hitBabyStand"); }},
        {"held:stand", [this](auto&) { press("hitBabyStand"); }},
        {"bedroom", [this](auto&) { press("bedroom"); }},
        // The second half.
        {"B:nuts", [this](auto&) { press("hitNuts"); }},
        {"B:baby", [this](auto&) { carry("baby", "Dbaby", "hitBall"); }},
        {"held:ball", [this](auto&) { press("hitBall"); }},
        {"B:ball", [this](auto&) { carry("ball", "Dball", "hitBall"); }},
        {"B:bee", [this](auto&) { carry("baby", "Dbaby", "hitBee"); }},
        {"held:bee", [this](auto&) { press("hitBee"); }},
        {"B:bathroom",
         [this](velmora::CareLevel& l) {
           // On frame 1 the bathroom only needs a press. The baby is carried there on a later
           // call, once the frame has changed.
           if (l.clip("bathroom").frame() == 1) {
             press("hitBath");
             return;
           }
           // The baby may be on the floor, at the bee or in its first place. The clip whose label
           // is not "blank" is the one holding it, and the carry has to start there.
           const char* from = l.clip("baby_floor").label() != "blank" ? "hitBall"
                              : l.clip("bee").label() != "blank"      ? "hitBee"
                                                                      : "baby";
           carry(from, "Dbaby_pain", "hitBath");
         }},
        {"held:bathroom", [this](auto&) { press("hitBath"); }},
        {"B:bed",
         [this](velmora::CareLevel& l) {
           // The cast holds because "B:" keys are given only while the second half runs. The copy
           // to carry depends on the visit: "Dbaby" up to the first, "Dbaby_tired" for the second,
           // "Dbaby_sob" after that.
           int visit = static_cast<Step1A_Velmora&>(l).bathCount;
           carry("baby_tired",
                 visit <= 1   ? "Dbaby"
                 : visit == 2 ? "Dbaby_tired"
                              : "Dbaby_sob",
                 "hitBed");
         }},
        {"held:bed", [this](auto&) { press("hitBed"); }},
        {"B:water", [this](auto&) { press("hitJug"); }},
        {"B:glass", [this](auto&) { carry("hitGlass", "Dglass", "hitBed"); }},
    };
  }
};

TEST_F(Level1Solved, ACopyDroppedOnBareFloorFliesBackInEitherHalf) {
  bootOnce();
  table.begin(1);
  ASSERT_NE(running<Step1_Velmora>(), nullptr);
  // The apple can be picked up only once the level has stopped being busy, so the solver plays on
  // until then.
  ASSERT_TRUE(solve([&] { return !L()->busy; }));
  expectFliesBackFromTheFloor("apple", "Dapple");
  // Jumps to the second half without finishing the first, by setting the values it takes over.
  Velmora::levelup1 = true;
  Velmora::time1 = 250;
  Velmora::levelScore1 = 700;
  game().startGame();
  ASSERT_NE(running<Step1A_Velmora>(), nullptr);
  ASSERT_TRUE(solve([&] { return !L()->busy; }));
  expectFliesBackFromTheFloor("ball", "Dball");
}

// Blocks of a hundred seeds, so that they run side by side.
class Level1Seeds : public Level1Solved, public ::testing::WithParamInterface<unsigned> {};

TEST_P(Level1Seeds, TheSolverFinishesTheLevelAfterRandomInput) {
  // Parameter 0 covers seeds 1 to 100, parameter 2 covers 201 to 300.
  solvedRuns(GetParam() * 100 + 1, GetParam() * 100 + 100);
}

// `Range` leaves out its end, so the parameters are 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(Seeds, Level1Seeds, ::testing::Range(0u, 3u));

}  // namespace
}  // namespace gametest
