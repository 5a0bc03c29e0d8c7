#pragma once
// Level 1 played in-process, as a player would: the first half request by request, the second
// half with its activities and bathroom visits, through the driver's presses on named instances.

#include <functional>
#include <random>
#include <string>

#include "engine/random.h"
#include "engine/stage.h"
#include "game/level_container.h"
#include "game_fixture.h"
#include "levels/level1/first_half.h"
#include "levels/level1/second_half.h"

namespace gametest {

using engine::Clip;
using velmora::Step1_Velmora;
using velmora::Step1A_Velmora;
using velmora::Velmora;

class Level1Play : public GameFrameTest {
 protected:
  // Ticks until `done`, at most `cap` ticks; returns the ticks run.
  int waitUntil(const std::function<bool()>& done, int cap = 3000) {
    for (int i = 0; i < cap; ++i) {
      if (done()) return i;
      tick();
    }
    ADD_FAILURE() << "timed out" << state();
    return cap;
  }
  std::string state() {
    if (auto* b = half2())
      return ": request " + b->inner() + ", baby at " + b->clip("baby").label() + ", bath " +
             std::to_string(b->bathCount) + ", bar " + std::to_string(b->gameBar().frame());
    if (auto* a = half1()) return ": request " + a->inner();
    return "";
  }

  // The first half.

  // From the intro to a running first half, with the random draws given.
  void startLevel(std::initializer_list<double> draws) {
    boot();
    ok("press BtnPlay");
    tick();
    engine::Random::get().script(draws);
    ok("press btnStart");
    ASSERT_NE(half1(), nullptr);
  }
  Step1_Velmora* half1() {
    auto& g = game();
    return g.container ? dynamic_cast<Step1_Velmora*>(g.container->step.get()) : nullptr;
  }
  Step1_Velmora& L() { return *half1(); }
  Clip& at(const std::string& name) { return L().clip(name); }
  Clip& carrot(const std::string& name) { return at("basket").childAs<Clip>(name); }
  void waitForRequest() {
    waitUntil([&] { return !L().barFilling && L().canAct() && !L().busy; });
  }
  // Picks a prop up and drops it on a zone, a tick between the two presses.
  void carry(const std::string& prop, const std::string& zone) {
    std::string took = ok("press level." + prop);
    ASSERT_NE(L().dragObject, nullptr)
        << "picked up nothing from " << prop << " (the press went to " << took << ", request "
        << L().inner() << ")";
    tick();
    ok("press level." + zone);
  }
  // Plays whatever the bubble asks for next; returns the request.
  std::string playRequest() {
    waitForRequest();
    std::string request = L().inner();
    int score = L().gameScore;
    if (request == "apple") {
      carry("apple", "hitBaby");
    } else if (request == "milk") {
      carry("milk", "hitBaby");
    } else if (request == "carrot") {
      carry("basket.carrot1", "hitBaby");
    } else if (request == "rabbit") {
      carry("rabbit", "hitBaby");
    } else if (request == "baby") {
      carry("baby", "hitBabyStool");
      EXPECT_EQ(at("baby_stool").label(), "normal");
      EXPECT_EQ(L().hand().label(), "nuts");
      waitUntil([&] { return !L().barFilling; });
      tick();
      ok("press level.hitNuts");
      EXPECT_EQ(at("baby_stool").label(), "nuts");
      EXPECT_FALSE(L().bubble().shown());
      score += 100;
    } else if (request == "baby1") {
      carry("baby_stool", "hitBabyStand");
      EXPECT_EQ(at("baby_stand").label(), "laugh");
      EXPECT_TRUE(L().busy);
    } else {
      ADD_FAILURE() << "unexpected request " << request;
    }
    EXPECT_EQ(L().gameScore, score + 100) << request;
    EXPECT_EQ(L().dragObject, nullptr) << request;
    return request;
  }

  // The second half.

  // The second half as the first half's hand-over starts it.
  void startSecondHalf(std::initializer_list<double> draws, double seconds = 250) {
    boot();
    Velmora::levelup1 = true;
    Velmora::time1 = seconds;
    Velmora::levelScore1 = 700;
    Velmora::barFrame = 28;
    engine::Random::get().script(draws);
    game().startGame();
    ASSERT_NE(half2(), nullptr);
  }
  Step1A_Velmora* half2() {
    auto& g = game();
    return g.container ? dynamic_cast<Step1A_Velmora*>(g.container->step.get()) : nullptr;
  }
  Step1A_Velmora& B() { return *half2(); }
  Clip& at2(const std::string& name) { return B().clip(name); }
  // Waits for the bubble to stand ready with `request` (a hidden bubble counts: the level's rules
  // look at its label only).
  void ready(const std::string& request) {
    waitUntil(
        [&] { return !B().barFilling && B().canAct() && !B().busy && B().inner() == request; });
  }
  void settle2() {
    waitUntil([&] { return !B().barFilling; });
  }
  // A press that must score; `then` looks at the scene right after it, before the bar settles.
  void scoring(const std::string& target, const std::function<void()>& then = nullptr) {
    int before = B().gameScore;
    ok("press level." + target);
    EXPECT_EQ(B().gameScore, before + 100) << target;
    if (then) then();
    settle2();
    tick();
  }
  void pickUp(const std::string& target, const std::string& copy) {
    ok("press level." + target);
    ASSERT_NE(B().dragObject, nullptr) << target;
    EXPECT_EQ(B().dragObject->name(), copy);
    tick();
  }

