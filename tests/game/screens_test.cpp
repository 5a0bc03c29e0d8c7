/*
 * Drives the running game through text commands and ticks, and checks what the player would see
 * and hear: the exit popup, a failed screen change, and the sound toggles across screens. Each
 * test boots to the welcome screen first. Commands reach objects by path, and some checks also
 * read the game object directly, so both views have to agree.
 */
#include "game/overlays.h"
#include "game_fixture.h"

namespace gametest {
namespace {

using velmora::Velmora;

TEST_F(GameFrameTest, TheExitPopupSlidesInAndArmsItsButtonsWithThePanel) {
  boot();
  ok("key back");
  EXPECT_EQ(ok("overlays"), "ExitScreen_Velmora");
  // A raw pointer, good only while this popup is open. After btnNo closes it, the test reads
  // game().exitScreen afresh.
  auto* popup = game().exitScreen.get();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(ok("get exitScreen.blackPatch.alpha"), "0");
  EXPECT_EQ(ok("get exitScreen.exitpopup.y"), "-240");
  EXPECT_FALSE(popup->canClick);
  tick(5);  // the backdrop's 0.2 s are over
  EXPECT_EQ(ok("get exitScreen.blackPatch.x"), "400");
  EXPECT_EQ(ok("get exitScreen.blackPatch.y"), "240");
  EXPECT_EQ(ok("get exitScreen.blackPatch.alpha"), "0.9");
  // The panel is still sliding, so canClick is false and the press must neither close the popup
  // nor play the click sound.
  ok("press exitScreen.exitpopup.btnNo");
  EXPECT_EQ(game().exitScreen.get(), popup) << "too early: nothing";
  EXPECT_EQ(channelsOf("ClickSound_Velmora"), 0);
  ok("key back");
  EXPECT_EQ(ok("overlays"), "ExitScreen_Velmora") << "never a second popup";
  ok("press 400,300");  // the backdrop keeps presses from the welcome screen
  EXPECT_EQ(screenClass(), "Welcome_Velmora");
  double peak = 0;
  // Ten more ticks, fifteen in all. The peak is sampled once per tick, so it may miss the true top
  // of the swing; hence the tolerance of 6 around 315, some 50 past the rest at 265.
  for (int i = 5; i < 15; ++i) {
    tick();
    peak = std::max(peak, game().exitScreen->child("exitpopup").y());
  }
  EXPECT_NEAR(peak, 315, 6) << "the back ease-out swings past its rest";
  EXPECT_EQ(ok("get exitScreen.exitpopup.y"), "265");
  EXPECT_TRUE(popup->canClick);
  ok("press exitScreen.exitpopup.btnNo");
  EXPECT_EQ(game().exitScreen, nullptr);
  EXPECT_EQ(ok("overlays"), "none");
  EXPECT_EQ(channelsOf("ClickSound_Velmora"), 1);
  ok("key back");
  tick(15);
  ASSERT_NE(game().exitScreen, nullptr);
  EXPECT_TRUE(game().exitScreen->canClick);
  ok("press exitScreen.exitpopup.btnYes");
  EXPECT_TRUE(hp->exitRequested());
}

// The tutorial card has no frame for level 9: the change fails, and the welcome screen stays,
// still answering its buttons.
TEST_F(GameFrameTest, AScreenChangeThatFailsLeavesTheWelcomeScreenWorking) {
  boot();
  Velmora::currentLevel = 9;
  // rfind with position 0 can match only at the start, which makes this a prefix test: the rest of
  // the message is left open.
  EXPECT_EQ(cmd("press BtnPlay").rfind("error: the game failed: ", 0), 0u);
  EXPECT_EQ(screenClass(), "Welcome_Velmora");
  EXPECT_EQ(ok("get game.GameState"), "menu");
  // The same button is pressed again with a valid level, to show that the failed change left it
  // connected.
  Velmora::currentLevel = 1;
  ok("press BtnPlay");
  EXPECT_EQ(screenClass(), "Tutorial_Velmora");
}

TEST_F(GameFrameTest, TogglesSwitchTheirSideOnClicksOnly) {
  boot();
  ok("click soundBn.s1");
  // Frame 1 of a toggle means on and frame 2 off. s1 and s3 switch their side off, s2 and s4
  // switch it on again.
  EXPECT_EQ(ok("get soundBn.frame"), "2");
  EXPECT_EQ(ok("get game.musicOff"), "true");
  EXPECT_DOUBLE_EQ(volumeOf("WelcomeSound_Velmora"), 0);
  EXPECT_EQ(ok("get game.currentSoundIndex"), "2") << "toggles play no click";
  ok("click soundBn.s2");
  EXPECT_EQ(ok("get soundBn.frame"), "1");
  EXPECT_DOUBLE_EQ(volumeOf("WelcomeSound_Velmora"), 0.42);
  ok("click soundBnEffects.s3");
  EXPECT_DOUBLE_EQ(volumeOf("SobSound_Velmora"), 0);
  ok("click soundBnEffects.s4");
  EXPECT_DOUBLE_EQ(volumeOf("SobSound_Velmora"), 3.5);
  EXPECT_EQ(channelsOf("SobSound_Velmora"), 1) << "never restarted";
  // Pressed on the toggle but released at 1,1, away from it. The side must change on a complete
  // click, not on the press.
  ok("press soundBn.s1");
  ok("release 1,1");
  EXPECT_EQ(ok("get soundBn.frame"), "1") << "released off it: no click";
  // A screen built while a side is off shows it off.
  ok("click soundBnEffects.s3");
  ok("press BtnInstruction");
  EXPECT_EQ(ok("get screen.soundBnEffects.frame"), "2");
  EXPECT_EQ(ok("get screen.soundBn.frame"), "1");
}

TEST_F(GameFrameTest, ScreensShowTheMuteStateAcrossPauseAndResume) {
  boot();
  ok("click soundBn.s1");
  // The music was muted on the welcome screen, so the level has to pick up that state for a sound
  // that starts only now, and resuming must not bring the volume back.
  toLevel();
  EXPECT_DOUBLE_EQ(volumeOf("IngameSound1_Velmora"), 0) << "the level music starts silent";
  game().pauseGame();
  ok("press pauseScreen.btnPlay");
  EXPECT_DOUBLE_EQ(volumeOf("IngameSound1_Velmora"), 0);
  EXPECT_EQ(ok("get level.soundBn.frame"), "2");
}

}  // namespace
}  // namespace gametest
