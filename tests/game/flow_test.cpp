/*
 * Plays the game from the host's intro through its screens and checks, between driver commands,
 * which screen is up, which channels play and how loud, and what the class-wide fields of Velmora
 * hold. The tests boot through the fixture first, then press buttons by path, or set those fields
 * and call the game object directly to reach states that would take long to play. The fields
 * outlive a game object, so the tests rely on the fixture resetting them in start() and
 * TearDown(). A finished sound leaves the channel list, so the ticks between a press and a channel
 * check matter.
 */
#include "engine/stage.h"
#include "game/level_container.h"
#include "game_fixture.h"

namespace gametest {
namespace {

using velmora::Velmora;

TEST_F(GameFrameTest, WelcomeToInstructionsAndBackKeepsTheMusic) {
  boot();
  tick(30);
  EXPECT_EQ(channelsOf("SobSound_Velmora"), 1);
  // The range leaves out frame 1. The clip starts at 2, and 30 ticks are more than the 15 frames
  // from 2 to 16, so a clip that wrapped to 1 would not fit the rule.
  int frame = std::stoi(ok("get screen.animBaby.frame"));
  EXPECT_GE(frame, 2);
  EXPECT_LE(frame, 16);
  ok("press BtnInstruction");
  EXPECT_EQ(channelsOf("SobSound_Velmora"), 0);
  EXPECT_EQ(screenClass(), "Instruction_Velmora");
  EXPECT_EQ(game().welcome, nullptr);
  EXPECT_EQ(ok("get game.GameState"), "play");
  EXPECT_DOUBLE_EQ(volumeOf("ClickSound_Velmora"), 1.2);
  // Stays -1 when no such channel plays, so the check below also fails on stopped music. At about
  // 40 ms a tick, the 30 ticks above make some 1200 ms; a restarted track would be near 0.
  double musicAt = -1;
  for (auto& c : hp->playingChannels())
    if (c.asset == "WelcomeSound_Velmora") musicAt = c.positionMs;
  EXPECT_GT(musicAt, 1000) << "the welcome music runs on";
  // Hidden by hand first, so that a shown pointer one tick later can come only from the screen's
  // own tick work.
  hp->stage().hidePointer();
  tick();
  EXPECT_TRUE(hp->stage().pointerShown()) << "the instructions show the pointer every tick";

  ok("key back");
  EXPECT_EQ(screenClass(), "Welcome_Velmora");
  EXPECT_EQ(game().instruction, nullptr);
  EXPECT_EQ(ok("get game.GameState"), "menu");
  EXPECT_EQ(channelsOf("ClickSound_Velmora"), 0) << "the stop-all cut the click";
  EXPECT_EQ(channelsOf("WelcomeSound_Velmora"), 1);
  // The welcome screen is built anew: its sob had stopped when the instructions opened and now
  // starts again at 3.0, and the baby is back at frame 2.
  EXPECT_DOUBLE_EQ(volumeOf("SobSound_Velmora"), 3.0);
  EXPECT_EQ(ok("get screen.animBaby.frame"), "2");

  // The way back by button differs from the key in its sounds: here the click starts after the
  // stop-all and so survives it. The count of 1 also shows that the click of BtnInstruction was
  // cut.
  ok("press BtnInstruction");
  ok("press BtnBack");
  EXPECT_EQ(screenClass(), "Welcome_Velmora");
  EXPECT_EQ(channelsOf("ClickSound_Velmora"), 1) << "the click comes after the swap";
}

TEST_F(GameFrameTest, CreditsOpenTheirLinksSilently) {
  boot();
  ok("press BtnCredit");
  EXPECT_EQ(screenClass(), "CreditScreen_Velmora");
  // Ends the press away from any link, so that the presses below start from a released pointer.
  ok("release 1,1");
  tick(20);  // the click has ended
  ok("press btnZQWUrl");
  ok("press btnKVPUrl");
  // This press is accepted but opens nothing: the list below holds just the two addresses before
  // it.
  ok("press ourURL");
  EXPECT_EQ(hp->urls(),
            (std::vector<std::string>{"https://zqw.example.org/", "https://kvp.example.org/"}));
  EXPECT_EQ(channelsOf("ClickSound_Velmora"), 0);
  ok("press BtnBack");
  EXPECT_EQ(screenClass(), "Welcome_Velmora");
  EXPECT_EQ(channelsOf("ClickSound_Velmora"), 1);
  ok("press BtnAddGame");  // the "GP" portal has no add-games link
  EXPECT_EQ(hp->urls().size(), 2u);
}

TEST_F(GameFrameTest, DeactivationMutesAndActivationRestoresByTheToggles) {
  boot();
  // On the menu, losing activation only mutes. In a level the same command also brings up the
  // pause screen, as the pause test below shows.
  ok("deactivate");
  EXPECT_DOUBLE_EQ(volumeOf("WelcomeSound_Velmora"), 0);
  EXPECT_DOUBLE_EQ(volumeOf("SobSound_Velmora"), 0);
  EXPECT_EQ(ok("overlays"), "none");
  EXPECT_EQ(ok("get game.Paused"), "false");
  ok("activate");
  // Activation sets volumes of its own instead of the earlier ones: the music began at 0.36 and
  // returns at 0.24, the sob began at 3.0 and returns at 5.0. Switching the music on by its toggle
  // gives yet another value, 0.42.
  EXPECT_DOUBLE_EQ(volumeOf("WelcomeSound_Velmora"), 0.24);
  EXPECT_DOUBLE_EQ(volumeOf("SobSound_Velmora"), 5.0);
  ok("click soundBn.s1");
  ok("deactivate");
  ok("activate");
  EXPECT_DOUBLE_EQ(volumeOf("WelcomeSound_Velmora"), 0) << "a side switched off stays at 0";
  EXPECT_DOUBLE_EQ(volumeOf("SobSound_Velmora"), 5.0);
  ok("click soundBn.s2");
  EXPECT_DOUBLE_EQ(volumeOf("WelcomeSound_Velmora"), 0.42);
}

TEST_F(GameFrameTest, PlayGoesToTheCardOnceAndTheCardStartsTheLevel) {
  boot();
  ok("activate");
  // Taken as a point before the first press, because that press replaces the welcome screen and
  // the button could not be looked up again for the second one.
  engine::Point play = game().welcome->child("BtnPlay").stageBounds()->centre();
  std::string at = std::to_string(play.x) + "," + std::to_string(play.y);
  ok("press " + at);
  ok("press " + at);  // a quick second press finds the card, not the welcome screen
  EXPECT_EQ(screenClass(), "Tutorial_Velmora");
  EXPECT_EQ(ok("get screen.frame"), "1");
  EXPECT_EQ(ok("get screen.playing"), "false");
  EXPECT_EQ(channelsOf("SobSound_Velmora"), 0);
  EXPECT_EQ(channelsOf("WelcomeSound_Velmora"), 0);
  EXPECT_DOUBLE_EQ(volumeOf("IngameSound1_Velmora"), 0.24);
  EXPECT_EQ(ok("get game.currentMusicIndex"), "1");
  EXPECT_DOUBLE_EQ(volumeOf("ClickSound_Velmora"), 2.0);

  ok("key back");
  EXPECT_EQ(screenClass(), "Welcome_Velmora");
  EXPECT_EQ(channelsOf("WelcomeSound_Velmora"), 1);

  ok("press BtnPlay");
  // The logo answers a click, that is a press and a release on it, and leaves the card up so that
  // btnStart can still be pressed.
  ok("click circleLogo.btnLogo");
  EXPECT_EQ(hp->urls(), std::vector<std::string>{"https://zqw.example.org/"});
  ok("press btnStart");
  EXPECT_EQ(screenClass(), "Container_Velmora");
  EXPECT_EQ(game().tutorial, nullptr);
  EXPECT_EQ(ok("get game.GameState"), "play");
  EXPECT_EQ(channelsOf("IngameSound1_Velmora"), 1) << "the level music runs on";
  EXPECT_EQ(channelsOf("ClickSound_Velmora"), 1);
  EXPECT_EQ(ok("get game.levelup"), "false");
  EXPECT_NE(game().container->step, nullptr);
}

TEST_F(GameFrameTest, PauseShowsASnapshotAndResumeRestoresEighty) {
  boot();
  toLevel();
  game().pauseGame();
  EXPECT_EQ(ok("overlays"), "PauseScreen_Velmora");
  EXPECT_EQ(ok("get game.GameState"), "pause");
  EXPECT_EQ(ok("get game.Paused"), "true");
  ASSERT_NE(game().pausedBmp, nullptr);
  // The snapshot is 640 high although the viewport for this screen is 480. It must be child 0, or
  // it would cover the pause screen's own buttons.
  EXPECT_EQ(game().pausedBmp->bitmap()->width(), 800);
  EXPECT_EQ(game().pausedBmp->bitmap()->height(), 640);
  EXPECT_EQ(game().pauseScreen->childAt(0), game().pausedBmp.get());
  EXPECT_DOUBLE_EQ(volumeOf("IngameSound1_Velmora"), 0);

  ok("move 300,200");
  tick();
  // The hand follows the pointer on the tick after a move. It is the last child and so drawn over
  // everything, which is why it must not take presses: it would catch those meant for the button
  // under it.
  auto* hand = game().pauseScreen->find("bighand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->x(), 300);
  EXPECT_EQ(hand->y(), 200);
  EXPECT_EQ(game().pauseScreen->childAt(game().pauseScreen->count() - 1), hand);
  EXPECT_FALSE(hand->takesPresses());
  ok("click pauseScreen.circleLogo.btnLogo");
  EXPECT_EQ(hp->urls().size(), 1u);
  EXPECT_EQ(ok("get game.Paused"), "true");

  ok("press pauseScreen.btnPlay");
  EXPECT_EQ(ok("overlays"), "none");
  EXPECT_EQ(game().pausedBmp, nullptr);
  EXPECT_EQ(ok("get game.GameState"), "play");
  // Resuming sets the level music to 0.48, not back to the 0.24 it started with on the card.
  EXPECT_DOUBLE_EQ(volumeOf("IngameSound1_Velmora"), 0.48);
  EXPECT_DOUBLE_EQ(volumeOf("ClickSound_Velmora"), 1.6) << "the resume click is raised too";

  // Deactivation in a level pauses (twice, changing nothing the second time); activation keeps 0.
  ok("deactivate");
  EXPECT_EQ(ok("overlays"), "PauseScreen_Velmora");
  ok("activate");
  EXPECT_DOUBLE_EQ(volumeOf("IngameSound1_Velmora"), 0);
  ok("key back");  // resumes
  EXPECT_EQ(ok("overlays"), "none");
  EXPECT_DOUBLE_EQ(volumeOf("IngameSound1_Velmora"), 0.48);

  // With the score box up a pause request only mutes.
  Velmora::isLevelUp = true;
  game().pauseGame();
  EXPECT_EQ(ok("overlays"), "none");
  EXPECT_EQ(ok("get game.Paused"), "false");
  EXPECT_DOUBLE_EQ(volumeOf("IngameSound1_Velmora"), 0);
  // Without a pause screen there is no resume button, so activation has to bring the music back,
  // at 0.24 instead of the 0.48 of a resume.
  ok("activate");
  EXPECT_DOUBLE_EQ(volumeOf("IngameSound1_Velmora"), 0.24);
}

TEST_F(GameFrameTest, BackKeyInALevelTearsItDownAndStopsEverything) {
  boot();
  toLevel();
  Velmora::levelup1 = true;
  game().startGame();  // as the first half's hand-over does
  EXPECT_EQ(ok("get game.currentMusicIndex"), "7");
  EXPECT_EQ(channelsOf("IngameSound11_Velmora"), 1);
  auto* container = game().container.get();
  // Copied out before the key, since game().container is null afterwards. Through the copy the
  // test sees that the level was taken from its parent, emptied and stopped, not merely let go.
  auto level = container->step;
  ok("key back");
  EXPECT_EQ(screenClass(), "Welcome_Velmora");
  EXPECT_EQ(game().container, nullptr);
  EXPECT_EQ(level->parent(), nullptr);
  EXPECT_EQ(level->count(), 0);
  EXPECT_FALSE(level->playing());
  EXPECT_EQ(ok("get game.levelup1"), "false");
  EXPECT_EQ(ok("get game.currentLevel"), "1");
  EXPECT_EQ(channelsOf("IngameSound11_Velmora"), 0);
  EXPECT_EQ(channelsOf("WelcomeSound_Velmora"), 1);
  EXPECT_EQ(channelsOf("SobSound_Velmora"), 1);
  EXPECT_GE(hp->collectMemoryCalls(), 2);
}

TEST_F(GameFrameTest, TheLoseScreenShowsTheTotalAndReactsToClicks) {
  boot();
  toLevel();
  // The other levels' totals are still 0 after the reset, so the final score shown is 300.
  Velmora::totalScore1 = 300;
  game().createYouLose();
  EXPECT_EQ(screenClass(), "YouLose_Velmora");
  EXPECT_EQ(game().container, nullptr);
  EXPECT_EQ(ok("get screen.finalScore.text"), "300");
  EXPECT_EQ(ok("get screen.mySmiley.frame"), "4");
  EXPECT_EQ(ok("get game.currentLevel"), "1");
  EXPECT_DOUBLE_EQ(volumeOf("LoseSound_Velmora"), 0.48);
  // A press released elsewhere is no click and must not leave this screen; nor does a click on
  // btnGame1.
  ok("press BtnPlayAgain");
  ok("release 1,1");
  ok("click btnGame1");
  EXPECT_EQ(screenClass(), "YouLose_Velmora");
  ok("click BtnPlayAgain");
  EXPECT_EQ(screenClass(), "Welcome_Velmora");
  EXPECT_EQ(ok("get game.finalScore"), "0");
  EXPECT_EQ(ok("get game.totalScore1"), "0");
  EXPECT_EQ(channelsOf("ClickSound_Velmora"), 1);
}

TEST_F(GameFrameTest, TheWinScreenRatesTheAverageStars) {
  struct Case {
    int starCount, smiley;
  };
  // Over four levels 8 stars average 2 and give frame 1; 7 and 5 average 1.75 and 1.25 and give
  // frame 2; 4 average exactly 1 and already give frame 3. The cases sit on both sides of each
  // limit.
  for (auto k : {Case{8, 1}, Case{12, 1}, Case{5, 2}, Case{7, 2}, Case{4, 3}, Case{0, 3}}) {
    start();
    boot();
    toLevel();  // the win screen follows level 4's score box
    Velmora::totalScore1 = 1000;
    Velmora::totalScore2 = 900;
    Velmora::totalScore3 = 1500;
    // The four totals add up to 4600.5, and the screen shows 4600 without the fraction.
    Velmora::totalScore4 = 1200.5;
    Velmora::starCount = k.starCount;
    // One past the last level: with this value startGame() builds the win screen instead of a
    // level, and the level goes back to 1.
    Velmora::currentLevel = 5;
    game().startGame();  // as level 4's Next does
    EXPECT_EQ(screenClass(), "YouWin_Velmora");
    EXPECT_EQ(ok("get screen.finalScore.text"), "4600");
    EXPECT_EQ(ok("get screen.mySmiley.frame"), std::to_string(k.smiley)) << k.starCount;
    EXPECT_EQ(ok("get game.currentLevel"), "1");
  }
  // start() made a new platform for each case, so this counts the channels of the last case alone.
  EXPECT_EQ(channelsOf("WinSound_Velmora"), 1);
  // Here the press alone goes back, while the lose screen waits for the full click.
  ok("press BtnPlayAgain");
  EXPECT_EQ(screenClass(), "Welcome_Velmora");
  EXPECT_EQ(ok("get game.totalScore4"), "0");
  EXPECT_EQ(channelsOf("ClickSound_Velmora"), 1);
}

TEST_F(GameFrameTest, BackOnTheCardOfLevelThreeResetsTheGame) {
  boot();
  // Must be set before createTutorial(), which picks the card's frame and the music by it: level 3
  // gives frame 3 and IngameSound3_Velmora.
  Velmora::currentLevel = 3;
  Velmora::totalScore1 = 500;
  game().createTutorial();
  EXPECT_EQ(ok("get screen.frame"), "3");
  EXPECT_EQ(channelsOf("IngameSound3_Velmora"), 1);
  ok("key back");
  EXPECT_EQ(screenClass(), "Welcome_Velmora");
  EXPECT_EQ(ok("get game.currentLevel"), "1");
  EXPECT_EQ(ok("get game.totalScore1"), "0");
}

TEST_F(GameFrameTest, TheBackKeyWithTheScoreBoxUpLeavesTheLevel) {
  boot();
  toLevel();
  // The flag is class-wide. Left set after the key, it would make pause requests in the next game
  // mute without pausing.
  Velmora::isLevelUp = true;
  ok("key back");
  EXPECT_EQ(screenClass(), "Welcome_Velmora");
  EXPECT_EQ(ok("get game.isLevelUp"), "false");
}

TEST_F(GameFrameTest, ADroppedScreenNoLongerShowsThePointer) {
  boot();
  ok("press BtnInstruction");
  ok("key back");
  toLevel();
  // The instructions screen shows the pointer on its ticks. If its listener outlived the screen,
  // the pointer would be back within these three ticks.
  hp->stage().hidePointer();
  tick(3);
  EXPECT_FALSE(hp->stage().pointerShown());
}

}  // namespace
}  // namespace gametest
