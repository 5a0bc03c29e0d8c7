// Level 4 played through the driver: the whole path from its card to the win screen, a wrong
// drop, and the plays that once lost the level or broke the engine.

#include "level4_fixture.h"
#include "level_play.h"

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

// What no state of level 4 may show: at most one copy off its park, and no place left
// see-through once nothing is held or flying. "" when none.
std::string brokenScene(Step4_Velmora& l) {
  int away = 0;
  for (auto& c : l.children())
    if (c->name().rfind("D", 0) == 0 && c->x() != -700) ++away;
  if (away > 1) return std::to_string(away) + " copies off their park";
  if (l.dragObject || (l.t1 && l.t1->playing())) return "";
  std::vector<Clip*> places = {&l.clip("syrup"), &l.clip("pillow1").childAs<Clip>("pillow1"),
                               &l.clip("pillow1").childAs<Clip>("pillow2")};
  for (Clip* p : l.tableArray) places.push_back(p);
  for (Clip* t : l.foodArray) places.push_back(t);
  for (Clip* p : places)
    if (p->shown() && p->alpha() != 1) return p->name() + " is left see-through";
  return "";
}

// Random presses, moves and ticks from several points of the path: the level keeps its sums and
// its scene whole after every step.
class Level4Random : public Level4Play {
 protected:
  void expectWhole(int step) {
    SCOPED_TRACE("step " + std::to_string(step) + state());
    ASSERT_EQ(score() % 100, 0);
    ASSERT_LE(score(), 4900);
    ASSERT_GE(L().gameBar().frame(), 1);
    ASSERT_LE(L().gameBar().frame(), 100);
    ASSERT_TRUE(L().dragObject == nullptr || L().dragObject->shown());
    ASSERT_EQ(brokenScene(L()), "");
  }
  void randomStretch(unsigned seed, int steps) {
    std::mt19937 rng(seed);
    for (int step = 0; step < steps && level(); ++step) {
      ASSERT_TRUE(randomInput(rng));
      if (!level()) break;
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

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

using engine::Point;

// Level 4 for the solver. It takes the bottle, the syrup spoon and the sleeping baby's book as
// soon as their request is set, before the bubble stands still: the ticks in which a child's
// early tap once lost the level.
class Level4Solved : public LevelPlay {
 protected:
  // Where the runs start: the card, the meal, the things taken back, the night.
  static constexpr const char* kStarts[] = {"", "table", "Bbanana", "lamp"};

  void SetUp() override {
    LevelPlay::SetUp();
    table.name = "level 4";
    table.fullScore = 4900;
    table.floor = [](auto&) { return Point{400, 470}; };
    table.room = "bg";
    table.level = [this] { return running<Step4_Velmora>(); };
    table.begin = [this](unsigned seed) {
      Velmora::currentLevel = 4;
      game().createTutorial();
      ok("press btnStart");
      // The seed picks the point of the path the run starts from, reached without noise.
      if (const std::string from = kStarts[seed % 4]; !from.empty() && L())
        solve([&] { return L4().inner() == from && L4().canAct() && L4().bubble().shown(); });
    };
    table.broken = [](velmora::CareLevel& l) {
      return brokenScene(static_cast<Step4_Velmora&>(l));
    };
    table.asked = [this](velmora::CareLevel& base) {
      return asked(static_cast<Step4_Velmora&>(base));
    };
    auto tap = [this](const char* zone) { return [this, zone](auto&) { press(zone); }; };
    auto pickUp = [this](const char* prop) { return [this, prop](auto&) { press(prop); }; };
    table.answers = {
        // Answers run again at random moments too, so each first sees that it still applies.
        {"drop",
         [this](auto&) {
           if (std::string zone = dropFor(L4()); !zone.empty()) press(zone);
         }},
        {"let go", [this](auto&) { letGo(); }},
        {"wipe", [this](auto&) { rubOver("baby.baby1.m1"); }},
        {"early syrup", pickUp("syrup")},
        {"early sspoon", pickUp("trolly.sspoon")},
        {"early book",
         [this](auto&) {
           if (L4().baby().label() == "sleep_book_loop") press("baby.baby1.book");
         }},
        {"from the trolley",
         [this](auto&) {
           if (int f = L4().requestFrame(); f >= 12 && f <= 17) press("trolly." + L4().inner());
         }},
        {"back",
         [this](auto&) {
           if (returning(L4().requestFrame())) press("baby." + L4().inner());
         }},
        {"rub_hand", [this](auto&) { rubOver("hitBaby"); }},
        {"rub_oil", [this](auto&) { rubOver("baby.baby1.Boil1"); }},
        {"lips", pickUp("lips")},
        {"oil", pickUp("oil")},
        {"toy", pickUp("toy")},
        {"table", pickUp("table")},
        {"table1", pickUp("hitTable")},
        {"cspoon", pickUp("baby.Bspoon")},
        {"yspoon", pickUp("baby.Bspoon")},
        {"bspoon", pickUp("baby.Bspoon")},
        {"Bglass1", pickUp("baby.Bglass")},
        {"Bglass2", pickUp("baby.Bglass")},
        {"Btissue1", pickUp("baby.Btissue")},
        {"sspoon1", pickUp("baby.Bsspoon")},
        {"book", pickUp("book")},
        {"pillow", pickUp("pillow")},
        {"baby", tap("hitBaby")},
        {"baby1", tap("hitBaby")},
        {"babySlp", tap("hitBaby")},
        {"baby2", tap("hitBaby")},
        {"dress", tap("hitOil")},
        {"dress1", tap("hitOil")},
        {"water", tap("trolly.glass")},
        {"syrup1", tap("baby.Bsyrup")},
        {"lamp", tap("hitLamp")},
        {"lamp1", tap("hitLamp")},
    };
  }

  Step4_Velmora& L4() { return *running<Step4_Velmora>(); }
  static bool returning(int f) { return (f >= 27 && f <= 31) || (f >= 35 && f <= 37); }

  // Where the copy held goes for the request now asked, "" when it is not the one asked for.
  static std::string dropFor(Step4_Velmora& l) {
    const std::string& request = l.inner();
    const std::string copy = l.dragObject ? l.dragObject->name() : "";
    int f = l.requestFrame();
    if (returning(f) && request == "Bsyrup") return copy == "Dsyrup" ? "syrup" : "";
    if (returning(f) && copy == "D" + request.substr(1) && l.dragObject->frame() == 2)
      return "trolly." + request.substr(1);
    if (f >= 12 && f <= 17 && copy == "D" + request && l.dragObject->frame() == 1)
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

  std::string asked(Step4_Velmora& l) {
    const std::string& request = l.inner();
    if (Clip* held = l.dragObject) {
      if (held->name() == "Dtissue1" && request == "rub_tissue" && l.canAct()) return "wipe";
      if (dropFor(l).empty()) return "let go";
      return l.canAct() || held->name() == "Dlips" ? "drop" : "";
    }
    if (l.busy) return "";
    if (request == "syrup") return "early syrup";
    if (request == "sspoon") return "early sspoon";
    if (request == "book1" && l.baby().label() == "sleep_book_loop") return "early book";
    if (!l.canAct()) return "";
    int f = l.requestFrame();
    if (f >= 12 && f <= 17) return "from the trolley";
    if (returning(f)) return "back";
    if (request == "rub_hand" || request == "rub_hand1" || request == "rub_oil")
      return l.bubble().shown() ? (request == "rub_oil" ? "rub_oil" : "rub_hand") : "";
    return table.answers.count(request) ? request : "";
  }

  // The cursor hand follows the pointer at ticks: a move onto the place, a tick, three moves on.
  void rubOver(const std::string& path) {
    engine::Node* n = &L4();
    for (size_t from = 0; n && from <= path.size();) {
      size_t dot = std::min(path.find('.', from), path.size());
      n = n->isContainer() ? static_cast<engine::Container*>(n)->find(path.substr(from, dot - from))
                           : nullptr;
      from = dot + 1;
    }
    if (!n || !n->stageBounds()) return;
    Point c = n->stageBounds()->centre();
    moveTo(c);
    tick();
    for (int i = 0; i < 3; ++i) moveTo({c.x + (i % 2 ? 2 : -2), c.y});
  }

  void startLevel(unsigned from = 0) {
    bootOnce();
    Velmora::isLevelUp = false;
    table.begin(from);
    ASSERT_NE(L(), nullptr);
  }
};

TEST_F(Level4Solved, ACopyDroppedOnBareFloorFliesBack) {
  startLevel();
  ASSERT_TRUE(solve([&] { return table.asked(*L()) == "toy"; }));
  expectFliesBackFromTheFloor("toy", "Dtoy");
}

// Level 2's trap at the bathroom door has no twin here: at every request, taps all over her take
// nothing that blanks her figure, and the level still ends at its full score.
TEST_F(Level4Solved, TapsOnHerNeverTakeHerAway) {
  startLevel();
  std::string last;
  for (int request = 0; request < 400 && !scoreBoxUp(); ++request) {
    ASSERT_TRUE(solve(
        [&] { return scoreBoxUp() || (L4().inner() != last && !L()->dragObject && !flying()); }));
    if (scoreBoxUp()) break;
    last = L4().inner();
    Clip& baby = L4().baby();
    engine::Box b = *baby.stageBounds();
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        pressAt({b.left + b.width() * i / 4, b.top + b.height() * j / 4});
        ASSERT_TRUE(L()) << "the level was left";
        EXPECT_TRUE(baby.shown()) << "after " << last << state();
        EXPECT_NE(baby.find("baby1"), nullptr) << "her body is gone after " << last << state();
        if (HasFailure()) return;
      }
  }
  ASSERT_TRUE(scoreBoxUp()) << state();
  EXPECT_EQ(L()->gameScore, 4900);
}

// Blocks of a hundred seeds, so that they run side by side; each seed starts at one of four
// points of the path.
class Level4Seeds : public Level4Solved, public ::testing::WithParamInterface<unsigned> {};

TEST_P(Level4Seeds, TheSolverFinishesTheLevelAfterRandomInput) {
  solvedRuns(GetParam() * 100 + 1, GetParam() * 100 + 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level4Seeds, ::testing::Range(0u, 4u));

}  // namespace
}  // namespace gametest
