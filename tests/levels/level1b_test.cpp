/*
 * Plays the second half of level 1 from its hand-over to the score box, and checks how the clock
 * can end it. The fixture writes the values carried from the first half into Velmora's static
 * fields, starts the game and then works through the driver's text commands. Its helpers build on
 * each other: waitUntil ticks until a condition holds, ready waits for a request, and
 * bathroomVisit and activity join presses into whole episodes. L() needs a running level, so a
 * test starts the second half first.
 */
#include <functional>

#include "engine/random.h"
#include "engine/stage.h"
#include "game/level_container.h"
#include "game_fixture.h"
#include "levels/level1/step1a.h"

namespace gametest {
namespace {

using engine::Clip;
using velmora::Step1A_Velmora;
using velmora::Velmora;

class Level1bTest : public GameFrameTest {
 protected:
  // The second half as the first half's hand-over starts it.
  void startSecondHalf(std::initializer_list<double> draws, double seconds = 250) {
    // The carried values have to stand before startGame(), since the level takes them over as it
    // starts: the first test finds 700 in its score text, the bar at frame 28 and 250 on its
    // clock.
    boot();
    Velmora::levelup1 = true;
    Velmora::time1 = seconds;
    Velmora::levelScore1 = 700;
    Velmora::barFrame = 28;
    engine::Random::get().script(draws);
    game().startGame();
    ASSERT_NE(level(), nullptr);
  }
  Step1A_Velmora* level() {
    auto& g = game();
    // The cast gives null for another step class as well as for a missing container, so callers
    // can tell whether this level is the one running.
    return g.container ? dynamic_cast<Step1A_Velmora*>(g.container->step.get()) : nullptr;
  }
  Step1A_Velmora& L() { return *level(); }
  Clip& at(const std::string& name) { return L().clip(name); }
  // The condition is tested before the tick, so one that already holds returns 0 and no time
  // passes. On timeout the failure is recorded, but the calling test goes on.
  int waitUntil(const std::function<bool()>& done, int cap = 3000) {
    for (int i = 0; i < cap; ++i) {
      if (done()) return i;
      tick();
    }
    ADD_FAILURE() << "timed out: request " << L().inner() << ", baby at " << at("baby").label()
                  << ", bath " << L().bathCount << ", end " << L().endLevel << ", bar "
                  << L().gameBar().frame() << ", levelUp at " << at("levelUp").frame();
    return cap;
  }
  // Waits for the bubble to stand ready with `request` (a hidden bubble counts: the level's rules
  // look at its label only).
  void ready(const std::string& request) {
    waitUntil([&] {
      return !L().barFilling && L().canAct() && !L().busy && L().inner() == request;
    });
  }
  void settle() { waitUntil([&] { return !L().barFilling; }); }
  // A press that must score; `then` looks at the scene right after it, before the bar settles.
  void scoring(const std::string& target, const std::function<void()>& then = nullptr) {
    // The score is compared straight after the press because a valid action pays its 100 at once;
    // the bar may fill over later ticks and has to settle before the next request can count as
    // ready.
    int before = L().gameScore;
    ok("press level." + target);
    EXPECT_EQ(L().gameScore, before + 100) << target;
    if (then) then();
    settle();
    tick();
  }
  void pickUp(const std::string& target, const std::string& copy) {
    ok("press level." + target);
    ASSERT_NE(L().dragObject, nullptr) << target;
    EXPECT_EQ(L().dragObject->name(), copy);
    tick();
  }