  // One bathroom visit from the "bathroom" request to the baby back in bed.
  void bathroomVisit(const std::string& pickFrom, int visit) {
    ready("bathroom");
    scoring("hitBath");  // the door
    pickUp(pickFrom, "Dbaby_pain");
    int before = B().gameScore;
    ok("press level.hitBath");  // carried in; the countdown starts with the next tick
    EXPECT_EQ(B().gameScore, before + 100);
    EXPECT_EQ(B().bathCount, visit);
    EXPECT_TRUE(B().inBath);
    auto& digits = B().childAs<engine::Text>("digiTime");
    std::string seen;
    for (int t = 1; t <= 36; ++t) {
      tick();
      if (digits.shown() && (seen.size() < 2 || seen.substr(seen.size() - 2) != digits.text()))
        seen += digits.text();
    }
    EXPECT_FALSE(digits.shown());
    EXPECT_NE(seen.find("0504030201"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("00"), std::string::npos) << "00 never shows";
    ok("press level.hitBath");  // the 36th tick: the hidden bubble is not ready yet
    EXPECT_TRUE(B().inBath);
    tick();
    scoring("hitBath", [&] {  // the 37th: the door again, she comes out
      EXPECT_EQ(at2("baby_tired").label(), visit == 1 ? "normal_come_out" : "come_out");
    });
    ready("bed");
    const char* copies[] = {"Dbaby", "Dbaby_tired", "Dbaby_sob"};
    pickUp("baby_tired", copies[visit - 1]);
    if (visit == 3) {  // the last action: the level's end starts at once
      int before = B().gameScore;
      ok("press level.hitBed");
      EXPECT_EQ(B().gameScore, before + 100);
      EXPECT_EQ(at2("baby").label(), "tired");
      return;
    }
    scoring("hitBed", [&] { EXPECT_EQ(at2("baby").label(), visit == 1 ? "normal" : "tired"); });
  }

  void activity(const std::string& request) {
    ready(request);
    if (request == "baby") {
      pickUp("baby", "Dbaby");
      scoring("hitBall", [&] { EXPECT_EQ(at2("baby_floor").label(), "normal"); });
      ready("ball");
      pickUp("ball", "Dball");
      scoring("hitBall");
      bathroomVisit("hitBall", B().bathCount + 1);
    } else {
      pickUp("baby", "Dbaby");
      scoring("hitBee", [&] { EXPECT_EQ(at2("bee").label(), "baby_play"); });
      waitUntil([&] { return B().inner() == "bathroom"; });
      EXPECT_EQ(B().bubble().scaleX(), -1);
      EXPECT_DOUBLE_EQ(B().bubble().x(), 230);
      bathroomVisit("hitBee", B().bathCount + 1);
    }
  }

  // The request the second half's bubble stands ready with next.
  std::string nextRequest() {
    waitUntil(
        [&] { return !B().barFilling && B().canAct() && !B().busy && B().inner() != "blank"; });
    return B().inner();
  }

  // Level 1 from its running first half to level 2's card.
  void playLevel1() {
    while (playRequest() != "baby1")
      if (::testing::Test::HasFailure()) return;
    waitUntil([&] { return L().child("bedroom").shown(); });
    ok("press level.bedroom");
    ASSERT_NE(half2(), nullptr);
    EXPECT_EQ(B().gameScore, 700);
    ready("nuts");
    scoring("hitNuts");
    for (int i = 0; i < 2; ++i) activity(nextRequest());
    EXPECT_EQ(nextRequest(), "water");
    scoring("hitJug");
    ready("glass");
    pickUp("hitGlass", "Dglass");
    scoring("hitBed");
    bathroomVisit("baby", 3);
    waitUntil([&] { return at2("levelUp").frame() == 15; });
    ok("press level.levelUp.scoreBox.btnNext");
    EXPECT_EQ(screenClass(), "Tutorial_Velmora");
    EXPECT_EQ(ok("get screen.frame"), "2");
    EXPECT_GE(Velmora::totalScore1, 2500);
  }
};

}  // namespace gametest
