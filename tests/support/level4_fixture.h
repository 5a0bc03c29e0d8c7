#pragma once
// Level 4 played in-process, as a player would: from its card, request by request, through the
// driver's presses and moves on named instances (on top of the earlier levels' plays). Each step
// checks what the player sees on the way; the phases end at their scores (900, 2600, 4100, 4900).

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/drawables.h"
#include "game/level_container.h"
#include "level3_fixture.h"
#include "levels/level4/step4.h"

namespace gametest {

using engine::Clip;
using velmora::Step4_Velmora;
using velmora::Velmora;

class Level4Play : public LevelFixture<Step4_Velmora, Level3Play> {
 protected:
  // From the welcome screen to level 4's card, then its start button.
  void startLevel4() {
    boot();
    toLevel();
    Velmora::currentLevel = 4;
    game().createTutorial();
    EXPECT_EQ(ok("get screen.frame"), "4") << "level 4's card";
    ok("press btnStart");
    ASSERT_NE(level(), nullptr);
  }
  Clip& at(const std::string& name) { return L().clip(name); }
  Clip& place(const std::string& name) { return L().place(name); }
  Clip& thing(const std::string& name) { return L().trolley().childAs<Clip>(name); }
  const std::string& pose() { return L().baby().label(); }
  int score() { return L().gameScore; }
  // A node below the level by its dotted path ("baby.baby1.m1").
  engine::Node& node(const std::string& path) {
    engine::Node* n = &L();
    size_t from = 0;
    while (from <= path.size()) {
      size_t dot = path.find('.', from);
      std::string part = path.substr(from, dot == std::string::npos ? dot : dot - from);
      n = &static_cast<engine::Container*>(n)->child(part);
      if (dot == std::string::npos) break;
      from = dot + 1;
    }
    return *n;
  }

  std::string state() {
    if (!level()) return " (no level 4)";
    return ": request " + L().inner() + " (frame " + std::to_string(L().requestFrame()) +
           ", bubble " + L().bubble().label() + (L().bubble().shown() ? " shown" : " hidden") +
           "), baby at " + pose() + ", hand " + L().hand().label() +
           (L().bighand().shown() ? ", cursor hand shown" : ", cursor hand hidden") + ", held " +
           (L().dragObject ? L().dragObject->name() : "nothing") + ", score " +
           std::to_string(score());
  }
  // Ticks until `done`, at most `cap` ticks; returns the ticks run.
  int waitUntil(const std::function<bool()>& done, int cap = 1500) {
    for (int i = 0; i < cap; ++i) {
      if (done()) return i;
      tick();
    }
    ADD_FAILURE() << "timed out" << state();
    return cap;
  }
  // W: the request stands at "canAct" with its bubble shown. At least one tick passes: the cursor
  // hand that a drop hid is back.
  void ready(const std::string& request) {
    tick();
    waitUntil([&] {
      return level() && L().inner() == request && L().canAct() && L().bubble().shown() && !L().busy;
    });
  }
  // A request whose bubble stays hidden: only its label and "canAct" count.
  void readyHidden(const std::string& request) {
    tick();
    waitUntil([&] { return L().inner() == request && L().canAct() && !L().busy; });
  }

