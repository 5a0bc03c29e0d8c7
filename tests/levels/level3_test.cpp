/*
 * Plays level 3's examination by script, by random input and by a solver, and checks single rules
 * along the way. Two bubbles can ask here, the doctor's and the baby's, so the solver's table puts
 * "B:" before the baby's requests and leaves the doctor's bare. Its `asked` reads the level's
 * state into such a key, and `answers` holds the moves for it. Several solver tests play to a
 * chosen key, then press by hand and watch what the level does.
 */
#include <functional>
#include <random>

#include "level3_fixture.h"
#include "level_play.h"
#include "levels/level3/step3.h"

namespace gametest {
namespace {

using engine::Clip;
using velmora::Step3_Velmora;
using velmora::Velmora;

class Level3Test : public Level3Play {};

TEST_F(Level3Test, TheWholeExaminationToTheScoreBox) {
  startLevel3();
  playLevel3();
}

TEST_F(Level3Test, WrongDropsDuringTheDoctorsRequestTurnHimNoThenAngry) {
  startLevel3();
  readyB("rattle");
  pick("rattle", "Drattle");
  scores("hitBaby");
  ready("torch");
  int bar = L().gameBar().frame();
  struct Step {
    const char* doctor;
    int bar;
  };
  // Each refused drop takes two frames from the bar, counted from its value before the first: from
  // 50, say, to 48, 46 and 44. The doctor's "no" comes once, and he stays angry after that.
  for (auto k : {Step{"no", bar - 2}, Step{"angry", bar - 4}, Step{"angry", bar - 6}}) {
    ok("press level.bandage");
    ASSERT_EQ(L().dragObject, &at("Dbandage"));
    tick();
    ok("press 400,40");
    EXPECT_EQ(at("doctor").label(), k.doctor);
    // The bar stops at frame 1, so the expected value is held there too.
    EXPECT_EQ(L().gameBar().frame(), std::max(1, k.bar));
    // Lets the copy's flight end, so that the next press can take the bandage again.
    tick(11);
  }
}

TEST_F(Level3Test, RandomInputNeverBreaksTheLevel) {
  for (unsigned seed : {41u, 42u}) {
    start();
    startLevel3();
    std::mt19937 rng(seed);
    // Stops once the level has ended, when there is no level left to inspect.
    for (int step = 0; step < 2500 && level(); ++step) {
      ASSERT_TRUE(randomInput(rng));
      if (!level()) break;
      if (Velmora::Paused) ok("press pauseScreen.btnPlay");
      ASSERT_EQ(L().gameScore % 100, 0);
      ASSERT_LE(L().gameScore, 3200) << "never above the level's full score";
      ASSERT_GE(L().gameBar().frame(), 1);
      ASSERT_TRUE(L().dragObject == nullptr || L().dragObject->shown());
    }
  }
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

using engine::Point;

// Level 3 for the solver: the doctor's requests, the baby's and the steps between them.
class Level3Play : public LevelPlay {
 protected:
  void SetUp() override {
    LevelPlay::SetUp();
    table.name = "level 3";
    table.fullScore = 3200;
    table.floor = [](auto&) { return Point{300, 120}; };
    table.level = [this] { return running<Step3_Velmora>(); };
    table.begin = [this](unsigned) {
      Velmora::currentLevel = 3;
      game().createTutorial();
      ok("press btnStart");
    };
    table.asked = [this](velmora::CareLevel& base) -> std::string {
      auto& l = static_cast<Step3_Velmora&>(base);
      if (auto held = heldBaby(l); !held.empty()) return held;
      // The baby's bubble is looked at before the doctor's, so her request is answered first when
      // both stand.
      if (l.babyBubble().shown() && l.babyCanAct() && l.babyRequest() != "blank")
        return "B:" + l.babyRequest();
      const std::string& r = l.inner();
      // The doctor's request counts once he has stopped talking. "talk", "stethoscope1" and
      // "fr_instruction" give an empty key, as the table has no move for them and the solver just
      // has to wait.
      if (l.bubble().shown() && r != "blank" && l.clip("doctor").label() != "talk" &&
          (l.canAct() || r == "final_rub_hand"))
        return r == "talk" || r == "stethoscope1" || r == "fr_instruction" ? "" : r;
      // Once the stethoscope is placed the bubble is gone but the request still stands, and the
      // open points are what is left to tap.
      if (!l.bubble().shown() && r == "stethoscope" && nextPoint(l)) return "points";
      if (l.hand().shown() && l.hand().label() == "bath2" && !l.clip("baby").shown()) return "door";
      return "";
    };
    // One shared answer for the requests met by a tap on her; "baby1" to "baby9" all use it.
    auto baby = [this](auto&) { press("hitBaby"); };
    table.answers = {
        {"B:rattle", [this](auto&) { carry("rattle", "Drattle", "hitBaby"); }},
        {"torch", [this](auto&) { carry("torch", "Dtorch", "hitBaby"); }},
        {"baby1", baby},
        {"baby2", baby},
        {"baby3", baby},
        {"stethoscope",
         [this](velmora::CareLevel& l) {
           if (!take("stethoscope", "Dstethoscope")) return;
           tick();
           // Her pose is read after the take, because picking the stethoscope up is what moves her
           // to "stethoscope_sleep". Lying down, the series starts at hitStethoscope1, otherwise
           // at hitStethoscope11.
           bool lying = l.clip("baby").label() == "stethoscope_sleep";
           press(lying ? "hitStethoscope1" : "hitStethoscope11");
         }},
        {"points",
         [this](velmora::CareLevel& l) {
           if (const char* p = nextPoint(l)) press(p);
         }},
        {"baby4", baby},
        {"baby5", baby},
        {"B:bathroom", [this](auto&) { press("hitBath"); }},
        {"B:baby", [this](auto&) { carry("hitBaby", "Dbaby1", "hitBath"); }},
        {"held:bath2", [this](auto&) { press("hitBath"); }},
        {"door", [this](auto&) { press("hitBath"); }},
        {"B:baby2", [this](auto&) { carry("hitBaby2", "Dbaby", "hitBaby"); }},
        {"held:bed", [this](auto&) { press("hitBaby"); }},
        {"baby6", baby},
        {"baby7", baby},
        {"injection", [this](auto&) { press("injection"); }},
        {"injection1", [this](auto&) { carry("injection", "Dinjection", "hitInjection"); }},
        {"bandage", [this](auto&) { carry("bandage", "Dbandage", "hitInjection"); }},
        {"final_rub_hand", [this](auto&) { rub("hitBaby"); }},
        {"baby8", baby},
        {"baby9", baby},
        {"B:toy", [this](auto&) { carry("toy", "Dtoy", "hitBaby"); }},
        {"syrup", [this](auto&) { press("syrup"); }},
        {"syrup1", [this](auto&) { press("syrup"); }},
        {"spoon", [this](auto&) { carry("spoon", "Dspoon", "hitBaby"); }},
        {"notepad", [this](auto&) { press("notepad"); }},
    };
  }
  // The stethoscope point to tap next ("" when none waits).
  static const char* nextPoint(velmora::CareLevel& l) {
    for (const char* p : {"hitStethoscope2", "hitStethoscope3", "hitStethoscope4",
                          "hitStethoscope12", "hitStethoscope13", "hitStethoscope14"})
      if (l.clip(p).takesPresses()) return p;
    // Null also serves as false where `asked` tests for a waiting point.
    return nullptr;
  }
  Step3_Velmora& L3() { return *running<Step3_Velmora>(); }
  void startLevel() {
    bootOnce();
    // The flag is static, so a win in one run of a loop would otherwise still be set in the next.
    Velmora::isLevelUp = false;
    table.begin(0);
    ASSERT_NE(L(), nullptr);
  }
  void playTo(const std::string& request) {
    ASSERT_TRUE(solve([&] { return table.asked(*L()) == request; })) << request;
  }
};

TEST_F(Level3Play, ACopyDroppedOnBareFloorFliesBack) {
  startLevel();
  tick(3);
  expectFliesBackFromTheFloor("bandage", "Dbandage");
  EXPECT_EQ(L()->clip("bandage").frame(), 1);
}

// The stethoscope let go before its lying request, with the request reaching "canAct" during
// its flight or after it, or held through it: in every order she is listened to lying first,
// and the level goes on to its full score.
TEST_F(Level3Play, TheStethoscopeLetGoAroundItsRequestKeepsTheLyingSeries) {
  enum Order { kFlightCoversTheRequest, kFlightBeforeTheRequest, kHeldThroughTheRequest };
  for (Order order : {kFlightCoversTheRequest, kFlightBeforeTheRequest, kHeldThroughTheRequest}) {
    SCOPED_TRACE(order);
    startLevel();
    playTo("baby3");
    press("hitBaby");  // the tummy: she cries, and the doctor asks for the stethoscope
    // For the flight to end before the request, the copy is taken as soon as she cries lying down.
    // The other two orders wait until the request is next in line, so that it arrives while the
    // copy flies or is held.
    if (order == kFlightBeforeTheRequest) {
      ASSERT_TRUE(solve([&] { return L3().clip("baby").label() == "cry_sleep"; }));
    } else {
      ASSERT_TRUE(solve([&] { return L3().nextAction == "stethoscope"; }));
    }
    ASSERT_NE(L()->inner(), "stethoscope");
    ASSERT_TRUE(take("stethoscope", "Dstethoscope"));
    tick();
    bool askedInFlight = false;
    if (order != kHeldThroughTheRequest) {
      pressAt(table.floor(*L()));
      ASSERT_TRUE(flying());
      for (int t = 0; t < 20 && flying(); ++t) {
        tick();
        // flying() is asked again after the tick, since a request that arrives just as the flight
        // ends does not count as covered by it.
        if (flying() && L()->canAct() && L()->inner() == "stethoscope") askedInFlight = true;
      }
      EXPECT_EQ(askedInFlight, order == kFlightCoversTheRequest);
      EXPECT_EQ(L()->clip("baby").label(), "cry_sleep") << "a copy in flight is not held";
    }
    ASSERT_TRUE(solve([&] { return L()->canAct() && L()->inner() == "stethoscope"; }));
    tick();
    ASSERT_TRUE(take("stethoscope", "Dstethoscope"));
    EXPECT_EQ(L()->clip("baby").label(), "stethoscope_sleep");
    EXPECT_TRUE(L()->clip("hitStethoscope1").takesPresses());
    ASSERT_TRUE(solve());
    EXPECT_EQ(L()->gameScore, 3200);
  }
}

// After the final laugh's fifth loop the bar plays on from its next frame, and the score box
// comes with the first tick that finds it at 100; once playing it holds at 100, also when the
// clock wins meanwhile.
TEST_F(Level3Play, TheBarPlaysOnToTheScoreBox) {
  for (bool clockWins : {false, true}) {
    SCOPED_TRACE(clockWins);
    startLevel();
    playTo("notepad");
    press("notepad");
    ASSERT_TRUE(solve([&] { return L()->clip("baby").label() == "final_laugh"; }));
    Clip& bar = L()->gameBar();
    // From a known frame the climb can be counted: 41 when `levelup` is set, then one frame a
    // tick, which makes 59 ticks to 100.
    bar.stopAt(40);
    while (!L()->levelup) tick();
    EXPECT_EQ(bar.frame(), 41) << "from its next frame at once";
    if (clockWins) {
      L()->levelTime = 1;
      L()->tempTime = 24;
      tick();
      ASSERT_TRUE(Velmora::isLevelUp);
      // The bar needs fewer than 60 ticks to get to 100; the rest show that it holds there.
      tick(80);
      EXPECT_EQ(bar.frame(), 100) << "it plays on and holds";
      continue;
    }
    for (int f = 42; f <= 100; ++f) {
      tick();
      ASSERT_EQ(bar.frame(), f);
      ASSERT_FALSE(Velmora::isLevelUp) << "frame " << f;
    }
    tick();
    EXPECT_TRUE(Velmora::isLevelUp) << "the first tick that finds the bar at 100";
    tick(30);
    EXPECT_EQ(bar.frame(), 100);
  }
}

// Level 2's trap at the bathroom door is not in this level: she comes out under her own name,
// which no copy answers, and is carried from her zone once she asks.
TEST_F(Level3Play, ATapOnHerAtTheDoorTakesNothingWhileSheComesOut) {
  startLevel();
  playTo("door");
  press("hitBath");
  Clip& tired = L()->clip("baby_tired");
  ASSERT_EQ(tired.label(), "come_out");
  // The taps stop once "baby2" is asked, since she may be picked up from then on.
  for (int t = 0; t < 4 && L3().babyRequest() != "baby2"; ++t) {
    pressAt(tired.stageBounds()->centre());
    EXPECT_EQ(L()->dragObject, nullptr) << "tick " << t;
    tick();
  }
  playTo("B:baby2");
  carry("hitBaby2", "Dbaby", "hitBaby");
  EXPECT_EQ(L()->clip("baby").label(), "normal");
}

TEST_F(Level3Play, TheStethoscopeShowsNoSyringeNameOverIt) {
  startLevel();
  tick(3);
  Clip& stethoscope = L()->clip("stethoscope");
  stethoscope.setTakesPresses(false);  // as after the seated series
  Clip& tool = L()->clip("tool");
  moveTo(centre("injection"));
  // Hovering the syringe first brings its name up, so a name left behind over the stethoscope
  // would be seen. At x -300 the name is off the stage.
  EXPECT_EQ(tool.label(), "injection");
  moveTo(centre("stethoscope"));
  EXPECT_DOUBLE_EQ(tool.x(), -300) << tool.label();
}

// Blocks of a hundred seeds, so that they run side by side.
class Level3Seeds : public Level3Play, public ::testing::WithParamInterface<unsigned> {};

TEST_P(Level3Seeds, TheSolverFinishesTheLevelAfterRandomInput) {
  // Parameters 0 to 2 give seeds 1 to 300 in blocks of a hundred.
  solvedRuns(GetParam() * 100 + 1, GetParam() * 100 + 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level3Seeds, ::testing::Range(0u, 3u));

}  // namespace
}  // namespace gametest
