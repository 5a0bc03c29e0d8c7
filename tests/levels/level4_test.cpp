// Level 4 played through the driver: the whole path from its card to the win screen, a wrong
// drop, and the plays that once lost the level or broke the engine.

#include "level4_fixture.h"

namespace gametest {
namespace {

class Level4Test : public Level4Play {};

TEST_F(Level4Test, FromTheCardToTheWinScreen) {
  startLevel4();
  comfort();
  ASSERT_FALSE(HasFatalFailure());
  expectScore(900);
  meal();
  ASSERT_FALSE(HasFatalFailure());
  expectScore(2600);
  returnAndSyrup();
  ASSERT_FALSE(HasFatalFailure());
  expectScore(4100);
  bedtime();
  ASSERT_FALSE(HasFatalFailure());
  expectScore(4900);
  int starsBefore = Velmora::starCount;
  int left = closing();
  int stars = left > 90 ? 3 : left > 60 ? 2 : 1;
  EXPECT_EQ(Velmora::starCount, starsBefore + stars);
  next();
  EXPECT_EQ(screenClass(), "YouWin_Velmora");
  EXPECT_EQ(Velmora::totalScore4, 4900 + 10 * left);
  EXPECT_EQ(Velmora::currentLevel, 1);
  // Only level 4 played: its stars over four levels.
  EXPECT_DOUBLE_EQ(Velmora::star, stars / 4.0);
  EXPECT_EQ(ok("get screen.mySmiley.frame"), "3");
}

// The room takes every press, so a toy dropped on the floor or on the wall flies back, and each
// miss costs a step of her mood and two frames of the bar.
TEST_F(Level4Test, AToyDroppedOnTheFloorOrTheWallFliesBack) {
  startLevel4();
  firstRubAndKisses();
  shirtAndOil();
  rubTheOil();
  ASSERT_FALSE(HasFatalFailure());
  shirtDownAndSitUp();
  engine::Point home{at("toy").x(), at("toy").y()};
  struct Miss {
    const char* where;
    const char* mood;
  };
  for (Miss miss : {Miss{"400,470", "watch"}, Miss{"400,40", "tense"}}) {
    SCOPED_TRACE(miss.where);
    ready("toy");
    int bar = L().gameBar().frame();
    takes("toy", "Dtoy");
    tick();
    ASSERT_NE(L().responseTime, 0);
    ok("press " + std::string(miss.where));
    EXPECT_EQ(channelsOf("DropSound_Velmora"), 1);
    EXPECT_EQ(pose(), miss.mood);
    EXPECT_EQ(L().responseTime, 0);
    EXPECT_EQ(L().gameBar().frame(), std::max(1, bar - 2));
    ok("press " + std::string(miss.where));  // ignored while the toy flies
    EXPECT_EQ(L().gameBar().frame(), std::max(1, bar - 2));
    EXPECT_EQ(pose(), miss.mood);
    tick(10);
    EXPECT_EQ(L().dragObject, nullptr);
    EXPECT_DOUBLE_EQ(at("Dtoy").x(), -700);
    EXPECT_TRUE(at("toy").shown());
    EXPECT_TRUE(at("toy").takesPresses());
    EXPECT_DOUBLE_EQ(at("toy").x(), home.x);
    EXPECT_DOUBLE_EQ(at("toy").y(), home.y);
    EXPECT_TRUE(L().hand().shown());
    EXPECT_EQ(L().hand().label(), "toy1");
  }
  // And the toy given now is taken as ever.
  ready("toy");
  carry("toy", "hitBaby", "Dtoy");
  EXPECT_EQ(score(), 900);
}

// Six moves more after the oil is rubbed in score nothing and cannot jump the clip past its end.
TEST_F(Level4Test, TheOilRubScoresOnceAndItsClipPlaysToItsEnd) {
  startLevel4();
  firstRubAndKisses();
  shirtAndOil();
  rubTheOil();
  ASSERT_FALSE(HasFatalFailure());
  waitUntil([&] { return pose() == "laugh_sleep"; });
  ready("dress1");
  expectScore(600);
}

// The bottle and the syrup spoon taken while their bubbles still come in: each drop shows its
// place, so the pour that follows can be tapped.
TEST_F(Level4Test, ThingsTakenBeforeTheirBubbleStandsStillShowTheirPlace) {
  startLevel4();
  comfort();
  meal();
  ASSERT_FALSE(HasFatalFailure());
  fiveReturns();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(L().inner(), "syrup");
  tick();  // the cursor hand is back; the bubble still comes in
  ASSERT_FALSE(L().canAct());
  takes("syrup", "Dsyrup");
  EXPECT_FALSE(place("Bsyrup").shown());
  readyHidden("syrup");
  scores("baby.Bsyrup");
  EXPECT_TRUE(place("Bsyrup").shown());
  EXPECT_DOUBLE_EQ(place("Bsyrup").alpha(), 1);
  ASSERT_EQ(L().inner(), "sspoon");
  tick();
  ASSERT_FALSE(L().canAct());
  takes("trolly.sspoon", "Dsspoon");
  readyHidden("sspoon");
  scores("baby.Bsspoon");
  EXPECT_TRUE(place("Bsspoon").shown());
  EXPECT_DOUBLE_EQ(place("Bsspoon").alpha(), 1);
  ready("syrup1");
  scores("baby.Bsyrup");
  ready("sspoon1");
  expectScore(3400);
}

// When the clock reaches 0 at the final laugh in the tick in which the end delay is over, the
// score box comes once and the stars are counted once.
TEST_F(Level4Test, ClockAndEndDelayEndingTogetherCountTheStarsOnce) {
  startLevel4();
  playLevel4();
  ASSERT_FALSE(HasFatalFailure());
  waitUntil([&] { return pose() == "final_laugh" && L().timeCounter1 == 4; });
  ASSERT_FALSE(Velmora::isLevelUp);
  int stars = Velmora::starCount;
  L().levelTime = 1;  // the clock's last second ends with the next tick
  L().tempTime = 24;
  tick();
  EXPECT_TRUE(Velmora::isLevelUp);
  EXPECT_EQ(L().timeCounter1, 5);
  EXPECT_EQ(L().bonusScore, 0);
  EXPECT_EQ(Velmora::starCount, stars + 1);
  tick(5);
  EXPECT_EQ(Velmora::starCount, stars + 1);
  next();
  EXPECT_EQ(Velmora::totalScore4, 4900);
}

// A body clip that a frame script builds takes presses only once the level's tick rule for it has
// run: neither the bed table nor the sleeping baby's book can be taken in the tick it appears.
TEST_F(Level4Test, AFreshBodyClipsTableAndBookTakeNoPresses) {
  startLevel4();
  comfort();
  bedTable();
  placeThings();
  ASSERT_FALSE(HasFatalFailure());
  refuse("no_table");
  waitUntil([&] { return pose() == "sad_pain_table"; });  // the refusal clip's own change
  std::string onTable = openSpot("baby.baby1.table");
  EXPECT_NE(ok("press " + onTable), "table");
  EXPECT_EQ(L().dragObject, nullptr);
  tick();
  EXPECT_NE(ok("press " + onTable), "table") << "no rule lets the table be taken now";
  EXPECT_EQ(L().dragObject, nullptr);
  refuse("no_table_pain");
  secondToy();
  yogurtAndDrink();
  bananaAndWipe();
  returnAndSyrup();
  ASSERT_FALSE(HasFatalFailure());
  ready("book");
  carry("book", "hitBaby", "Dbook");
  waitUntil([&] { return pose() == "sleep_book_loop"; }, 600);
  EXPECT_NE(ok("press " + openSpot("baby.baby1.book")), "book");
  EXPECT_EQ(L().dragObject, nullptr);
  bookAndPillows();  // the book is taken once "book1" stands
  expectScore(4400);
}

// Random presses, moves and ticks from several points of the path: the level keeps its sums and
// its scene whole after every step.
class Level4Random : public Level4Play {
 protected:
  // Nothing on the scene says more than the level has done: no error, a score in hundreds up to
  // the level's, the bar in range, a held copy shown, at most one copy off its park, and no
  // place left see-through once nothing is held or flying.
  void expectWhole(int step) {
    SCOPED_TRACE("step " + std::to_string(step) + state());
    ASSERT_EQ(score() % 100, 0);
    ASSERT_LE(score(), 4900);
    ASSERT_GE(L().gameBar().frame(), 1);
    ASSERT_LE(L().gameBar().frame(), 100);
    ASSERT_TRUE(L().dragObject == nullptr || L().dragObject->shown());
    int away = 0;
    for (auto& c : L().children())
      if (c->name().rfind("D", 0) == 0 && c->x() != -700) ++away;
    ASSERT_LE(away, 1);
    if (L().dragObject) return;
    std::vector<Clip*> places = {&at("syrup"), &at("pillow1").childAs<Clip>("pillow1"),
                                 &at("pillow1").childAs<Clip>("pillow2")};
    for (Clip* p : L().tableArray) places.push_back(p);
    for (Clip* t : L().foodArray) places.push_back(t);
    for (Clip* p : places)
      ASSERT_TRUE(!p->shown() || p->alpha() == 1) << p->name() << " is left see-through";
  }
  // The solver: reads the request and the copy held and does what is asked, one press, a few
  // moves or a tick at a time, until the score box comes. It takes the bottle, the syrup spoon
  // and the sleeping baby's book as soon as their request is set, before the bubble stands still.
  void solve() {
    for (int step = 0; step < 8000; ++step) {
      if (!level4()) {
        ADD_FAILURE() << "the level ended before its score box";
        return;
      }
      if (Velmora::isLevelUp) return;
      if (Velmora::Paused) {
        ok("press pauseScreen.btnPlay");
        continue;
      }
      act();
      if (::testing::Test::HasFatalFailure()) return;
    }
    ADD_FAILURE() << "the solver found no way on" << state();
  }
  // Where the copy held goes for the request, "" when it is not the one asked for.
  std::string dropFor(const std::string& copy, const std::string& request) {
    int f = L().requestFrame();
    bool returning = (f >= 27 && f <= 31) || (f >= 35 && f <= 37);
    if (returning && request == "Bsyrup") return copy == "Dsyrup" ? "syrup" : "";
    if (returning && copy == "D" + request.substr(1) && L().dragObject->frame() == 2)
      return "trolly." + request.substr(1);
    if (f >= 12 && f <= 17 && copy == "D" + request && L().dragObject->frame() == 1)
      return "baby.B" + request;
    struct Drop {
      const char* copy;
      const char* request;
      const char* zone;
    };
    static const Drop drops[] = {{"Dlips", "lips", "lip1"},
                                 {"Doil", "oil", "hitOil"},
                                 {"Dtoy", "toy", "hitBaby"},
                                 {"Dtable", "table", "hitTable"},
                                 {"Dtable", "table1", "hitTable1"},
                                 {"DBspoon", "cspoon", "hitBaby"},
                                 {"DBspoon", "yspoon", "baby.Byogurt"},
                                 {"Dyspoon", "yspoon", "hitBaby"},
                                 {"DBspoon", "bspoon", "baby.Bbanana"},
                                 {"Dbspoon", "bspoon", "hitBaby"},
                                 {"DBglass", "Bglass1", "hitBaby"},
                                 {"DBglass", "Bglass2", "hitBaby"},
                                 {"Dsyrup", "syrup", "baby.Bsyrup"},
                                 {"Dsspoon", "sspoon", "baby.Bsspoon"},
                                 {"Dsspoon", "sspoon1", "hitBaby"},
                                 {"Dbook", "book", "hitBaby"},
                                 {"Dbook", "book1", "book"},
                                 {"Dpillow", "pillow", "pillow1"}};
    for (const Drop& d : drops)
      if (copy == d.copy && request == d.request) return d.zone;
    return "";
  }
  void rubOver(const std::string& path) {
    engine::Point c = centre(path);
    ok("move " + point(c.x, c.y));
    tick();
    smallMoves(c, 3);
  }
  void act() {
    const std::string request = L().inner();
    if (Clip* held = L().dragObject) {
      if (L().t1 && L().t1->playing()) {  // flying back
        tick();
        return;
      }
      if (held->name() == "Dtissue1" && request == "rub_tissue" && L().canAct()) {
        rubOver("baby.baby1.m1");
        return;
      }
      std::string zone = dropFor(held->name(), request);
      if (zone.empty()) {
        ok("press 400,470");  // the floor: anything else flies back
        tick();
      } else if (L().canAct() || held->name() == "Dlips") {
        press(zone);
        tick();
      } else {
        tick();
      }
      return;
    }
    if (L().busy) {
      tick();
      return;
    }
    // Pick-ups taken early, while their bubble still comes in.
    if (request == "syrup") return takeThenTick("syrup");
    if (request == "sspoon") return takeThenTick("trolly.sspoon");
    if (request == "book1" && pose() == "sleep_book_loop") return takeThenTick("baby.baby1.book");
    if (!L().canAct()) {
      tick();
      return;
    }
    int f = L().requestFrame();
    bool returning = (f >= 27 && f <= 31) || (f >= 35 && f <= 37);
    if (f >= 12 && f <= 17) return takeThenTick("trolly." + request);
    if (returning) return takeThenTick("baby." + request);
    struct Step {
      const char* request;
      const char* press;
      bool tap;  // a tap, or a pick-up
    };
    static const Step steps[] = {{"lips", "lips", false},
                                 {"oil", "oil", false},
                                 {"toy", "toy", false},
                                 {"table", "table", false},
                                 {"table1", "hitTable", false},
                                 {"cspoon", "baby.Bspoon", false},
                                 {"yspoon", "baby.Bspoon", false},
                                 {"bspoon", "baby.Bspoon", false},
                                 {"Bglass1", "baby.Bglass", false},
                                 {"Bglass2", "baby.Bglass", false},
                                 {"Btissue1", "baby.Btissue", false},
                                 {"sspoon1", "baby.Bsspoon", false},
                                 {"book", "book", false},
                                 {"pillow", "pillow", false},
                                 {"baby", "hitBaby", true},
                                 {"baby1", "hitBaby", true},
                                 {"babySlp", "hitBaby", true},
                                 {"baby2", "hitBaby", true},
                                 {"dress", "hitOil", true},
                                 {"dress1", "hitOil", true},
                                 {"water", "trolly.glass", true},
                                 {"syrup1", "baby.Bsyrup", true},
                                 {"lamp", "hitLamp", true},
                                 {"lamp1", "hitLamp", true}};
    for (const Step& s : steps)
      if (request == s.request) {
        if (s.tap) {
          press(s.press);
          tick();
          return;
        }
        return takeThenTick(s.press);
      }
    if ((request == "rub_hand" || request == "rub_hand1") && L().bubble().shown())
      return rubOver("hitBaby");
    if (request == "rub_oil" && L().bubble().shown()) return rubOver("baby.baby1.Boil1");
    tick();  // a word, a blank request or a clip playing: wait
  }
  void takeThenTick(const std::string& prop) {
    press(prop);
    tick();
  }
  void randomStretch(unsigned seed, int steps) {
    std::mt19937 rng(seed);
    for (int step = 0; step < steps && level4(); ++step) {
      ASSERT_TRUE(randomInput(rng));
      if (!level4()) break;
      if (Velmora::Paused) ok("press pauseScreen.btnPlay");
      expectWhole(step);
    }
  }
};

TEST_F(Level4Random, FromTheCardAndFromPointsOfThePath) {
  for (const char* from : {"the card", "the meal", "the return", "the night"})
    for (unsigned seed : {51u, 52u}) {
      SCOPED_TRACE(std::string("from ") + from + ", seed " + std::to_string(seed));
      start();
      startLevel4();
      std::string point = from;
      if (point == "the meal") comfort();
      if (point == "the return") {
        comfort();
        meal();
      }
      if (point == "the night") playLevel4UpToTheNight();
      ASSERT_FALSE(HasFatalFailure());
      randomStretch(seed, 1500);
      ASSERT_FALSE(HasFatalFailure());
    }
}

// After random input from a point of the path, the solver plays on to the score box: whatever
// the random stretch did, the level still ends at 4900.
TEST_F(Level4Random, ASolverFinishesTheLevelAfterRandomInput) {
  for (const char* from : {"the card", "the meal", "the return", "the night"})
    for (unsigned seed : {61u, 62u, 63u}) {
      SCOPED_TRACE(std::string("from ") + from + ", seed " + std::to_string(seed));
      start();
      startLevel4();
      std::string point = from;
      if (point == "the meal") comfort();
      if (point == "the return") {
        comfort();
        meal();
      }
      if (point == "the night") playLevel4UpToTheNight();
      ASSERT_FALSE(HasFatalFailure());
      randomStretch(seed, 400);
      ASSERT_FALSE(HasFatalFailure());
      solve();
      ASSERT_FALSE(HasFailure());
      EXPECT_EQ(ok("get level.levelUp.scoreBox.levelScore.text"), "4900");
    }
}

}  // namespace
}  // namespace gametest