  // P(x): a press at the centre of the level's x; returns what took it.
  std::string press(const std::string& target) { return ok("press level." + target); }
  // P(x) that must score exactly once.
  void scores(const std::string& target) {
    int before = score();
    press(target);
    EXPECT_EQ(score(), before + 100) << "P(" << target << ")" << state();
  }
  // P(prop) that must give `copy`.
  void takes(const std::string& prop, const std::string& copy) {
    std::string took = press(prop);
    ASSERT_NE(L().dragObject, nullptr)
        << "P(" << prop << ") took nothing (the press went to " << took << ")" << state();
    EXPECT_EQ(L().dragObject->name(), copy);
  }
  // carry(p -> z): P(p), T, P(z), which must score.
  void carry(const std::string& prop, const std::string& zone, const std::string& copy = "") {
    std::string took = press(prop);
    ASSERT_NE(L().dragObject, nullptr)
        << "P(" << prop << ") took nothing (the press went to " << took << ")" << state();
    if (!copy.empty()) {
      EXPECT_EQ(L().dragObject->name(), copy);
    }
    tick();
    scores(zone);
    EXPECT_EQ(L().dragObject, nullptr) << "the copy stays held after P(" << zone << ")";
  }
  static std::string point(double x, double y) {
    return std::to_string(x) + "," + std::to_string(y);
  }
  engine::Point centre(const std::string& path) { return node(path).stageBounds()->centre(); }
  // A point of the node where nothing above it is drawn, so that a press there reaches it as soon
  // as it takes presses (found by letting it take them for the probe).
  std::string openSpot(const std::string& path) {
    engine::Node& n = node(path);
    bool took = n.takesPresses();
    n.setTakesPresses(true);
    engine::Box b = *n.stageBounds();
    std::string found;
    for (int i = 1; i < 10 && found.empty(); ++i)
      for (int j = 1; j < 10 && found.empty(); ++j) {
        engine::Point p{b.left + b.width() * i / 10, b.top + b.height() * j / 10};
        if (hp->stage().pressTarget(p) == &n) found = point(p.x, p.y);
      }
    n.setTakesPresses(took);
    EXPECT_FALSE(found.empty()) << path << " lies under other things everywhere";
    return found;
  }
  // rub(z, n): the pointer to z's centre, a tick (the cursor hand follows), then n small moves.
  void rub(const std::string& zone, int moves) {
    engine::Point c = centre(zone);
    ok("move " + point(c.x, c.y));
    tick();
    smallMoves(c, moves);
  }
  void smallMoves(engine::Point c, int moves) {
    for (int i = 0; i < moves; ++i) ok("move " + point(c.x + (i % 2 ? 2 : -2), c.y));
  }
  void expectBubbleAt(double scaleX, double x, double y) {
    EXPECT_EQ(L().bubble().scaleX(), scaleX) << L().inner();
    EXPECT_NEAR(L().bubble().x(), x, 1e-9) << L().inner();
    EXPECT_NEAR(L().bubble().y(), y, 1e-9) << L().inner();
  }
  void expectScore(int want) { EXPECT_EQ(score(), want) << state(); }

  // The comfort: from the card to the meal's first request (900).

  void firstRubAndKisses() {
    EXPECT_EQ(ok("get level.txtTime.text"), "06:00");
    EXPECT_EQ(pose(), "tense_pain");
    tick(10);
    ready("rub_hand");
    expectBubbleAt(-1, 426.4, 200.75);
    EXPECT_EQ(L().bighand().frame(), 2);
    EXPECT_TRUE(!L().hand().shown() || L().hand().frame() == 1) << "no pointing hand";
    rub("hitBaby", 3);
    EXPECT_EQ(pose(), "laugh");
    expectScore(100);
    ready("lips");
    takes("lips", "Dlips");
    for (int kiss = 1; kiss <= 4; ++kiss) press("lip1");
    EXPECT_EQ(L().kissCount, 4);
    for (int i = 1; i <= Step4_Velmora::kKissSpots; ++i)
      EXPECT_DOUBLE_EQ(at("lip" + std::to_string(i)).x(), -300) << i;
    EXPECT_EQ(pose(), "normal");
    EXPECT_EQ(L().inner(), "baby");
    EXPECT_EQ(L().dragObject, nullptr);
    expectScore(200);
  }
  void shirtAndOil() {
    ready("baby");
    scores("hitBaby");
    EXPECT_EQ(pose(), "sleep");
    ready("dress");
    scores("hitOil");
    EXPECT_EQ(pose(), "dress_up");
    ready("oil");
    expectBubbleAt(1, 207, 230);
    carry("oil", "hitOil", "Doil");
    EXPECT_EQ(pose(), "drop_oil");
    expectScore(500);
  }
  // Twelve moves over the oil jump the body clip 5 frames at every third; then it plays on.
  // Six more moves then score nothing and leave the clip to play on.
  void rubTheOil() {
    ready("rub_oil");
    engine::Point oil = centre("baby.baby1.Boil1");
    rub("baby.baby1.Boil1", 0);
    std::vector<int> frames;
    for (int move = 0; move < 12 + 6; ++move) {
      ASSERT_NE(L().body(), nullptr);
      smallMoves(oil, 1);
      if (L().body()->frame() != (frames.empty() ? 1 : frames.back()))
        frames.push_back(L().body()->frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{6, 11, 16, 21}));
    EXPECT_FALSE(L().bubble().shown());
    expectScore(600);
  }
  void shirtDownAndSitUp() {
    ready("dress1");
    EXPECT_EQ(L().body()->frame(), 1) << "the shirt-down clip waits for the tap";
    scores("hitOil");
    EXPECT_EQ(L().body()->frame(), 2);
    EXPECT_TRUE(L().body()->playing());
    waitUntil([&] { return L().inner() == "baby1"; });
    ready("baby1");
    scores("hitBaby");
    EXPECT_EQ(pose(), "normal");
    EXPECT_EQ(L().inner(), "toy");
  }
  void firstToy() {
    ready("toy");
    carry("toy", "hitBaby", "Dtoy");
    EXPECT_EQ(pose(), "toy");
    expectScore(900);
    waitUntil([&] { return pose() == "clap"; });
    waitUntil([&] { return L().inner() == "talk1"; });
    EXPECT_EQ(pose(), "sad_pain");
    int talked = waitUntil([&] { return L().inner() == "table"; });
    EXPECT_NEAR(talked, 20, 2) << "\"talk1\" stays about 20 ticks";
    ready("table");
    expectBubbleAt(1, 207, 230);
  }
  void comfort() {
    firstRubAndKisses();
    shirtAndOil();
    rubTheOil();
    if (::testing::Test::HasFatalFailure()) return;
    shirtDownAndSitUp();
    firstToy();
    expectScore(900);
  }

