#include <functional>
#include <random>

#include "level3_fixture.h"

namespace gametest {
namespace {

using engine::Clip;
using velmora::Step3_Velmora;
using velmora::Velmora;

class Level3Test : public Level3Play {};

TEST_F(Level3Test, TheWholeExaminationToTheScoreBox) {
  startLevel3();
  playLevel3();
}

TEST_F(Level3Test, WrongDropsDuringTheDoctorsRequestTurnHimNoThenAngry) {
  startLevel3();
  readyB("rattle");
  pick("rattle", "Drattle");
  scores("hitBaby");
  ready("torch");
  int bar = L().gameBar().frame();
  struct Step {
    const char* doctor;
    int bar;
  };
  for (auto k : {Step{"no", bar - 2}, Step{"angry", bar - 4}, Step{"angry", bar - 6}}) {
    ok("press level.bandage");
    ASSERT_EQ(L().dragObject, &at("Dbandage"));
    tick();
    ok("press 400,40");
    EXPECT_EQ(at("doctor").label(), k.doctor);
    EXPECT_EQ(L().gameBar().frame(), std::max(1, k.bar));
    tick(11);
  }
}

TEST_F(Level3Test, RandomInputNeverBreaksTheLevel) {
  for (unsigned seed : {41u, 42u}) {
    start();
    startLevel3();
    std::mt19937 rng(seed);
    for (int step = 0; step < 2500 && level(); ++step) {
      ASSERT_TRUE(randomInput(rng));
      if (!level()) break;
      if (Velmora::Paused) ok("press pauseScreen.btnPlay");
      ASSERT_EQ(L().gameScore % 100, 0);
      ASSERT_GE(L().gameBar().frame(), 1);
      ASSERT_TRUE(L().dragObject == nullptr || L().dragObject->shown());
    }
  }
}

}  // namespace
}  // namespace gametest