  // One bathroom visit from the "bathroom" request to the baby back in bed.
  void bathroomVisit(const std::string& pickFrom, int visit) {
    // `visit` counts from 1 and must not pass 3, as it picks the copy's name from a list of three.
    // A visit scores four times: the door, carrying in, coming out and the bed.
    ready("bathroom");
    scoring("hitBath");  // the door
    pickUp(pickFrom, "Dbaby_pain");
    int before = L().gameScore;
    ok("press level.hitBath");  // carried in; the countdown starts with the next tick
    EXPECT_EQ(L().gameScore, before + 100);
    EXPECT_EQ(L().bathCount, visit);
    EXPECT_TRUE(L().inBath);
    auto& digits = L().childAs<engine::Text>("digiTime");
    std::string seen;
    for (int t = 1; t <= 36; ++t) {
      tick();
      // A value is added only when it differs from the last two characters, so a number that
      // stands for many ticks is kept once and the countdown reads 0504030201.
      if (digits.shown() && (seen.size() < 2 || seen.substr(seen.size() - 2) != digits.text()))
        seen += digits.text();
    }
    EXPECT_FALSE(digits.shown());
    EXPECT_NE(seen.find("0504030201"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("00"), std::string::npos) << "00 never shows";
    ok("press level.hitBath");  // the 36th tick: the hidden bubble is not ready yet
    EXPECT_TRUE(L().inBath);
    tick();
    scoring("hitBath", [&] {  // the 37th: the door again, she comes out
      EXPECT_EQ(at("baby_tired").label(), visit == 1 ? "normal_come_out" : "come_out");
    });
    ready("bed");
    const char* copies[] = {"Dbaby", "Dbaby_tired", "Dbaby_sob"};
    pickUp("baby_tired", copies[visit - 1]);
    // scoring() would wait for the bar and add a tick, eating into the end delay that the calling
    // test goes on to measure.
    if (visit == 3) {  // the last action: the level's end starts at once
      int before = L().gameScore;
      ok("press level.hitBed");
      EXPECT_EQ(L().gameScore, before + 100);
      EXPECT_EQ(at("baby").label(), "tired");
      return;
    }
    scoring("hitBed", [&] { EXPECT_EQ(at("baby").label(), visit == 1 ? "normal" : "tired"); });
  }

  // A request other than "baby" is played as the bee. The visit number comes from bathCount
  // because the two activities can come in either order.
  void activity(const std::string& request) {
    ready(request);
    if (request == "baby") {
      pickUp("baby", "Dbaby");
      scoring("hitBall", [&] { EXPECT_EQ(at("baby_floor").label(), "normal"); });
      ready("ball");
      pickUp("ball", "Dball");
      scoring("hitBall");
      bathroomVisit("hitBall", L().bathCount + 1);
    } else {
      pickUp("baby", "Dbaby");
      scoring("hitBee", [&] { EXPECT_EQ(at("bee").label(), "baby_play"); });
      waitUntil([&] { return L().inner() == "bathroom"; });
      EXPECT_EQ(L().bubble().scaleX(), -1);
      EXPECT_DOUBLE_EQ(L().bubble().x(), 230);
      bathroomVisit("hitBee", L().bathCount + 1);
    }
  }
};

TEST_F(Level1bTest, TheSecondHalfPlayedThroughInEitherOrder) {
  for (auto draws : {std::initializer_list<double>{0}, std::initializer_list<double>{.99}}) {
    start();
    startSecondHalf(draws);
    EXPECT_EQ(ok("get level.scoreText.text"), "700");
    EXPECT_EQ(L().gameBar().frame(), 28);
    EXPECT_EQ(L().levelTime, 250);
    EXPECT_EQ(channelsOf("IngameSound11_Velmora"), 1);
    tick(10);  // the first request at the tenth tick, ready one tick later
    EXPECT_EQ(L().inner(), "nuts");
    EXPECT_TRUE(L().busy);
    tick();
    EXPECT_FALSE(L().busy);
    scoring("hitNuts");
    bool babyFirst = *draws.begin() == 0;
    activity(babyFirst ? "baby" : "bee");
    activity(babyFirst ? "bee" : "baby");
    ready("water");
    EXPECT_TRUE(L().randomComplete);
    scoring("hitJug");
    ready("glass");
    pickUp("hitGlass", "Dglass");
    scoring("hitBed");
    waitUntil([&] { return at("baby").label() == "pain" || at("baby").label() == "pain_loop"; });
    bathroomVisit("baby", 3);
    EXPECT_TRUE(L().endLevel);
    // The nuts give 1, the baby and ball with their visit 6, the bee with its visit 5, the jug 1,
    // the glass 1 and the last visit 4. That makes 18, and 700 + 18 * 100 = 2500.
    EXPECT_EQ(L().gameScore, 2500) << "eighteen scored actions after the first half's 700";
    EXPECT_TRUE(L().busy);
    int ticks = waitUntil([&] { return at("levelUp").frame() >= 2; });
    EXPECT_LE(ticks, 14) << "the bar climbs to 100 while the end delay counts";
    EXPECT_EQ(L().gameBar().frame(), 100);
    EXPECT_TRUE(Velmora::isLevelUp);
    int left = L().levelTime;
    EXPECT_EQ(L().bonusScore, left * 5);
    // Stars go by the seconds left: 31 or more give three, 16 to 30 two, fewer one. The smiley's
    // frames run the other way, so three stars show frame 1.
    int stars = left > 30 ? 3 : left > 15 ? 2 : 1;
    EXPECT_EQ(Velmora::star, stars);
    auto& box = at("levelUp").childAs<engine::Container>("scoreBox");
    EXPECT_EQ(box.childAs<Clip>("mySmiley").frame(), 4 - stars);
    EXPECT_EQ(box.childAs<engine::Text>("levelScore").text(), "2500");
    ok("press level.levelUp.scoreBox.btnNext");  // before the box's frame 5: ignored
    EXPECT_EQ(screenClass(), "Container_Velmora");
    waitUntil([&] { return at("levelUp").frame() == 15; });
    ok("press level.levelUp.scoreBox.btnNext");
    EXPECT_EQ(screenClass(), "Tutorial_Velmora");
    EXPECT_EQ(ok("get screen.frame"), "2");
    EXPECT_EQ(Velmora::totalScore1, 2500 + left * 5);
    EXPECT_EQ(Velmora::currentLevel, 2);
  }
}

TEST_F(Level1bTest, AShortCarriedClockLoses) {
  startSecondHalf({0}, 3);
  // The clock drops one second per 25 ticks, so 3 seconds last 75: after 74 the level still runs,
  // and the next tick loses it.
  tick(74);
  EXPECT_EQ(screenClass(), "Container_Velmora");
  tick();
  EXPECT_EQ(screenClass(), "YouLose_Velmora");
  EXPECT_EQ(Velmora::totalScore1, 700);
}

TEST_F(Level1bTest, WonByTheClockWithTheFinalBedDropMade) {
  startSecondHalf({0});
  tick(12);
  auto& l = L();
  l.endLevel = true;
  l.bathCount = 3;
  at("baby").stopAt("tired");
  // With one second left and 24 of its 25 ticks counted, the next tick runs the clock out.
  l.levelTime = 1;
  l.tempTime = 24;
  l.gameBar().stopAt(100);
  l.timeCounter1 = 14;  // the end delay would also end in this tick
  int stars = Velmora::starCount;
  tick();
  EXPECT_TRUE(Velmora::isLevelUp);
  EXPECT_EQ(l.bonusScore, 0);
  EXPECT_EQ(Velmora::star, 1);
  EXPECT_EQ(Velmora::starCount, stars + 1) << "the score box comes up once";
  EXPECT_EQ(at("levelUp").childAs<engine::Container>("scoreBox").childAs<Clip>("mySmiley").frame(),
            3);
}

TEST_F(Level1bTest, AGlassDroppedAnywhereFliesBackToTheJug) {
  startSecondHalf({0});
  auto& l = L();
  tick(11);
  // Straight to the water request.
  l.hintArray.clear();
  // The full playthrough finds this flag set when "water" is asked, so the shortcut to that
  // request sets it too.
  l.randomComplete = true;
  l.showHint("water");
  ready("water");
  scoring("hitJug");
  ready("glass");
  pickUp("hitGlass", "Dglass");
  EXPECT_EQ(at("water").frame(), 4);
  ok("press 400,60");
  tick(10);
  EXPECT_EQ(l.dragObject, nullptr);
  EXPECT_EQ(at("water").frame(), 2);
  EXPECT_EQ(at("water").childAs<Clip>("w1").frame(), 85);
  EXPECT_EQ(l.hand().label(), "glass");
  EXPECT_TRUE(at("hitGlass").takesPresses());
}

}  // namespace
}  // namespace gametest
