#pragma once
// Level 2 played in-process through the driver, from its running start to level 3's card, as
// a player would; it builds on the earlier levels' plays so that one test can play the whole game.

#include <functional>
#include <random>

#include "level1_fixture.h"
#include "level_fixture.h"
#include "levels/level2/step2.h"

namespace gametest {

using velmora::Step2_Velmora;

class Level2Play : public LevelFixture<Step2_Velmora, Level1Play> {
 protected:
  void startLevel2() {
    boot();
    toLevel();  // the welcome screen goes; level 1 starts
    Velmora::currentLevel = 2;
    game().createTutorial();
    ok("press btnStart");
    ASSERT_NE(level(), nullptr);
  }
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

  // Level 2 from its start to level 3's card.
  void playLevel2() {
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
};

}  // namespace gametest