  // The meal: from the bed table to the wiped mouth (2600).

  void bedTable() {
    ready("table");
    carry("table", "hitTable", "Dtable");
    EXPECT_EQ(pose(), "sad_pain_table");
    EXPECT_EQ(L().inner(), "banana");
    EXPECT_EQ(L().requestFrame(), 12);
  }
  // Takes the asked trolley thing and puts it on its faint place on the bed table.
  void placeThing(const std::string& name) {
    ready(name);
    int trolleyFrame = L().trolley().frame();
    takes("trolly." + name, "D" + name);
    Clip& spot = place("B" + name);
    EXPECT_EQ(L().trolley().frame(), trolleyFrame + 1) << name;
    EXPECT_TRUE(spot.shown()) << name;
    EXPECT_DOUBLE_EQ(spot.alpha(), 0.7) << name;
    tick();
    scores("baby.B" + name);
    EXPECT_DOUBLE_EQ(spot.alpha(), 1) << name;
  }
  void placeThings() {
    placeThing("banana");
    EXPECT_EQ(L().requestFrame(), 13);
    placeThing("cereal");
    EXPECT_EQ(L().requestFrame(), 14);
    placeThing("yogurt");
    EXPECT_EQ(L().inner(), "water");
    ready("water");
    scores("trolly.glass");
    EXPECT_EQ(thing("glass").frame(), 2);
    ready("glass");
    EXPECT_EQ(thing("glass").frame(), 3);
    EXPECT_EQ(L().requestFrame(), 15);
    placeThing("glass");
    EXPECT_EQ(L().requestFrame(), 16);
    placeThing("spoon");
    EXPECT_EQ(L().requestFrame(), 17);
    placeThing("tissue");
    EXPECT_FALSE(L().bubble().shown());
    EXPECT_EQ(L().inner(), "cspoon");
    EXPECT_TRUE(L().hand().shown());
    EXPECT_EQ(L().hand().label(), "spoon");
    expectScore(1700);
  }
  // The plain spoon brought to the baby: she refuses it.
  void refuse(const char* refusal) {
    readyHidden("cspoon");
    carry("baby.Bspoon", "hitBaby", "DBspoon");
    EXPECT_EQ(pose(), refusal);
  }
  void refusalsAndSecondToy() {
    refuse("no_table");
    waitUntil([&] { return pose() == "sad_pain_table"; });
    refuse("no_table_pain");
    secondToy();
  }
  void secondToy() {
    ready("toy");
    carry("toy", "hitBaby", "Dtoy");
    EXPECT_EQ(pose(), "toy_table");
    expectScore(2000);
    waitUntil([&] { return pose() == "laugh_table"; });
    waitUntil([&] { return L().inner() == "talk1"; });
    ready("yspoon");
  }
  // Two spoonfuls from a bowl: the spoon to the bowl, the full spoon to the baby, twice.
  void feed(const std::string& bowl, const char* eating) {
    std::string full = bowl == "Byogurt" ? "Dyspoon" : "Dbspoon";
    takes("baby.Bspoon", "DBspoon");
    tick();
    for (int spoonful = 1; spoonful <= 2; ++spoonful) {
      int before = score();
      press("baby." + bowl);
      EXPECT_EQ(score(), before) << "the bowl scores nothing";
      EXPECT_EQ(place(bowl).frame(), 2);
      waitUntil([&] { return L().dragObject && L().dragObject->name() == full; });
      scores("hitBaby");
      EXPECT_EQ(pose(), eating);
      if (spoonful == 1)
        waitUntil([&] { return L().dragObject && L().dragObject->name() == "DBspoon"; });
    }
  }
  void yogurtAndDrink() {
    ready("yspoon");
    feed("Byogurt", "eat_yogurt");
    ready("Bglass1");
    EXPECT_EQ(place("Byogurt").frame(), 3);
    carry("baby.Bglass", "hitBaby", "DBglass");
    EXPECT_EQ(pose(), "water_table");
    ready("bspoon");
    EXPECT_EQ(place("Bglass").frame(), 3);
    expectScore(2300);
  }
  void bananaAndWipe() {
    ready("bspoon");
    feed("Bbanana", "eat_banana");
    ready("Btissue1");
    EXPECT_EQ(pose(), "messy_mouth");
    EXPECT_EQ(place("Bbanana").frame(), 3);
    expectScore(2500);
    takes("baby.Btissue", "Dtissue1");
    ready("rub_tissue");
    engine::Node& mess = node("baby.baby1.m1");
    ok("move " + point(centre("baby.baby1.m1").x, centre("baby.baby1.m1").y));
    for (double alpha : {0.7, 0.4, 0.1}) {
      smallMoves(centre("baby.baby1.m1"), 3);
      EXPECT_NEAR(mess.alpha(), alpha, 1e-9);
    }
    smallMoves(centre("baby.baby1.m1"), 3);
    expectScore(2600);
    EXPECT_EQ(L().inner(), "Bbanana");
    EXPECT_EQ(L().requestFrame(), 27);
    EXPECT_EQ(L().trolley().label(), "back_obj");
    EXPECT_EQ(pose(), "normal_table");
  }
  void meal() {
    bedTable();
    placeThings();
    refusalsAndSecondToy();
    yogurtAndDrink();
    bananaAndWipe();
    expectScore(2600);
  }

