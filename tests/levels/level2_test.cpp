#include <functional>
#include <random>

#include "game_fixture.h"
#include "level_play.h"
#include "levels/level2/step2.h"

namespace gametest {
namespace {

using engine::Clip;
using velmora::Step2_Velmora;
using velmora::Velmora;

class Level2Test : public GameFrameTest {
 protected:
  void startLevel2() {
    boot();
    toLevel();  // the welcome screen goes; level 1 starts
    Velmora::currentLevel = 2;
    game().createTutorial();
    ok("press btnStart");
    ASSERT_NE(level(), nullptr);
  }
  Step2_Velmora* level() {
    auto& g = game();
    return g.container ? dynamic_cast<Step2_Velmora*>(g.container->step.get()) : nullptr;
  }
  Step2_Velmora& L() { return *level(); }
  Clip& at(const std::string& name) { return L().clip(name); }
  int waitUntil(const std::function<bool()>& done, int cap = 3000) {
    for (int i = 0; i < cap; ++i) {
      if (done()) return i;
      tick();
    }
    ADD_FAILURE() << "timed out: request " << L().inner() << ", baby at " << at("baby").label()
                  << ", swing at " << at("swing").label() << ", mom at " << at("mom").label();
    return cap;
  }
  void ready(const std::string& request) {
    waitUntil([&] { return !L().barFilling && L().canAct() && L().inner() == request; });
  }
  void scores(const std::string& line) {
    int before = L().gameScore;
    ok(line);
    EXPECT_EQ(L().gameScore, before + 100) << line;
  }
  void carry(const std::string& from, const std::string& copy, const std::string& to) {
    ok("press level." + from);
    ASSERT_NE(L().dragObject, nullptr) << from;
    EXPECT_EQ(L().dragObject->name(), copy);
    tick();
    scores("press level." + to);
    EXPECT_EQ(L().dragObject, nullptr);
  }
  // Moves over a zone with the cursor hand there (it follows the pointer at ticks): the rub is
  // done at the third move that counts.
  void rub(const std::string& zone) {
    engine::Point c = L().child(zone).stageBounds()->centre();
    auto at = [](double x, double y) { return std::to_string(x) + "," + std::to_string(y); };
    int before = L().gameScore;
    ok("move " + at(c.x, c.y));
    tick();
    int moves = 0;
    while (L().gameScore == before && moves < 5) {
      ok("move " + at(c.x + (moves % 2 ? 2 : -2), c.y));
      ++moves;
    }
    EXPECT_EQ(L().gameScore, before + 100) << "a rub of " << zone;
    EXPECT_LE(moves, 3) << "three moves make a rub";
  }
};

TEST_F(Level2Test, TheMotherAsksForHerPhoneThenTheBabyIsCaredForToSleep) {
  startLevel2();
  EXPECT_EQ(ok("get level.txtTime.text"), "03:30");
  EXPECT_FALSE(L().busy);
  EXPECT_TRUE(hp->stage().pointerShown());
  EXPECT_EQ(channelsOf("TiredSound_Velmora"), 1);
  // The mother's bubbles at ticks 20, 40, 50, 70 and 75.
  struct Step {
    int tick;
    bool shown;
    const char* said;
  };
  int now = 0;
  for (auto k : {Step{20, true, "talk1"}, Step{40, false, "talk1"}, Step{50, true, "talk2"},
                 Step{70, false, "talk2"}, Step{75, true, "mobile"}}) {
    tick(k.tick - now);
    now = k.tick;
    auto& mom = at("hintM");
    EXPECT_EQ(mom.shown(), k.shown) << "tick " << k.tick;
    EXPECT_EQ(mom.childAs<Clip>("hint").label(), k.said) << "tick " << k.tick;
  }
  waitUntil([&] { return at("hintM").label() == "canAct"; });
  tick();
  EXPECT_EQ(L().hand().label(), "mobile");
  carry("mobile", "Dmobile", "hitMom");
  EXPECT_EQ(at("mom").label(), "mobile");
  EXPECT_EQ(at("baby").label(), "pain");
  // The call, the talk and the walk away; 25 ticks later the first rub.
  waitUntil([&] { return at("baby").label() == "tense1"; });
  EXPECT_FALSE(at("mom").shown());
  ready("rub_hand1");
  EXPECT_TRUE(L().rubFlag);
  EXPECT_EQ(at("baby").label(), "cry_pain");
  rub("hitBaby");
  EXPECT_EQ(at("baby").label(), "sob_pain");
  // Three kisses.
  ready("lips");
  ok("press level.lip");
  ASSERT_EQ(L().dragObject, &at("Dlip"));
  tick();
  engine::Point spot = at("lip1").stageBounds()->centre();
  std::string where = std::to_string(spot.x) + "," + std::to_string(spot.y);
  for (int k = 1; k <= 3; ++k) {
    int before = L().gameScore;
    ok("press " + where);
    EXPECT_EQ(L().kissCount, k);
    EXPECT_EQ(L().gameScore, before + (k == 3 ? 100 : 0));
    tick();
  }
  EXPECT_EQ(channelsOf("KissSound_Velmora"), 0) << "the completing kiss is cut";
  EXPECT_EQ(at("baby").label(), "normal");
  // The water and the glass.
  ready("water");
  scores("press level.hitJug");
  ready("glass");
  carry("hitGlass", "Dglass", "hitBaby");
  EXPECT_EQ(at("baby").label(), "water");
  // The swing, the rub that lulls her, waking in pain.
  ready("swing");
  carry("hitBaby", "Dbaby_pain", "hitSwing");
  ready("rub_hand");
  EXPECT_DOUBLE_EQ(L().bubble().x(), 626);
  rub("hitSwing");
  EXPECT_EQ(at("swing").label(), "sleep");
  // The bathroom.
  ready("bathroom");
  EXPECT_EQ(at("swing").label(), "cry");
  scores("press level.hitBath");
  EXPECT_EQ(L().hand().label(), "swing1");
  tick();
  carry("hitSwing", "Dbaby_cry", "hitBath");
  EXPECT_TRUE(L().inBath);
  tick(36);
  EXPECT_FALSE(L().child("digiTime").shown());
  scores("press level.hitBath");  // no need to wait for the bubble in this level
  EXPECT_EQ(at("baby_tired").label(), "come_out");
  ready("bed");
  EXPECT_EQ(L().bubble().scaleX(), -1);
  carry("hitBath", "Dbaby_tired", "hitBaby");
  EXPECT_EQ(at("baby").label(), "tense_pain");
  EXPECT_EQ(L().inner(), "baby1");
  ready("baby1");
  scores("press level.hitBaby");
  EXPECT_EQ(at("baby").label(), "sleep");
  // The last rubs and the heating pad.
  rub("hitStomatch");
  EXPECT_EQ(at("baby").label(), "sleep1");
  ready("heating");
  carry("heating_pad", "Dheating_pad", "hitBaby");
  ready("rub_hand");
  rub("hitStomatch");
  EXPECT_EQ(at("baby").label(), "sleep_loop");
  EXPECT_TRUE(L().endLevel);
  EXPECT_EQ(L().gameScore, 1500);
  tick();
  EXPECT_EQ(L().gameBar().frame(), 100) << "set at once";
  waitUntil([&] { return Velmora::isLevelUp; });
  int left = L().levelTime;
  ok("press level.levelUp.scoreBox.btnNext");  // level 2 takes Next at once
  EXPECT_EQ(screenClass(), "Tutorial_Velmora");
  EXPECT_EQ(ok("get screen.frame"), "3");
  EXPECT_EQ(Velmora::totalScore2, 1500 + 5 * left);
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
    table.asked = [this](velmora::CareLevel& base) -> std::string {
      auto& l = static_cast<Step2_Velmora&>(base);
      if (auto held = heldBaby(l); !held.empty()) return held;
      Clip& mom = l.clip("hintM");
      if (mom.shown() && mom.label() == "canAct" && mom.childAs<Clip>("hint").label() == "mobile")
        return "mobile";
      if (l.bubble().shown() && l.inner() != "blank" &&
          (l.canAct() || l.inner() == "final_rub_hand"))
        return l.inner();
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
           bool onSwing = !l.clip("baby").shown() && l.clip("swing").label() == "baby";
           rub(onSwing ? "hitSwing" : "hitStomatch");
         }},
        {"bathroom",
         [this](velmora::CareLevel& l) {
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
  ASSERT_TRUE(her.overlaps(*L()->child("hitBath").stageBounds()));
  Point taps[] = {her.centre(), {her.centre().x, her.bottom - 4}};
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
  solvedRuns(GetParam() * 100 + 1, GetParam() * 100 + 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level2Seeds, ::testing::Range(0u, 3u));

}  // namespace
}  // namespace gametest
