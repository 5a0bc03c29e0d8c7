/*
 * Checks the host around the game: the viewport it picks, its state at start-up, the orientation
 * rule, the intro that arms the start buttons, and the loading of the game module. The orientation
 * rule is a static function tested alone; the rest runs on the fixture, whose FakeModules decides
 * whether a load succeeds. A click merely begins a load and its result comes on a later tick, so
 * checks made before and after a tick see different states.
 */
#include "game_fixture.h"

namespace gametest {
namespace {

using host::MainClass;
using host::Orientation;

TEST_F(GameFrameTest, ViewportFollowsTheScreensShape) {
  // The ratios are 800/1280 = 0.625, 768/1024 = 0.75, 650/1000 = 0.65 and 651/1000 = 0.651, so the
  // last two cases stand just at and just above the limit.
  struct Case {
    int w, h, viewportHeight;
  };
  // Vertical over horizontal above 0.65 gets the taller viewport; exactly 0.65 does not.
  for (auto k :
       {Case{1280, 800, 480}, Case{1024, 768, 600}, Case{1000, 650, 480}, Case{1000, 651, 600}}) {
    start({k.w, k.h});
    EXPECT_EQ(hp->viewport().height, k.viewportHeight) << k.w << "x" << k.h;
    EXPECT_EQ(hp->viewport().width, 800);
  }
}

TEST_F(GameFrameTest, HostStartUp) {
  EXPECT_EQ(hp->screenViews(), std::vector<std::string>{"Velmora"});
  EXPECT_EQ(hostClip->GameState, "menu");
  EXPECT_EQ(ok("get host.bar.frame"), "1");
  EXPECT_EQ(ok("get host.bar.playing"), "true");
  EXPECT_FALSE(hostClip->orientationRuleRegistered);
  // Replaces the run made by SetUp(). With this architecture the host registers its orientation
  // rule, which it did not do with the fixture's default.
  start({1280, 800}, "ARM", false);
  EXPECT_TRUE(hostClip->orientationRuleRegistered);
  EXPECT_TRUE(hp->screenViews().empty()) << "no analytics where the service is unsupported";
}

TEST(OrientationRule, RefusesOnlyTurningAWideSidewaysDisplayUpright) {
  struct Case {
    bool wide;
    Orientation current, target;
    bool allowed;
  };
  using O = Orientation;
  // A refusal needs all three: a wide display, a current position turned left or right, and an
  // upright or upside-down target. Turning from one side to the other stays allowed, as does any
  // listed turn that starts upright or upside down.
  Case cases[] = {
      {true, O::RotatedLeft, O::RotatedRight, true}, {true, O::RotatedLeft, O::Default, false},
      {true, O::RotatedLeft, O::UpsideDown, false},  {true, O::RotatedRight, O::Default, false},
      {true, O::Default, O::RotatedLeft, true},      {true, O::UpsideDown, O::Default, true},
      {false, O::RotatedLeft, O::Default, true},
  };
  for (auto& k : cases)
    EXPECT_EQ(MainClass::allowOrientationChange(k.wide, k.current, k.target), k.allowed);
}

TEST_F(GameFrameTest, IntroPlaysItsBarsAndArmsTheStartButtonsAtFrame200) {
  tick(11);
  EXPECT_EQ(ok("get host.bar.frame"), "12");
  EXPECT_EQ(ok("get host.bar.playing"), "false");
  for (auto* bar : {"host.bar.bar", "host.bar.bar1"}) {
    EXPECT_EQ(ok(std::string("get ") + bar + ".frame"), "2");
    EXPECT_EQ(ok(std::string("get ") + bar + ".playing"), "true");
  }
  // One round of losing and regaining activation must ask the device to stay awake exactly once.
  ok("deactivate");
  ok("activate");
  EXPECT_EQ(hp->keepAwakeCalls(), 1);
  EXPECT_EQ(ok("key back"), "");  // nobody handles it yet
  // The displays are at frame 2 now, so 197 ticks bring them to 199, one short of the frame that
  // arms the buttons.
  tick(197);
  EXPECT_EQ(ok("get host.bar.bar.frame"), "199");
  // Sent at frame 199; the tick after it reaches 200. No load may follow, so an early click is not
  // kept for later.
  ok("click host.bar.bar.start2");  // not there or not armed yet
  tick();
  EXPECT_EQ(modules.loads, 0);
  EXPECT_EQ(ok("get host.bar.bar.frame"), "200");
  EXPECT_EQ(ok("get host.bar.bar1.playing"), "false");
}

TEST_F(GameFrameTest, AFailedLoadLeavesTheIntroAndASecondClickLoadsAgain) {
  tick(210);
  modules.fail = true;
  ok("click host.bar.bar.start2");
  ok("click host.bar.bar1.start2");  // while the first load runs: ignored
  tick();
  EXPECT_EQ(modules.loads, 1);
  EXPECT_EQ(host::ClassLoader::lastError, "Cannot load the specified file.");
  EXPECT_EQ(hostClip->loadedObject, nullptr);
  // The intro has to survive a failed load, since its buttons are the way to try again.
  EXPECT_EQ(ok("get host.bar.onstage"), "true");
  modules.fail = false;
  ok("click host.bar.bar1.start2");
  // Sent before the tick that finishes the load. A total of 2 counts the failed load and this one,
  // so the second button added none.
  ok("click host.bar.bar.start2");  // a second armed button: only the first click counts
  tick();
  EXPECT_EQ(modules.loads, 2);
  ASSERT_NE(hostClip->loadedObject, nullptr);
  EXPECT_EQ(hostClip->find("bar"), nullptr) << "the intro is gone";
  EXPECT_EQ(hostClip->find("mc2"), nullptr);
  EXPECT_EQ(hostClip->childAt(hostClip->count() - 1), hostClip->loadedObject.get());
  EXPECT_EQ(hostClip->GameState, "play");
  EXPECT_EQ(ok("get game.GameState"), "menu");
  EXPECT_EQ(ok("get game.PORTAL"), "GP");
  EXPECT_EQ(ok("get game.mainsiteURL"), "https://zqw.example.org/");
  EXPECT_EQ(ok("get game.addgamesURL"), "");
  EXPECT_EQ(hp->viewport().height, 480);
  EXPECT_EQ(screenClass(), "Welcome_Velmora");
  EXPECT_EQ(game().pauseScreen->parent(), nullptr);
  EXPECT_EQ(ok("get game.currentMusicIndex"), "0");
  EXPECT_DOUBLE_EQ(volumeOf("WelcomeSound_Velmora"), 0.36);
  EXPECT_EQ(ok("get game.currentSoundIndex"), "2");
  EXPECT_DOUBLE_EQ(volumeOf("SobSound_Velmora"), 3.0);
  EXPECT_EQ(ok("get screen.animBaby.frame"), "2");
  EXPECT_EQ(ok("get screen.animBaby.playing"), "true");
}

TEST_F(GameFrameTest, AModuleWithoutTheGameClassStartsNothing) {
  tick(210);
  // A loader of its own, apart from the host's. The tick lets the load finish, so the failure
  // below is about the missing name and not about a module still loading.
  host::ClassLoader loader;
  loader.load("Velmora");
  tick();
  EXPECT_THROW(loader.getClass("Nothing_Velmora"), std::runtime_error);
  // EXPECT_THROW checks the type but not the text, so the call is repeated to read the message.
  try {
    loader.getClass("Nothing_Velmora");
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Nothing_Velmora definition not found in Velmora");
  }
}

}  // namespace
}  // namespace gametest
