/*
 * Checks the easing curves as plain functions of time, start, change and duration, then the tweens
 * that apply them to a node's property. Tweens advance either with the stage's ticks or by an
 * explicit stepAll in seconds, which needs no stage.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace enginetest {
namespace {

TEST(Easing, ValuesAtStartMiddleAndEnd) {
  struct Case {
    const char* name;
    Easing f;
    double at0, atHalf, at1;
  };
  // Quadratic ease-out at half time gives 1 - 0.5*0.5 = 0.75 of the change, hence 75.
  Case cases[] = {
      {"none", easeNone, 0, 50, 100},
      {"quadratic ease-out", easeOutQuad, 0, 75, 100},
      // back ease-out at 0.5: ((s+1)(-0.5)+s)(0.25)+1 with s = 1.70158
      {"back ease-out", easeOutBack, 0, 100 * ((2.70158 * -0.5 + 1.70158) * 0.25 + 1), 100},
  };
  for (auto& k : cases) {
    EXPECT_NEAR(k.f(0, 0, 100, 1), k.at0, 1e-9) << k.name;
    EXPECT_NEAR(k.f(0.5, 0, 100, 1), k.atHalf, 1e-9) << k.name;
    EXPECT_NEAR(k.f(1, 0, 100, 1), k.at1, 1e-9) << k.name;
  }
  double peak = 0;
  // The curve passes its target before settling, so the peak has to be sampled along the way; the
  // end value alone is exactly 100.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, easeOutBack(i / 100.0, 0, 100, 1));
  EXPECT_GT(peak, 109) << "back ease-out overshoots by about 10%";
  EXPECT_LT(peak, 111);
}

class TweenTest : public EngineTest {};

TEST_F(TweenTest, RunsOnTickTimeAndFinishesOnceExactlyAtItsEnd) {
  auto n = std::make_shared<Node>();
  stage->add(n);
  int done = 0;
  double valueAtDone = -1;
  auto t = Tween::start(n, Prop::Y, easeOutQuad, 100, 200, 0.4);
  t->onFinish([&] {
    ++done;
    valueAtDone = n->y();
  });
  EXPECT_DOUBLE_EQ(n->y(), 100);
  for (int i = 0; i < 9; ++i) stage->tick();
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(t->playing());
  EXPECT_NEAR(n->y(), 199, 1e-9);  // 0.9 of the time: 0.99 of the way
  stage->tick();                   // 10 ticks of 40 ms
  EXPECT_EQ(done, 1);
  EXPECT_EQ(valueAtDone, 200);
  EXPECT_FALSE(t->playing());
  // Further ticks after the end must not call the handler again.
  for (int i = 0; i < 5; ++i) stage->tick();
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, StopRestartRetargetAndOwners) {
  auto n = std::make_shared<Node>();
  auto t = Tween::start(n, Prop::X, easeNone, 0, 100, 1.0);
  Tween::stepAll(0.5);
  EXPECT_DOUBLE_EQ(n->x(), 50);
  t->stop();
  Tween::stepAll(0.5);
  EXPECT_DOUBLE_EQ(n->x(), 50);
  t->restart();
  EXPECT_DOUBLE_EQ(n->x(), 0);
  Tween::stepAll(0.25);
  EXPECT_DOUBLE_EQ(n->x(), 25);
  // It starts from the current value, so half of the second covers half of the 100 units from 25
  // to -75 and lands on -25.
  t->continueTo(-75, 1.0);  // from 25 towards -75
  Tween::stepAll(0.5);
  EXPECT_DOUBLE_EQ(n->x(), -25);
  // Owners are told apart by address only, so two local variables are enough and their values do
  // not matter.
  int owner = 0, other = 0;
  auto a = Tween::start(n, Prop::Alpha, easeNone, 1, 0, 1.0, &owner);
  auto b = Tween::start(n, Prop::Y, easeNone, 0, 10, 1.0, &other);
  Tween::stopAllOwnedBy(&owner);
  EXPECT_FALSE(a->playing());
  EXPECT_TRUE(b->playing());
}

}  // namespace
}  // namespace enginetest