  // The return and the syrup: from the first thing back to the third toy (4100).

  // A press on the asked place, then on its see-through thing on the trolley.
  void returnThing(const std::string& name) {
    ready("B" + name);
    takes("baby.B" + name, "D" + name);
    EXPECT_EQ(L().dragObject->frame(), 2) << name;
    EXPECT_FALSE(place("B" + name).shown()) << name;
    EXPECT_TRUE(thing(name).shown()) << name;
    EXPECT_DOUBLE_EQ(thing(name).alpha(), 0.4) << name;
    tick();
    scores("trolly." + name);
    EXPECT_DOUBLE_EQ(thing(name).alpha(), 1) << name;
  }
  void fiveReturns() {
    int frame = 27;
    for (const char* name : {"banana", "cereal", "yogurt", "spoon", "tissue"}) {
      EXPECT_EQ(L().requestFrame(), frame++) << name;
      returnThing(name);
    }
    EXPECT_EQ(L().inner(), "syrup");
    EXPECT_EQ(L().requestFrame(), 32);
    expectBubbleAt(-1, 426.4, 200.75);
    expectScore(3100);
  }
  void bottleAndSpoonOnTheTable() {
    ready("syrup");
    takes("syrup", "Dsyrup");
    EXPECT_TRUE(place("Bsyrup").shown());
    EXPECT_DOUBLE_EQ(place("Bsyrup").alpha(), 0.4);
    tick();
    scores("baby.Bsyrup");
    EXPECT_TRUE(place("Bsyrup").shown());
    EXPECT_DOUBLE_EQ(place("Bsyrup").alpha(), 1);
    ready("sspoon");
    takes("trolly.sspoon", "Dsspoon");
    EXPECT_DOUBLE_EQ(place("Bsspoon").alpha(), 0.4);
    tick();
    scores("baby.Bsspoon");
    EXPECT_DOUBLE_EQ(place("Bsspoon").alpha(), 1);
    ready("syrup1");
    expectBubbleAt(1, 207, 230);
    scores("baby.Bsyrup");
    ready("sspoon1");
    EXPECT_EQ(place("Bsspoon").frame(), 2);
    expectScore(3400);
  }
  void syrupAndDrink() {
    ready("sspoon1");
    carry("baby.Bsspoon", "hitBaby", "Dsspoon");
    EXPECT_EQ(pose(), "syrup");
    waitUntil([&] { return pose() == "tense_table"; });
    ready("Bglass2");
    carry("baby.Bglass", "hitBaby", "DBglass");
    EXPECT_EQ(pose(), "water_table");
    ready("Bsyrup");
    EXPECT_EQ(place("Bglass").frame(), 4);
    EXPECT_EQ(L().requestFrame(), 35);
    expectScore(3600);
  }
  void clearTheBed() {
    ready("Bsyrup");
    takes("baby.Bsyrup", "Dsyrup");
    EXPECT_DOUBLE_EQ(at("syrup").alpha(), 0.4);
    tick();
    scores("syrup");
    EXPECT_DOUBLE_EQ(at("syrup").alpha(), 1);
    ready("Bsspoon");
    EXPECT_EQ(L().requestFrame(), 36);
    carry("baby.Bsspoon", "trolly.sspoon", "Dsspoon");
    ready("Bglass");
    EXPECT_EQ(L().requestFrame(), 37);
    carry("baby.Bglass", "trolly.glass", "Dglass");
    ready("table1");
    tick();
    takes("hitTable", "Dtable");
    tick();
    scores("hitTable1");
    EXPECT_TRUE(at("table").shown());
    EXPECT_EQ(pose(), "normal");
    ready("toy");
    carry("toy", "hitBaby", "Dtoy");
    EXPECT_EQ(L().toyCount, 3);
    waitUntil([&] { return pose() == "sad_pain_talk"; });
    ready("book");
    expectScore(4100);
  }
  void returnAndSyrup() {
    fiveReturns();
    bottleAndSpoonOnTheTable();
    syrupAndDrink();
    clearTheBed();
    expectScore(4100);
  }

