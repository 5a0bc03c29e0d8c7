/*
 * Plays the third level by script: each step waits for a request, presses named targets and checks
 * the score. Two sources ask for things, the doctor and the baby, and each has its own bubble and
 * its own wait. The steps share one running level and its score, so they only work in the order
 * given. A prop takes two presses, one to pick up its copy and one on the zone that scores.
 */
#pragma once
// Level 3 played in-process through the driver, from its running start to level 4's card, as
// a player would; it builds on the earlier levels' plays so that one test can play the whole game.

#include <functional>
#include <random>

#include "level2_fixture.h"
#include "levels/level3/step3.h"

namespace gametest {

using velmora::Step3_Velmora;

// Its at, waitUntil, ready and scores hide the helpers of the same name in Level2Play. They are
// not virtual, so playLevel2 keeps using its own ones on its own level.
class Level3Play : public LevelFixture<Step3_Velmora, Level2Play> {
 protected:
  void startLevel3() {
    boot();
    toLevel();
    Velmora::currentLevel = 3;
    game().createTutorial();
    ok("press btnStart");
    ASSERT_NE(level(), nullptr);
  }
  Clip& at(const std::string& name) { return L().clip(name); }
  // The condition is tested before each tick, so one that already holds returns 0 and no time
  // passes. A timeout records a failure but does not stop the test; the caller carries on.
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
  // Looks at the baby's request only, so it can be met while the doctor is still talking.
  void readyB(const std::string& request) {
    waitUntil([&] { return !L().barFilling && L().babyCanAct() && L().babyRequest() == request; });
  }
  void scores(const std::string& target) {
    int before = L().gameScore;
    ok("press level." + target);
    EXPECT_EQ(L().gameScore, before + 100) << target;
    tick();
  }
  // A failed ASSERT leaves only this helper, not the play that called it. The closing tick keeps
  // the pick-up and the drop in separate ticks.
  void pick(const std::string& from, const std::string& copy) {
    ok("press level." + from);
    ASSERT_NE(L().dragObject, nullptr) << from;
    EXPECT_EQ(L().dragObject->name(), copy);
    tick();
  }

  // Level 3 from its start to level 4's card.
  void playLevel3() {
    EXPECT_EQ(ok("get level.txtTime.text"), "06:00");
    EXPECT_EQ(at("baby").label(), "sob_pain");
    // Counted from the level's start, so the level must not have been ticked before this play
    // begins.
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
    // Actions 7 to 9, one listening spot each.
    for (const char* p : {"hitStethoscope2", "hitStethoscope3", "hitStethoscope4"}) scores(p);
    ready("baby4");
    scores("hitBaby");  // 10: the shirt down
    ready("baby5");
    scores("hitBaby");  // 11: she sits up
    EXPECT_EQ(at("baby").label(), "tense");
    // Holding something else when the request comes does not lose the stethoscope.
    pick("rattle", "Drattle");
    // Not ready(): it is enough that the request stands while the rattle is still held.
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
    // Waits on the flag instead of counting ticks, so the length of the visit is not fixed here.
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
    // The same prop is pressed twice: this press scores where it stands, and the next one picks it
    // up.
    scores("injection");  // 22: the syringe fills
    ready("injection1");
    pick("injection", "Dinjection");
    scores("hitInjection");  // 23
    ready("bandage");
    pick("bandage", "Dbandage");
    scores("hitInjection");  // 24
    ready("final_rub_hand");
    {
      // Moves score here, not presses, so scores() does not fit. The tick after the first move
      // lets the cursor hand reach the zone. The loop then shifts between the centre and one unit
      // beside it and stops at the move that scores, so rubCount is read at that moment.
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
    // Checked without a wait: the next request must already stand one tick after the bottle opens.
    EXPECT_EQ(L().inner(), "syrup1");
    scores("syrup");  // 30: it pours
    ready("spoon");
    pick("spoon", "Dspoon");
    scores("hitBaby");  // 31
    ready("notepad");
    scores("notepad");  // 32
    // 32 scoring actions of 100 each.
    EXPECT_EQ(L().gameScore, 3200);
    EXPECT_TRUE(L().busy);
    waitUntil([&] { return at("baby").label() == "final_laugh"; });
    waitUntil([&] { return Velmora::isLevelUp; });
    EXPECT_EQ(L().gameBar().frame(), 100);
    // Read before Next is pressed, because that press replaces the level with the next card. With
    // 120 seconds left, the total would be 3200 + 10 * 120 = 4400.
    int left = L().levelTime;
    ok("press level.levelUp.scoreBox.btnNext");
    EXPECT_EQ(screenClass(), "Tutorial_Velmora");
    EXPECT_EQ(ok("get screen.frame"), "4");
    EXPECT_EQ(Velmora::totalScore3, 3200 + 10 * left);
  }
};

}  // namespace gametest
