// The game frame's art carries every instance, frame and label that the code drives.

#include "../levels/art_check.h"
#include "engine/art_loader.h"
#include "engine/stage.h"
#include "game/game_classes.h"
#include "host/shell/main_class.h"
#include "levels/level_classes.h"

namespace arttest {
namespace {

// Loads the real art for each test and registers the game, level and host classes, so the clips
// built here have the classes the game gives them.
class FrameArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The library is shared by the whole process, so definitions left by an earlier test have to
    // go before the art is loaded again.
    engine::library().clear();
    engine::loadArt(VELMORA_ART_DIR);
    velmora::registerGameClasses();
    velmora::registerLevelClasses();
    host::registerHostClasses();
  }
  std::shared_ptr<engine::Stage> stage = std::make_shared<engine::Stage>();
};

TEST_F(FrameArtTest, ScreensHoldTheInstancesTheCodeUses) {
  const std::vector<std::string> toggles = {"soundBn", "soundBnEffects"};
  // A row names one frame because the children present depend on it: the sound symbol holds s1 on
  // frame 1 and s2 on frame 2, hence two rows for the same symbol.
  struct Case {
    const char* symbol;
    int frame;
    std::vector<std::string> names;
  };
  Case cases[] = {
      {"MainClass", 1, {"bar"}},
      {"PNY_Panfolly_preloader_animationpre_61", 12, {"bar", "bar1"}},
      {"Velvo_preloader_BarDisplay_sg_gfxprecopy_64", 200, {"start2"}},
      {"Welcome_Velmora",
       1,
       {"BtnPlay", "BtnInstruction", "BtnCredit", "animBaby", "soundBn", "soundBnEffects",
        "btnClose"}},
      {"Instruction_Velmora", 1, {"BtnBack", "soundBn", "soundBnEffects"}},
      {"CreditScreen_Velmora",
       1,
       {"BtnBack", "btnZQWUrl", "btnKVPUrl", "ourURL", "soundBn", "soundBnEffects"}},
      {"SoundSymbol_Velmora", 1, {"s1"}},
      {"SoundSymbol_Velmora", 2, {"s2"}},
      {"SoundSymbol1_Velmora", 1, {"s3"}},
      {"SoundSymbol1_Velmora", 2, {"s4"}},
      {"ZQLogo_Velmora", 1, {"btnLogo"}},
      {"PauseScreen_Velmora", 1, {"bighand", "btnPlay", "circleLogo"}},
      {"ExitScreen_Velmora", 1, {"blackPatch", "exitpopup"}},
      {"YouWin_Velmora",
       1,
       {"BtnPlayAgain", "finalScore", "mySmiley", "soundBn", "soundBnEffects", "btnClose"}},
      {"YouLose_Velmora",
       1,
       {"BtnPlayAgain", "finalScore", "mySmiley", "btnGame1", "btnGame2", "btnGame3", "soundBn",
        "soundBnEffects", "btnClose"}},
      {"Step_Velmora", 1, {"soundBn", "soundBnEffects", "circleLogo", "levelUp", "btnPause"}},
  };
  for (auto& k : cases) {
    auto clip = build(k.symbol);
    // Stops the test before the clip is dereferenced, so a symbol that fails to build is reported
    // instead of crashing.
    ASSERT_NE(clip, nullptr);
    expectChildren(*clip, k.frame, k.names);
  }
  // The tutorial card must offer the same controls on each of its four frames, and each frame is
  // checked on a newly built card.
  for (int f = 1; f <= 4; ++f) {
    auto card = build("Tutorial_Velmora");
    expectChildren(*card, f, {"btnStart", "circleLogo", "soundBn", "soundBnEffects"});
  }
  auto popup = build("ExitScreen_Velmora");
  // The two buttons sit inside this panel, and lookup covers direct children only, so they need a
  // second step down.
  auto& panel = popup->childAs<engine::Container>("exitpopup");
  EXPECT_NE(panel.find("btnYes"), nullptr);
  EXPECT_NE(panel.find("btnNo"), nullptr);
  // Asks for the type as well as the name, since a child of another kind called finalScore would
  // not do.
  EXPECT_NE(build("YouWin_Velmora")->findAs<engine::Text>("finalScore"), nullptr);
}

TEST_F(FrameArtTest, FrameCountsTheCodeReliesOn) {
  struct Case {
    const char* symbol;
    int frames;
  };
  // The numbers are lower bounds, so longer art still passes. The first two, 12 and 200, are also
  // the frames at which the table of screens looks for its instances.
  for (auto k :
       {Case{"PNY_Panfolly_preloader_animationpre_61", 12},
        Case{"Velvo_preloader_BarDisplay_sg_gfxprecopy_64", 200},
        Case{"bodyBabysobbingsitwelcom_720", 16}, Case{"Tutorial_Velmora", 4},
        Case{"SoundSymbol_Velmora", 2}, Case{"SoundSymbol1_Velmora", 2}, Case{"Levelup_186", 15},
        Case{"levelupbtn_189", 3}, Case{"Mc_pausebuttoncopy11_180", 2}})
    expectFramesAtLeast(k.symbol, k.frames);
  // The smiley is reached as an instance inside the screen, so its frames are read from the child,
  // not looked up by symbol.
  EXPECT_GE(build("YouLose_Velmora")->childAs<Clip>("mySmiley").frames(), 4);
}

TEST_F(FrameArtTest, TheScoreBoxKeepsOneScoreBoxOffTheStageUntilItComesIn) {
  auto box = build("Levelup_186");
  // The pointer is kept for the whole test, because the point is that the timeline moves this one
  // object and does not replace it.
  auto* first = box->findAs<engine::Container>("scoreBox");
  ASSERT_NE(first, nullptr);
  for (const char* n : {"levelScore", "bonusScore", "mySmiley", "btnNext"})
    EXPECT_NE(first->find(n), nullptr) << n;
  EXPECT_NE(first->findAs<engine::Text>("levelScore"), nullptr);
  // Stage bounds are asked for next, so the clip has to be on the stage by now.
  stage->add(box);
  auto b = first->stageBounds();
  ASSERT_TRUE(b.has_value());
  // Touching edges count as overlapping, so the resting box has to lie fully clear of the 800 by
  // 480 area.
  EXPECT_FALSE(b->overlaps({0, 0, 800, 480})) << "at rest the box lies off the stage";
  for (int f = 2; f <= 15; ++f) {
    box->stopAt(f);
    EXPECT_EQ(box->find("scoreBox"), first) << "the same instance through frame " << f;
  }
  // The loop left the clip on frame 15, and the bounds are read afresh there, since the earlier
  // ones describe frame 1.
  EXPECT_TRUE(first->stageBounds()->overlaps({0, 0, 800, 480}));
}

}  // namespace
}  // namespace arttest
