// Level 4's rules one at a time: each test sets the request and the baby's pose it needs, then
// plays the presses and moves through the driver.
#include <cmath>
#include <functional>

#include "engine/tween.h"
#include "level_fixture.h"
#include "levels/level4/step4.h"

namespace gametest {
namespace {

using engine::Clip;
using velmora::Step4_Velmora;
using velmora::Velmora;

// Writes a stage point as "x,y" for the driver's press and move commands, for presses that must
// hit an exact spot and not a named child.
std::string at(engine::Point p) {
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

class Level4Rules : public LevelFixture<Step4_Velmora> {
 protected:
  // The level is chosen through currentLevel before the tutorial is made, and the tutorial's start
  // button brings up the level itself.
  void SetUp() override {
    GameFrameTest::SetUp();
    boot();
    toLevel();
    Velmora::currentLevel = 4;
    game().createTutorial();
    ok("press btnStart");
    ASSERT_NE(level(), nullptr);
    L().startHint = true;                 // each test asks for what it needs
    baby().setChildrenTakePresses(true);  // as from the oil rub on: the table places take presses
  }
  Clip& the(const std::string& name) { return L().clip(name); }
  Clip& baby() { return L().baby(); }
  // Finds an item's place on the bed table, such as "Bbanana", while thing() finds its partner on
  // the trolley, "banana". Many of the rules move an item between the two.
  Clip& place(const std::string& name) { return L().place(name); }
  Clip& thing(const std::string& name) { return L().trolley().childAs<Clip>(name); }
  // Gives "nothing" for an empty pointer, so it can be compared and printed without a null check.
  const char* held() { return L().dragObject ? L().dragObject->name().c_str() : "nothing"; }

  // Tests first and ticks after, so the result is the number of ticks waited, 0 when the condition
  // held already. A timeout records a failure and returns the cap, and the test goes on.
  int waitUntil(const std::function<bool()>& done, int cap = 600) {
    for (int i = 0; i < cap; ++i) {
      if (done()) return i;
      tick();
    }
    ADD_FAILURE() << "timed out: request " << L().inner() << ", baby at " << baby().label()
                  << ", holding " << held();
    return cap;
  }
  // The request shown and standing at "canAct", the baby at `pose` first when one is given.
  void ask(const std::string& request, const char* pose = nullptr) {
    // The pose goes first because a request can change it: "rub_oil" asked of a baby at "sleep"
    // ends with her at "rub_oil".
    if (pose) {
      baby().setShown(true);
      baby().stopAt(pose);
    }
    L().showHint(request);
    waitUntil([&] { return L().canAct(); });
  }
  // A point of the room that no rule knows: the middle of the top edge, under the clock's row.
  std::string bare() { return "400,15"; }
  void pick(const std::string& path, const std::string& copy) {
    ok("press level." + path);
    ASSERT_NE(L().dragObject, nullptr) << "nothing taken from " << path;
    EXPECT_EQ(L().dragObject->name(), copy);
    tick();
  }
  // Does `act` sound the drop? (Every other sound is stopped first.)
  bool soundsDrop(const std::function<void()>& act) {
    sounds().stopAllSoundEffects();
    act();
    return channelsOf("DropSound_Velmora") == 1;
  }
};

TEST_F(Level4Rules, TheBubbleStandsWhereItsLabelSays) {
  // These rows use three stands: (207, 230) unmirrored, and (420, 214) and (426.4, 200.75)
  // mirrored.
  struct Case {
    const char* label;
    double scaleX, x, y;
  };
  const Case cases[] = {
      {"pillow", 1, 207, 230},        {"oil", 1, 207, 230},
      {"syrup", 1, 207, 230},         {"syrup1", 1, 207, 230},
      {"Bsyrup", 1, 207, 230},        {"table", 1, 207, 230},
      {"table1", 1, 207, 230},        {"lamp", -1, 420, 214},
      {"lamp1", -1, 420, 214},        {"rub_hand", -1, 426.4, 200.75},
      {"sspoon", -1, 426.4, 200.75},  {"Bsspoon", -1, 426.4, 200.75},
      {"sspoon1", -1, 426.4, 200.75}, {"toy", -1, 426.4, 200.75},
      {"Bglass2", -1, 426.4, 200.75},
  };
  Clip& b = L().bubble();
  for (auto& c : cases) {
    // The bubble is checked with no tick in between, as showHint() places it and starts it at
    // frame 2 at once.
    L().showHint(c.label);
    EXPECT_EQ(b.scaleX(), c.scaleX) << c.label;
    EXPECT_DOUBLE_EQ(b.x(), c.x) << c.label;
    EXPECT_DOUBLE_EQ(b.y(), c.y) << c.label;
    EXPECT_TRUE(b.shown() && b.playing() && b.frame() == 2) << c.label;
    EXPECT_EQ(L().inner(), c.label);
  }
  // The fifth return steps the request clip on to "syrup": the bubble replays where it stands.
  L().showHint("Btissue");
  // The five returns run from "Bbanana" at frame 27 to "Btissue" at 31, so one step further is
  // "syrup".
  ASSERT_EQ(L().requestFrame(), 31);
  // Three ticks take the bubble past frame 2, so finding it there after the step proves the
  // replay. Shown by showHint(), "syrup" would stand at x 207; a step leaves the bubble at 426.4.
  tick(3);
  L().stepRequest();
  EXPECT_EQ(L().inner(), "syrup");
  EXPECT_EQ(b.scaleX(), -1);
  EXPECT_DOUBLE_EQ(b.x(), 426.4);
  EXPECT_DOUBLE_EQ(b.y(), 200.75);
  EXPECT_EQ(b.frame(), 2);
}

// The toy dropped on bare floor, by the baby's pose: one step down her ladder and the bar two
// frames back, or (off the ladders) only the flight and the drop sound.
TEST_F(Level4Rules, AWrongDropStepsTheMoodDownItsLadder) {
  // The two ladders match pose for pose, with and without the bed table. At the bottom "sob" stays
  // "sob", but the drop still costs two frames; the two sad poses are on neither ladder and cost
  // nothing.
  struct Case {
    const char* pose;
    const char* becomes;
    int barCost;
  };
  const Case cases[] = {{"normal", "watch", 2},
                        {"watch", "tense", 2},
                        {"tense", "sob", 2},
                        {"sob", "sob", 2},
                        {"normal_table", "watch_table", 2},
                        {"watch_table", "tense_table", 2},
                        {"tense_table", "sob_table", 2},
                        {"sob_table", "sob_table", 2},
                        {"sad_pain_table", "sad_pain_table", 0},
                        {"sad_pain", "sad_pain", 0}};
  ask("toy");
  Clip& toy = the("toy");
  // Read before the first pick-up, as each flight has to end where the toy stood at the start.
  engine::Point home{toy.x(), toy.y()};
  for (auto& c : cases) {
    baby().stopAt(c.pose);
    // Back to 50 for each row, so a pose on a ladder leaves 48 and one off the ladders leaves 50.
    L().gameBar().stopAt(50);
    pick("toy", "Dtoy");
    EXPECT_FALSE(toy.shown());
    EXPECT_TRUE(soundsDrop([&] { ok("press " + bare()); })) << c.pose;
    EXPECT_EQ(baby().label(), c.becomes) << c.pose;
    EXPECT_EQ(L().gameBar().frame(), 50 - c.barCost) << c.pose;
    ASSERT_TRUE(L().t1 && L().t1->playing());
    // The tweens' end values are checked while the copy still flies; after ten ticks it is parked
    // at x -700 and the toy itself is back.
    EXPECT_DOUBLE_EQ(L().t1->finish(), home.x);
    EXPECT_DOUBLE_EQ(L().t2->finish(), home.y);
    ok("press level.toy");  // ignored while it flies
    EXPECT_EQ(L().dragObject, &the("Dtoy"));
    tick(10);
    EXPECT_EQ(L().dragObject, nullptr) << c.pose;
    EXPECT_DOUBLE_EQ(the("Dtoy").x(), -700);
    EXPECT_TRUE(toy.shown() && toy.takesPresses());
    EXPECT_EQ(L().hand().label(), "toy1");
    EXPECT_TRUE(L().hand().shown());
    tick();
  }
}

TEST_F(Level4Rules, TheToyDropByTheRefusalsSoFar) {
  // The score and toyCount rise in each row; the refusals show only in the pose. With two of them
  // she takes the toy at the bed table, with one her pose does not change.
  struct Case {
    int noCount;
    const char* pose;
    const char* becomes;
  };
  const Case cases[] = {{0, "normal", "toy"},
                        {2, "sad_pain_table", "toy_table"},
                        {1, "sad_pain_table", "sad_pain_table"}};
  for (auto& c : cases) {
    L().noCount = c.noCount;
    ask("toy", c.pose);
    int toys = L().toyCount, score = L().gameScore;
    pick("toy", "Dtoy");
    ok("press level.hitBaby");
    EXPECT_EQ(baby().label(), c.becomes) << c.noCount;
    EXPECT_EQ(L().toyCount, toys + 1);
    EXPECT_EQ(L().gameScore, score + 100);
    EXPECT_EQ(L().dragObject, nullptr);
    EXPECT_FALSE(L().bubble().shown());
    EXPECT_EQ(L().inner(), "blank");
    EXPECT_FALSE(L().child("hitBaby").takesPresses());
    the("toy").setShown(true);  // the toy clips give it back; this test does not wait for them
  }
}

// Homes by the prop's name, and what each flight puts back.
TEST_F(Level4Rules, FlownBackCopiesLandAtTheirHomes) {
  // `after` runs when the flight is over and checks what that prop's return must put back, which
  // differs from prop to prop.
  struct Case {
    const char* request;
    const char* press;
    const char* copy;
    double x, y;
    std::function<void()> after;
  };
  const Case cases[] = {
      {"oil", "oil", "Doil", 557, 189,
       [&] {
         EXPECT_EQ(the("oil").frame(), 1);
         EXPECT_TRUE(the("oil").shown());
         EXPECT_EQ(L().hand().label(), "oil");
       }},
      {"syrup", "syrup", "Dsyrup", 523, 190,
       [&] {
         EXPECT_TRUE(the("syrup").shown());
         EXPECT_FALSE(place("Bsyrup").shown()) << "the faint place hidden again";
       }},
      {"banana", "trolly.banana", "Dbanana", 536.4, 317.15,
       [&] {
         EXPECT_EQ(L().trolley().frame(), 1) << "the trolley steps back";
         EXPECT_TRUE(thing("banana").shown());
         EXPECT_FALSE(place("Bbanana").shown());
         EXPECT_EQ(place("Bbanana").alpha(), 0);
       }},
      {"pillow", "pillow", "Dpillow", 536, 126.65,
       [&] {
         EXPECT_EQ(the("pillow").frame(), 1);
         EXPECT_FALSE(the("pillow1").childAs<Clip>("pillow1").shown());
       }},
  };
  for (auto& c : cases) {
    ask(c.request, "normal");
    pick(c.press, c.copy);
    // While the banana is held, the trolley has stepped to frame 2 and the banana's place on the
    // bed table shows faintly at 0.7 as the target. The flight back has to undo both.
    if (std::string(c.copy) == "Dbanana") {
      EXPECT_EQ(L().trolley().frame(), 2);
      EXPECT_DOUBLE_EQ(place("Bbanana").alpha(), 0.7);
      EXPECT_EQ(L().tarObj, &place("Bbanana"));
    }
    ok("press " + bare());
    ASSERT_TRUE(L().t1 && L().t1->playing()) << c.copy;
    EXPECT_DOUBLE_EQ(L().t1->finish(), c.x) << c.copy;
    EXPECT_DOUBLE_EQ(L().t2->finish(), c.y) << c.copy;
    tick(10);
    EXPECT_EQ(L().dragObject, nullptr) << c.copy;
    c.after();
    tick();
  }
}

TEST_F(Level4Rules, SomeCopiesStayOnThePointer) {
  // `take` is a function because the copies reach the pointer in different ways: three by a press,
  // the yogurt spoon by attachSpoon() without one.
  struct Case {
    const char* request;
    const char* pose;
    std::function<void()> take;
    const char* copy;
  };
  const Case cases[] = {
      {"lips", "normal", [&] { pick("lips", "Dlips"); }, "Dlips"},
      {"Btissue1", "messy_mouth",
       [&] {
         place("Btissue").setShown(true);
         place("Btissue").setTakesPresses(true);
         pick("baby.Btissue", "Dtissue1");
         EXPECT_EQ(L().inner(), "rub_tissue");
         EXPECT_EQ(place("Btissue").frame(), 2);
         EXPECT_TRUE(place("Btissue").shown());
       },
       "Dtissue1"},
      {"glass", "sad_pain_table",
       [&] {
         // The glass is asked for here and stands at frame 3. Taken ahead of its request, as in
         // TheTrolleyGlassTakenBeforeItsRequest, it flies back instead.
         thing("glass").stopAt(3);
         pick("trolly.glass", "Dglass");
       },
       "Dglass"},
      {"yspoon", "normal_table", [&] { L().attachSpoon("Byogurt"); }, "Dyspoon"},
  };
  for (auto& c : cases) {
    ask(c.request, c.pose);
    int bar = L().gameBar().frame();
    c.take();
    // A failed assertion in pick() leaves only pick(), so the test has to stop here itself or go
    // on with an empty pointer.
    if (testing::Test::HasFatalFailure()) return;
    EXPECT_FALSE(soundsDrop([&] { ok("press " + bare()); })) << c.copy << " is dropped silently";
    // Two ticks more than a flight lasts, so a copy that had started home would be gone from the
    // pointer.
    tick(12);
    EXPECT_STREQ(held(), c.copy);
    EXPECT_EQ(L().gameBar().frame(), bar);
    // Nothing in the row puts the copy down, so it is removed by hand; left in place, it would
    // still be held when the next row asks its request.
    L().removeDragObject();
    L().busy = false;
    tick();
  }
}

TEST_F(Level4Rules, TheIdleMoodOnBothLadders) {
  // At 40 idle ticks only "normal" and "normal_table" move, to their watching pose. At 70 the
  // watching and tense poses sink one step, while a sobbing baby goes back up to tense, so left
  // alone she swings between those two.
  struct Case {
    const char* pose;
    int idle;
    const char* becomes;
  };
  const Case cases[] = {{"normal", 40, "watch"},
                        {"normal_table", 40, "watch_table"},
                        {"watch", 40, "watch"},
                        {"watch", 70, "tense"},
                        {"tense", 70, "sob"},
                        {"sob", 70, "tense"},
                        {"watch_table", 70, "tense_table"},
                        {"tense_table", 70, "sob_table"},
                        {"sob_table", 70, "tense_table"},
                        {"sad_pain_table", 70, "sad_pain_table"},
                        {"normal", 70, "normal"}};
  for (auto& c : cases) {
    baby().stopAt(c.pose);
    L().responseTime = c.idle;
    tick();
    EXPECT_EQ(baby().label(), c.becomes) << c.pose << " at " << c.idle;
    // A tick that finds 70 starts the count again and leaves it at 1, even when the pose does not
    // change; one that finds 40 just counts on to 41.
    EXPECT_EQ(L().responseTime, c.idle == 70 ? 1 : 41) << c.pose;
  }
}

TEST_F(Level4Rules, HoverNamesByDay) {
  // x and y are where the name has to stand, not where the pointer is. The trolley's glass goes by
  // the name "water".
  struct Case {
    const char* path;
    const char* label;
    double x, y;
  };
  const Case cases[] = {
      {"oil", "oil", 645.35, 125.05},        {"trolly.banana", "banana", 605, 258},
      {"trolly.cereal", "cereal", 560, 266}, {"trolly.yogurt", "yogurt", 667, 290},
      {"trolly.tissue", "tissue", 588, 348}, {"trolly.glass", "water", 635, 220},
      {"syrup", "syrup", 611.95, 125.45}};
  Clip& tool = the("tool");
  for (auto& c : cases) {
    ok("move level." + std::string(c.path));
    EXPECT_EQ(tool.label(), c.label);
    EXPECT_DOUBLE_EQ(tool.x(), c.x);
    EXPECT_DOUBLE_EQ(tool.y(), c.y);
    EXPECT_EQ(L().childAt(L().count() - 1), &tool) << "on top";
    // This also clears the name, so the next row cannot pass on what the last one left.
    ok("move level.trolly.spoon");  // the spoons have no name
    EXPECT_DOUBLE_EQ(tool.x(), -300);
  }
  // None while something is held, while busy or at night.
  const std::function<void(bool)> states[] = {
      [&](bool on) {
        if (on)
          pick("toy", "Dtoy");
        else
          L().removeDragObject();
      },
      [&](bool on) { L().busy = on; },
      [&](bool on) { the("light").stopAt(on ? 1 : 2); },
  };
  // Each state is switched on alone and undone again, so a name that stays away can be put down to
  // that one state.
  for (auto& state : states) {
    state(true);
    ok("move level.oil");
    EXPECT_DOUBLE_EQ(tool.x(), -300);
    state(false);
    tick();
  }
}

TEST_F(Level4Rules, PressesThatTakeNothing) {
  // While the jug is asked for.
  ask("water", "sad_pain_table");
  ok("press level.trolly.banana");
  ok("press level.toy");
  EXPECT_EQ(L().dragObject, nullptr);
  // At night.
  ask("blank");
  // The light clip stands at frame 1 by night and at frame 2 by day.
  the("light").stopAt(1);
  ok("press level.toy");
  ok("press level.trolly.cereal");
  EXPECT_EQ(L().dragObject, nullptr);
  the("light").stopAt(2);
  // A return press on a place that is not the one asked for.
  L().trolley().stopAt("back_obj");
  // All the places are made to show and take presses, so that a refused press comes from the
  // request and not from a hidden or closed place.
  for (Clip* p : L().tableArray) {
    p->setShown(true);
    p->setTakesPresses(true);
  }
  ask("Bbanana", "normal_table");
  ASSERT_EQ(L().requestFrame(), 27);
  for (const char* other : {"Bcereal", "Byogurt", "Bspoon", "Btissue", "Bglass"}) {
    ok(std::string("press level.baby.") + other);
    EXPECT_EQ(L().dragObject, nullptr) << other;
  }
  ok("press level.baby.Bbanana");
  EXPECT_STREQ(held(), "Dbanana");
  EXPECT_EQ(L().dragObject->frame(), 2);
  EXPECT_FALSE(place("Bbanana").shown());
  EXPECT_TRUE(thing("banana").shown());
  // The thing on the trolley comes back see-through at 0.4 to mark where the copy belongs, and
  // turns solid only with the right drop.
  EXPECT_DOUBLE_EQ(thing("banana").alpha(), 0.4);
  // It goes back only onto its own see-through thing, not onto another thing of the trolley.
  tick();
  int score = L().gameScore;
  ok("press level.trolly.cereal");
  EXPECT_EQ(L().gameScore, score);
  tick(10);
  EXPECT_EQ(L().dragObject, nullptr);
  EXPECT_TRUE(place("Bbanana").shown()) << "flown back to the bed table";
  EXPECT_FALSE(thing("banana").shown()) << "its see-through thing hidden again";
  // A second try after the failed one: the flight has to leave the place able to take presses
  // again.
  ok("press level.baby.Bbanana");
  tick();
  ok("press level.trolly.banana");
  EXPECT_EQ(L().gameScore, score + 100);
  EXPECT_DOUBLE_EQ(thing("banana").alpha(), 1);
  EXPECT_EQ(L().inner(), "Bcereal");
}

TEST_F(Level4Rules, TheTrolleyGlassTakenBeforeItsRequest) {
  ask("banana", "sad_pain_table");
  pick("trolly.glass", "Dglass");
  EXPECT_EQ(L().dragObject->frame(), 2) << "the empty glass";
  EXPECT_EQ(thing("glass").frame(), 5);
  EXPECT_TRUE(thing("glass").shown());
  EXPECT_EQ(L().trolley().frame(), 1) << "not asked: no step";
  // With no target set, a press on the bed table's glass place is just another wrong drop, and the
  // trolley's glass returns to frame 1.
  EXPECT_EQ(L().tarObj, nullptr);
  ok("press level.baby.Bglass");  // no place takes it
  tick(10);
  EXPECT_EQ(L().dragObject, nullptr);
  EXPECT_EQ(thing("glass").frame(), 1);
  EXPECT_EQ(L().inner(), "banana");
}

TEST_F(Level4Rules, FourKissesBringTheMoodBackEachTime) {
  ask("lips", "normal");
  EXPECT_TRUE(the("lips").takesPresses());
  pick("lips", "Dlips");
  EXPECT_EQ(the("lips").frame(), 2);
  EXPECT_FALSE(L().hand().shown());
  // A press on no spot keeps the lips, silently.
  int bar = L().gameBar().frame();
  EXPECT_FALSE(soundsDrop([&] { ok("press " + bare()); }));
  EXPECT_EQ(L().dragObject, &the("Dlips"));
  EXPECT_EQ(L().gameBar().frame(), bar);
  EXPECT_EQ(L().kissCount, 0);
  // The spot's centre is taken once in stage coordinates and pressed four times; one spot is
  // enough for all the kisses.
  std::string spot = at(the("lip1").stageBounds()->centre());
  // The first three kisses find her in a mood other than "normal", so the pose afterwards must
  // come from the kiss itself; the fourth finds her there already and must leave her so.
  const char* drifted[] = {"sob", "watch", "tense", "normal"};
  for (int k = 1; k <= 4; ++k) {
    baby().stopAt(drifted[k - 1]);
    int score = L().gameScore;
    ok("press " + spot);
    EXPECT_EQ(L().kissCount, k);
    EXPECT_EQ(baby().label(), "normal") << "kiss " << k;
    EXPECT_EQ(L().gameScore, score + (k == 4 ? 100 : 0)) << "kiss " << k;
    if (k < 4) {
      EXPECT_EQ(the("lip1").frame(), 2);
      EXPECT_EQ(channelsOf("KissSound_Velmora"), 1);
    }
    tick();
  }
  EXPECT_EQ(channelsOf("KissSound_Velmora"), 0) << "the fourth kiss is cut at once";
  EXPECT_EQ(L().dragObject, nullptr);
  EXPECT_EQ(L().inner(), "baby");
  EXPECT_TRUE(L().bubble().shown());
  EXPECT_EQ(the("lips").frame(), 1);
  EXPECT_FALSE(the("lips").takesPresses());
  // At x -300 the spots are off the stage, so no kiss can land once the lips are gone.
  for (int n = 1; n <= Step4_Velmora::kKissSpots; ++n)
    EXPECT_DOUBLE_EQ(the("lip" + std::to_string(n)).x(), -300) << n;
}

// Fault regressions.

// The bottle and the syrup spoon taken while their bubbles still come in: their drops show the
// places, so the tap on the bottle can pour.
TEST_F(Level4Rules, TheSyrupTakenEarlyStillLeadsToThePour) {
  L().trolley().stopAt("back_obj");
  baby().stopAt("normal_table");
  L().showHint("syrup");
  tick();
  // The case depends on this: the bottle has to be taken before the bubble reaches "canAct", while
  // no faint place is shown yet.
  ASSERT_FALSE(L().canAct());
  pick("syrup", "Dsyrup");
  EXPECT_FALSE(place("Bsyrup").shown()) << "no faint place before the request stands";
  waitUntil([&] { return L().canAct(); });
  int score = L().gameScore;
  // The drop has to leave the place shown, solid and pressable, because the pour is a tap on that
  // same place two requests later.
  ok("press level.baby.Bsyrup");
  EXPECT_EQ(L().gameScore, score + 100);
  EXPECT_TRUE(place("Bsyrup").shown() && place("Bsyrup").takesPresses());
  EXPECT_DOUBLE_EQ(place("Bsyrup").alpha(), 1);
  EXPECT_EQ(L().inner(), "sspoon");
  tick();
  pick("trolly.sspoon", "Dsspoon");
  EXPECT_FALSE(place("Bsspoon").shown());
  waitUntil([&] { return L().canAct(); });
  ok("press level.baby.Bsspoon");
  EXPECT_TRUE(place("Bsspoon").shown());
  EXPECT_EQ(L().inner(), "syrup1");
  waitUntil([&] { return L().canAct(); });
  EXPECT_EQ(L().hand().label(), "syrup5");
  score = L().gameScore;
  ok("press level.baby.Bsyrup");
  EXPECT_EQ(L().gameScore, score + 100);
  // The tap sends the bottle to frame 3; by the time "sspoon1" is asked, the spoon's place has
  // changed to frame 2.
  EXPECT_EQ(place("Bsyrup").frame(), 3);
  waitUntil([&] { return L().inner() == "sspoon1"; });
  EXPECT_EQ(place("Bsspoon").frame(), 2);
}

// Every three moves over the oil step the rub clip 5 frames, until it stands at frame 17 or
// later: then the rub is done, scores once and the clip plays on.
TEST_F(Level4Rules, TheOilRubScoresOnceAndPlaysOn) {
  ask("rub_oil", "sleep");
  ASSERT_EQ(baby().label(), "rub_oil");
  Clip* oil = L().body()->findAs<Clip>("Boil1");
  ASSERT_NE(oil, nullptr);
  engine::Point c = oil->stageBounds()->centre();
  // The first move only brings the pointer onto the oil, and the tick separates it from the moves
  // that are counted.
  ok("move " + at(c));
  tick();
  int score = L().gameScore;
  // From frame 1, groups of three moves give 6, 11, 16 and 21. Frame 16 is still short of 17, so
  // it is the fourth group, ending with the twelfth move, that finishes the rub and scores.
  const int frames[] = {6, 11, 16, 21};
  for (int step = 0; step < 4; ++step) {
    // The pointer swings one unit to either side, so that each command is a real change of
    // position.
    for (int m = 0; m < 3; ++m) ok("move " + at({c.x + (m % 2 ? 1 : -1), c.y}));
    EXPECT_EQ(L().body()->frame(), frames[step]);
    EXPECT_EQ(L().gameScore, score + (step == 3 ? 100 : 0));
  }
  EXPECT_EQ(L().gameScore, score + 100);
  EXPECT_FALSE(L().bubble().shown());
  EXPECT_FALSE(L().child("hitOil").takesPresses());
  for (int m = 0; m < 6; ++m) ok("move " + at({c.x + (m % 2 ? 1 : -1), c.y}));
  EXPECT_EQ(L().gameScore, score + 100) << "six more moves score nothing";
  waitUntil([&] { return baby().label() == "laugh_sleep"; });
}

// The clock runs out in the tick in which the end delay is over: one box, one set of stars.
TEST_F(Level4Rules, ClockAndEndDelayEndingTogetherAddTheStarsOnce) {
  baby().stopAt("final_laugh");
  L().endLevel = true;
  L().levelup = true;
  L().gameBar().stopAt(100);
  L().timeCounter1 = 4;
  // Together with tempTime at 24 this leaves the clock a single tick, the same one that ends the
  // delay.
  L().levelTime = 1;
  L().tempTime = 24;
  Velmora::starCount = 0;
  tick();
  EXPECT_TRUE(Velmora::isLevelUp);
  EXPECT_EQ(Velmora::starCount, 1);
  EXPECT_EQ(Velmora::star, 1);
  EXPECT_EQ(L().bonusScore, 0);
  // More ticks pass to see that the other ending does not come late and add its star after all.
  tick(5);
  EXPECT_EQ(Velmora::starCount, 1);
}

// Taking the bed table off sends the baby to a pose without it: nothing keeps its node.
TEST_F(Level4Rules, TakingTheBedTableOffKeepsNothingOfTheOldPose) {
  baby().stopAt("normal_table");
  ASSERT_NE(L().body()->findAs<Clip>("table"), nullptr);
  ask("table1");
  // The level's rules open and close zones during a tick; after it "hitTable" takes the presses,
  // not the table node inside her pose.
  tick();
  EXPECT_TRUE(L().child("hitTable").takesPresses());
  EXPECT_FALSE(L().body()->childAs<Clip>("table").takesPresses());
  pick("hitTable", "Dtable");
  EXPECT_EQ(baby().label(), "normal");
  // Leaving "normal_table" destroys the old body clip and the table in it, so a pointer kept to
  // that node would dangle.
  EXPECT_EQ(L().targetObject, nullptr);
  EXPECT_EQ(L().hand().label(), "table");
  EXPECT_TRUE(L().child("hitTable1").takesPresses());
  ok("press " + bare());  // it stays on the pointer
  tick(12);
  EXPECT_STREQ(held(), "Dtable");
  int score = L().gameScore;
  ok("press level.hitTable1");
  EXPECT_EQ(L().gameScore, score + 100);
  EXPECT_TRUE(the("table").shown() && the("table").takesPresses());
  EXPECT_EQ(L().inner(), "toy");
}

// A pose built by a drop or a frame script takes no press on its bed table or book before the
// tick's rules decide.
TEST_F(Level4Rules, ANewPoseTakesNoPressOnItsTableOrBook) {
  ask("banana", "sad_pain_table");
  baby().stopAt("tense_table");  // as a clip's script would, between two ticks
  ASSERT_NE(L().body()->findAs<Clip>("table"), nullptr);
  ASSERT_TRUE(L().bighand().shown());
  ok("press level.baby.baby1.table");
  EXPECT_EQ(L().dragObject, nullptr);
  tick();
  ok("press level.baby.baby1.table");
  EXPECT_EQ(L().dragObject, nullptr) << "the bed table takes presses only for its return";

  L().showHint("book");
  L().bubble().setShown(false);
  baby().stopAt("yawning");
  waitUntil([&] { return baby().label() == "sleep_book_loop"; });
  ok("press level.baby.baby1.book");
  EXPECT_EQ(L().dragObject, nullptr);
  // Only now, with "book1" asked and one more tick for the rules to open the book, can it be
  // taken.
  waitUntil([&] { return L().canAct() && L().inner() == "book1"; });
  tick();
  pick("baby.baby1.book", "Dbook");
  EXPECT_EQ(baby().label(), "without_book");
  EXPECT_EQ(L().targetObject, &the("book")) << "the room's book, not the freed one";
  EXPECT_EQ(L().hand().label(), "book");
  int score = L().gameScore;
  ok("press level.book");
  EXPECT_EQ(L().gameScore, score + 100);
  EXPECT_TRUE(the("book").shown());
  EXPECT_EQ(L().inner(), "pillow");
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// Where the pointing hand stands again when a copy has flown back, by the request.
TEST_F(Level4Rules, ThePointingHandAfterAFlight) {
  // The hand points to the drop target while a copy is held, and back to the source once it has
  // flown home. For the one spoon the label while held follows the request: "baby5", "Byogurt" or
  // "Bbanana".
  struct Case {
    const char* request;
    const char* pose;
    const char* press;
    const char* handWhileHeld;
    const char* handAfter;
  };
  const Case cases[] = {
      {"cspoon", "sad_pain_table", "baby.Bspoon", "baby5", "spoon"},
      {"yspoon", "normal_table", "baby.Bspoon", "Byogurt", "spoon"},
      {"bspoon", "normal_table", "baby.Bspoon", "Bbanana", "spoon"},
      {"Bglass1", "normal_table", "baby.Bglass", "baby5", "Bglass"},
      {"Bglass2", "tense_table", "baby.Bglass", "baby5", "Bglass"},
      {"oil", "dress_up", "oil", "oil_rub", "oil"},
      {"book", "sad_pain", "book", "book1", "book"},
      {"table", "sad_pain", "table", "table_drop", "table"},
  };
  for (auto& c : cases) {
    // Both places are opened again for each row, used or not, because an earlier row may have left
    // them changed.
    for (const char* p : {"Bspoon", "Bglass"}) {
      place(p).setShown(true);
      place(p).setTakesPresses(true);
    }
    place("Bglass").stopAt(3);
    ask(c.request, c.pose);
    ok(std::string("press level.") + c.press);
    ASSERT_NE(L().dragObject, nullptr) << c.request;
    EXPECT_EQ(L().hand().label(), c.handWhileHeld) << c.request;
    tick();
    ok("press " + bare());
    tick(10);
    EXPECT_EQ(L().dragObject, nullptr) << c.request;
    EXPECT_TRUE(L().hand().shown()) << c.request;
    EXPECT_EQ(L().hand().label(), c.handAfter) << c.request;
    if (std::string(c.press) == "baby.Bglass") {
      EXPECT_FALSE(L().child("hitBaby").takesPresses()) << "the glass's zone closes again";
    }
  }
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// The taps with no copy held act only when every test of theirs holds.
TEST_F(Level4Rules, TapsActOnlyWhenTheirTestsHold) {
  struct Case {
    const char* request;
    const char* pose;
    int lampFrame;
    bool waitForCanAct;
    const char* press;
    int points;
  };
  // A zero row differs from a scoring one by a single test: the lamp's frame, or a bubble not yet
  // at "canAct". "lamp" needs frame 1 and "lamp1" frame 2. "baby2" has to come last, because its
  // tap leaves the level busy and later presses are ignored.
  const Case cases[] = {
      {"lamp", "sleep1", 2, true, "hitLamp", 0},
      {"lamp", "sleep1", 1, true, "hitLamp", 100},
      {"lamp1", "sleep_final", 1, true, "hitLamp", 0},
      {"lamp1", "sleep_final", 2, true, "hitLamp", 100},
      {"dress1", "dress_down", 1, false, "hitOil", 0},
      {"dress1", "dress_down", 1, true, "hitOil", 100},
      {"baby2", "sleep_final", 1, true, "hitBaby", 100},
  };
  for (auto& c : cases) {
    the("lamp").stopAt(c.lampFrame);
    baby().stopAt(c.pose);
    L().showHint(c.request);
    // For the early tap just one tick passes, too few for the bubble to reach "canAct".
    if (c.waitForCanAct)
      waitUntil([&] { return L().canAct(); });
    else
      tick();
    int score = L().gameScore;
    ok(std::string("press level.") + c.press);
    EXPECT_EQ(L().gameScore, score + c.points) << c.request << " with the lamp at " << c.lampFrame;
    if (c.points == 0) continue;
    // "lamp1" leads straight on to the next request, so that request is checked here instead of a
    // hidden bubble.
    if (std::string(c.request) == "lamp1") {
      EXPECT_EQ(L().inner(), "baby2");
    } else {
      EXPECT_FALSE(L().bubble().shown()) << c.request;
    }
    EXPECT_EQ(L().hand().frame(), 1) << c.request;
    tick();
  }
  // The night fell and the morning came in the rows above.
  EXPECT_EQ(the("clock").frame(), 2);
  EXPECT_FALSE(the("light").shown());
  EXPECT_EQ(the("light").frame(), 2);
  // After the "baby2" tap every press is ignored.
  EXPECT_TRUE(L().busy);
  EXPECT_EQ(baby().label(), "normal");
  ok("press level.toy");
  ok("press level.oil");
  EXPECT_EQ(L().dragObject, nullptr);
}

}  // namespace
}  // namespace gametest
