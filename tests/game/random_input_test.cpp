/*
 * Drives the game with long runs of random presses, clicks, moves, ticks, back keys and activation
 * changes, and checks the order of its screens after each event. The seeds are fixed, so a failing
 * step number can be reached again. A run ends early when the game asks to exit, which a press on
 * the exit popup's btnYes can cause.
 */
#include <random>

#include "engine/stage.h"
#include "game_fixture.h"

namespace gametest {
namespace {

using velmora::Velmora;

// Names worth pressing on some screen; a press on a name not shown lands at a random point.
const char* kNames[] = {
    "BtnPlay",   "BtnInstruction", "BtnCredit", "BtnBack",   "btnStart", "BtnPlayAgain", "btnYes",
    "btnNo",     "btnPlay",        "btnLogo",   "s1",        "s2",       "s3",           "s4",
    "btnZQWUrl", "btnKVPUrl",      "btnGame1",  "BtnAddGame"};

// After every event: one main screen at the bottom, at most one exit popup, Paused only with the
// pause overlay on top.
void checkInvariants(Velmora& game, int step) {
  // A failed ASSERT leaves this function but not the test, so the caller asks HasFailure()
  // afterwards.
  ASSERT_GE(game.count(), 1) << "step " << step;
  int mains = 0, popups = 0;
  for (auto& c : game.children()) {
    std::string cls = c->className();
    if (cls == "ExitScreen_Velmora")
      ++popups;
    else if (cls != "PauseScreen_Velmora")
      ++mains;
  }
  EXPECT_EQ(mains, 1) << "step " << step;
  EXPECT_LE(popups, 1) << "step " << step;
  std::string bottom = game.childAt(0)->className();
  EXPECT_NE(bottom, "ExitScreen_Velmora") << "step " << step;
  EXPECT_NE(bottom, "PauseScreen_Velmora") << "step " << step;
  if (Velmora::Paused) {
    // The last child is the frontmost, so nothing may lie over the pause screen while the game is
    // paused.
    EXPECT_EQ(game.childAt(game.count() - 1), game.pauseScreen.get()) << "step " << step;
  }
}

TEST_F(GameFrameTest, ThousandsOfRandomEventsKeepTheScreensConsistent) {
  for (unsigned seed : {1u, 2u, 3u}) {
    start();
    boot();
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % n); };
    for (int step = 0; step < 1500 && !hp->exitRequested(); ++step) {
      std::string line;
      switch (pick(10)) {
        case 0:
        case 1:
        case 2: {
          std::string name = kNames[pick(std::size(kNames))];
          line = "press " + name;
          // The named press is sent right here. If it fails, a press at a random point takes its
          // place; if it worked, the line is cleared so that the shared code below does not send
          // it twice.
          if (cmd(line).rfind("error", 0) == 0)
            line = "press " + std::to_string(pick(800)) + "," + std::to_string(pick(480));
          else
            line.clear();
          break;
        }
        case 3:
          line = "click " + std::to_string(pick(800)) + "," + std::to_string(pick(480));
          break;
        case 4:
          line = "move " + std::to_string(pick(800)) + "," + std::to_string(pick(480));
          break;
        case 5:
          // One in four of these picks is the back key, the others a single tick.
          line = pick(4) == 0 ? "key back" : "tick";
          break;
        case 6:
          line = pick(2) ? "deactivate" : "activate";
          break;
        default:
          line = "tick " + std::to_string(1 + pick(20));
          break;
      }
      if (!line.empty()) {
        std::string a = cmd(line);
        ASSERT_EQ(a.rfind("ok", 0), 0u) << line << " -> " << a;
      }
      // After an exit request the screens are no longer checked.
      if (hp->exitRequested()) break;
      checkInvariants(game(), step);
      // Stops at the first bad step; later steps would build on a broken state and bury the cause.
      if (::testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace gametest