  // Bedtime and the night: from the book to the morning's last tap (4900).

  // The story picture while the thought bubble stands open, 0 otherwise.
  int storyPicture() {
    Clip* body = L().body();
    if (pose() != "think" || !body) return 0;
    auto* thought = body->findAs<Clip>("bubble1");
    if (!thought || thought->frame() != 6) return 0;
    auto* picture = thought->findAs<Clip>("bubble");
    return picture ? picture->frame() : 0;
  }
  void stories() {
    ready("book");
    carry("book", "hitBaby", "Dbook");
    EXPECT_EQ(pose(), "book");
    std::vector<int> shown;  // each picture, once per tick it stands open
    waitUntil(
        [&] {
          if (int p = storyPicture()) shown.push_back(p);
          return pose() == "yawning";
        },
        600);
    for (int picture = 1; picture <= 3; ++picture)
      EXPECT_EQ(std::count(shown.begin(), shown.end(), picture), 10) << "picture " << picture;
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    ready("book1");
    expectScore(4200);
  }
  void bookAndPillows() {
    ready("book1");
    tick();
    takes("baby.baby1.book", "Dbook");
    EXPECT_EQ(pose(), "without_book");
    tick();
    scores("book");
    EXPECT_TRUE(at("book").shown());
    ready("pillow");
    Clip& places = at("pillow1");
    for (const char* spot : {"pillow1", "pillow2"}) {
      takes("pillow", "Dpillow");
      Clip& faint = places.childAs<Clip>(spot);
      EXPECT_TRUE(faint.shown()) << spot;
      EXPECT_DOUBLE_EQ(faint.alpha(), 0.8) << spot;
      tick();
      press("pillow1");
      EXPECT_DOUBLE_EQ(faint.alpha(), 1) << spot;
      EXPECT_EQ(L().dragObject, nullptr);
      expectScore(spot == std::string("pillow1") ? 4300 : 4400);  // the first pillow scores nothing
      tick();
    }
    EXPECT_FALSE(at("pillow").shown());
    ready("babySlp");
  }
  void toSleep() {
    ready("babySlp");
    scores("hitBaby");
    EXPECT_EQ(pose(), "sleep_final");
    EXPECT_EQ(L().bighand().frame(), 2);
    ready("rub_hand1");
    int before = score();
    rub("hitBaby", 3);
    EXPECT_EQ(score(), before + 100);
    EXPECT_EQ(pose(), "sleep1");
    ready("lamp");
    expectBubbleAt(-1, 420, 214);
    expectScore(4600);
  }
  // The lamp off: the night passes on the clock in 124 ticks whatever the player does.
  void night() {
    ready("lamp");
    scores("hitLamp");
    EXPECT_EQ(at("lamp").frame(), 2);
    EXPECT_EQ(at("light").frame(), 1);
    EXPECT_TRUE(at("light").shown());
    auto& digits = L().childAs<engine::Text>("digiTime");
    std::vector<std::string> texts;
    for (int t = 1; t <= 124; ++t) {
      EXPECT_NE(pose(), "eyes_open") << "she wakes early, at tick " << t;
      tick();
      if (digits.shown() && (texts.empty() || texts.back() != digits.text()))
        texts.push_back(digits.text());
      if (t == 60) {
        press("toy");
        EXPECT_EQ(L().dragObject, nullptr) << "nothing is taken at night";
      }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"11:00 PM", "12:00 AM", "01:00 AM", "02:00 AM",
                                               "03:00 AM", "04:00 AM", "05:00 AM"}));
    EXPECT_EQ(pose(), "eyes_open");
    EXPECT_FALSE(digits.shown());
    waitUntil([&] { return pose() == "yawing_sleep"; });
    ready("lamp1");
    expectScore(4700);
  }
  void morning() {
    ready("lamp1");
    scores("hitLamp");
    EXPECT_FALSE(at("light").shown());
    EXPECT_EQ(at("light").frame(), 2);
    ready("baby2");
    scores("hitBaby");
    EXPECT_TRUE(L().busy);
    EXPECT_EQ(pose(), "normal");
    expectScore(4900);
  }
  void bedtime() {
    stories();
    bookAndPillows();
    toSleep();
    night();
    morning();
    expectScore(4900);
  }

  // The closing sequence to the score box; returns the seconds left.
  int closing() {
    waitUntil([&] { return pose() == "rub_stomach"; });
    waitUntil([&] { return L().inner() == "talk4"; });
    waitUntil([&] { return pose() == "final_laugh"; });
    EXPECT_TRUE(L().endLevel);
    waitUntil([&] { return Velmora::isLevelUp; });
    EXPECT_EQ(L().gameBar().frame(), 100);
    expectScore(4900);
    EXPECT_EQ(L().bonusScore, 10 * L().levelTime);
    EXPECT_EQ(ok("get level.levelUp.scoreBox.levelScore.text"), "4900");
    EXPECT_EQ(ok("get level.levelUp.scoreBox.bonusScore.text"), std::to_string(L().bonusScore));
    return L().levelTime;
  }
  // Next on the score box: the win screen.
  void next() { ok("press level.levelUp.scoreBox.btnNext"); }

  // The path up to the lamp switched off: the night has begun.
  void playLevel4UpToTheNight() {
    comfort();
    meal();
    returnAndSyrup();
    stories();
    bookAndPillows();
    toSleep();
    ready("lamp");
    scores("hitLamp");
  }
  void playLevel4() {
    comfort();
    if (::testing::Test::HasFatalFailure()) return;
    meal();
    if (::testing::Test::HasFatalFailure()) return;
    returnAndSyrup();
    if (::testing::Test::HasFatalFailure()) return;
    bedtime();
  }
};

}  // namespace gametest
