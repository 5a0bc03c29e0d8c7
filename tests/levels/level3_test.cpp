#include <functional>
#include <random>

#include "game_fixture.h"
#include "level_play.h"
#include "levels/level3/step3.h"

namespace gametest {
namespace {

using engine::Clip;
using velmora::Step3_Velmora;
using velmora::Velmora;

class Level3Test : public GameFrameTest {
 protected:
  void startLevel3() {
    boot();
    toLevel();
    Velmora::currentLevel = 3;
    game().createTutorial();
    ok("press btnStart");
    ASSERT_NE(level(), nullptr);
  }
  Step3_Velmora* level() {
    auto& g = game();
    return g.container ? dynamic_cast<Step3_Velmora*>(g.container->step.get()) : nullptr;
  }
  Step3_Velmora& L() { return *level(); }
  Clip& at(const std::string& name) { return L().clip(name); }
  int waitUntil(const std::function<bool()>& done, int cap = 3000) {
    for (int i = 0; i < cap; ++i) {
      if (done()) return i;
      tick();
    }
    ADD_FAILURE() << "timed out: doctor asks " << L().inner() << ", baby asks " << L().babyRequest()
                  << ", baby at " << at("baby").label() << ", doctor at " << at("doctor").label()
                  << ", next " << L().nextAction << ", hand " << L().hand().label();
    return cap;
  }
  // The doctor's request, ready and the doctor done talking.
  void ready(const std::string& request) {
    waitUntil([&] {
      return !L().barFilling && L().canAct() && L().inner() == request &&
             at("doctor").label() != "talk";
    });
  }
  void readyB(const std::string& request) {
    waitUntil([&] { return !L().barFilling && L().babyCanAct() && L().babyRequest() == request; });
  }
  void scores(const std::string& target) {
    int before = L().gameScore;
    ok("press level." + target);
    EXPECT_EQ(L().gameScore, before + 100) << target;
    tick();
  }
  void pick(const std::string& from, const std::string& copy) {
    ok("press level." + from);
    ASSERT_NE(L().dragObject, nullptr) << from;
    EXPECT_EQ(L().dragObject->name(), copy);
    tick();
  }
};

TEST_F(Level3Test, TheWholeExaminationToTheScoreBox) {
  startLevel3();
  EXPECT_EQ(ok("get level.txtTime.text"), "06:00");
  EXPECT_EQ(at("baby").label(), "sob_pain");
  tick(20);
  EXPECT_EQ(at("doctor").label(), "talk") << "the greeting at tick 20";
  readyB("rattle");
  pick("rattle", "Drattle");
  scores("hitBaby");  // 1
  ready("torch");
  pick("torch", "Dtorch");
  scores("hitBaby");  // 2
  ready("baby1");
  scores("hitBaby");  // 3: she lies down
  ready("baby2");
  scores("hitBaby");  // 4: the shirt up
  ready("baby3");
  scores("hitBaby");  // 5: the tummy
  ready("stethoscope");
  pick("stethoscope", "Dstethoscope");
  EXPECT_EQ(at("baby").label(), "stethoscope_sleep");
  scores("hitStethoscope1");  // 6
  for (const char* p : {"hitStethoscope2", "hitStethoscope3", "hitStethoscope4"}) scores(p);
  ready("baby4");
  scores("hitBaby");  // 10: the shirt down
  ready("baby5");
  scores("hitBaby");  // 11: she sits up
  EXPECT_EQ(at("baby").label(), "tense");
  // Holding something else when the request comes does not lose the stethoscope.
  pick("rattle", "Drattle");
  waitUntil([&] { return L().canAct() && L().inner() == "stethoscope"; });
  ok("press 400,40");
  tick(11);
  EXPECT_EQ(L().dragObject, nullptr);
  ready("stethoscope");
  pick("stethoscope", "Dstethoscope");
  EXPECT_EQ(at("baby").label(), "stethoscope");
  scores("hitStethoscope11");  // 12
  for (const char* p : {"hitStethoscope12", "hitStethoscope13", "hitStethoscope14"}) scores(p);
  waitUntil([&] { return at("baby").label() == "tense_pain"; });
  readyB("bathroom");
  scores("hitBath");  // 16: the door opens
  readyB("baby");
  pick("hitBaby", "Dbaby1");
  scores("hitBath");  // 17: carried in
  EXPECT_TRUE(L().inBath);
  waitUntil([&] { return !L().inBath; });
  scores("hitBath");  // 18: she comes out
  readyB("baby2");
  EXPECT_EQ(L().babyBubble().scaleX(), -1);
  pick("hitBaby2", "Dbaby");
  scores("hitBaby");  // 19: back on the couch
  ready("baby6");
  scores("hitBaby");  // 20
  ready("baby7");
  scores("hitBaby");  // 21
  ready("injection");
  scores("injection");  // 22: the syringe fills
  ready("injection1");
  pick("injection", "Dinjection");
  scores("hitInjection");  // 23
  ready("bandage");
  pick("bandage", "Dbandage");
  scores("hitInjection");  // 24
  ready("final_rub_hand");
  {
    engine::Point c = L().child("hitBaby").stageBounds()->centre();
    auto at2 = [](double x, double y) { return std::to_string(x) + "," + std::to_string(y); };
    int before = L().gameScore;
    ok("move " + at2(c.x, c.y));
    tick();
    for (int i = 0; i < 5 && L().gameScore == before; ++i) ok("move " + at2(c.x + i % 2, c.y));
    EXPECT_EQ(L().gameScore, before + 100) << "the rub";  // 25
    EXPECT_EQ(L().rubCount, 3);
  }
  ready("baby8");
  scores("hitBaby");  // 26
  ready("baby9");
  scores("hitBaby");  // 27
  readyB("toy");
  pick("toy", "Dtoy");
  scores("hitBaby");  // 28
  ready("syrup");
  scores("syrup");  // 29: it opens
  EXPECT_EQ(L().inner(), "syrup1");
  scores("syrup");  // 30: it pours
  ready("spoon");
  pick("spoon", "Dspoon");
  scores("hitBaby");  // 31
  ready("notepad");
  scores("notepad");  // 32
  EXPECT_EQ(L().gameScore, 3200);
  EXPECT_TRUE(L().busy);
  waitUntil([&] { return at("baby").label() == "final_laugh"; });
  waitUntil([&] { return Velmora::isLevelUp; });
  EXPECT_EQ(L().gameBar().frame(), 100);
  int left = L().levelTime;
  ok("press level.levelUp.scoreBox.btnNext");
  EXPECT_EQ(screenClass(), "Tutorial_Velmora");
  EXPECT_EQ(ok("get screen.frame"), "4");
  EXPECT_EQ(Velmora::totalScore3, 3200 + 10 * left);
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
  for (auto k : {Step{"no", bar - 2}, Step{"angry", bar - 4}, Step{"angry", bar - 6}}) {
    ok("press level.bandage");
    ASSERT_EQ(L().dragObject, &at("Dbandage"));
    tick();
    ok("press 400,40");
    EXPECT_EQ(at("doctor").label(), k.doctor);
    EXPECT_EQ(L().gameBar().frame(), std::max(1, k.bar));
    tick(11);
  }
}

TEST_F(Level3Test, RandomInputNeverBreaksTheLevel) {
  for (unsigned seed : {41u, 42u}) {
    start();
    startLevel3();
    std::mt19937 rng(seed);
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
      if (l.babyBubble().shown() && l.babyCanAct() && l.babyRequest() != "blank")
        return "B:" + l.babyRequest();
      const std::string& r = l.inner();
      if (l.bubble().shown() && r != "blank" && l.clip("doctor").label() != "talk" &&
          (l.canAct() || r == "final_rub_hand"))
        return r == "talk" || r == "stethoscope1" || r == "fr_instruction" ? "" : r;
      if (!l.bubble().shown() && r == "stethoscope" && nextPoint(l)) return "points";
      if (l.hand().shown() && l.hand().label() == "bath2" && !l.clip("baby").shown()) return "door";
      return "";
    };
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
    return nullptr;
  }
  Step3_Velmora& L3() { return *running<Step3_Velmora>(); }
  void startLevel() {
    bootOnce();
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
    bar.stopAt(40);
    while (!L()->levelup) tick();
    EXPECT_EQ(bar.frame(), 41) << "from its next frame at once";
    if (clockWins) {
      L()->levelTime = 1;
      L()->tempTime = 24;
      tick();
      ASSERT_TRUE(Velmora::isLevelUp);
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
  EXPECT_EQ(tool.label(), "injection");
  moveTo(centre("stethoscope"));
  EXPECT_DOUBLE_EQ(tool.x(), -300) << tool.label();
}

// Blocks of a hundred seeds, so that they run side by side.
class Level3Seeds : public Level3Play, public ::testing::WithParamInterface<unsigned> {};

TEST_P(Level3Seeds, TheSolverFinishesTheLevelAfterRandomInput) {
  solvedRuns(GetParam() * 100 + 1, GetParam() * 100 + 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level3Seeds, ::testing::Range(0u, 3u));

}  // namespace
}  // namespace gametest
