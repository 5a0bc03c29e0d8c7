// The driver's commands on a scene made in code: each answer, the errors, until, tree, pointer
// commands, and the input loop of runHeadless.

#include <sstream>

#include "engine/random.h"
#include "engine/services.h"
#include "platform/app.h"
#include "scene.h"

namespace headlesstest {
namespace {

using engine::EventKind;
using engine::roots;

// Both strings are whole lines as the driver sees and sends them, so an answer includes its
// leading "ok" or "error:".
struct Exchange {
  const char* command;
  const char* answer;
};

// Runs the exchanges in order; each answer must match exactly.
void expectAnswers(SceneTest& t, std::initializer_list<Exchange> exchanges) {
  // EXPECT, not ASSERT: after a wrong answer the remaining exchanges still run. They share one
  // scene, so an early failure in a command that changes state can make later ones fail too.
  for (auto& e : exchanges) EXPECT_EQ(t.ask(e.command), e.answer) << "command: " << e.command;
}

// The panel rests at frame 1, where it has two children, button and caption; flash joins them at
// frame 3. The host answers although it is not on the stage, so a first segment can also name a
// root.
TEST_F(SceneTest, ReadsPropertiesOfNodesByPath) {
  expectAnswers(*this, {
                           {"get panel.frame", "ok 1"},
                           {"get panel.label", "ok rest"},
                           {"get panel.frames", "ok 4"},
                           {"get panel.playing", "ok false"},
                           {"get panel.visible", "ok true"},
                           {"get panel.onstage", "ok true"},
                           {"get panel.class", "ok Panel"},
                           {"get panel.name", "ok panel"},
                           {"get panel.children", "ok 2"},
                           {"get panel.button.x", "ok 100"},
                           {"get panel.button.y", "ok 100"},
                           {"get panel.button.class", "ok Button"},
                           {"get panel.button.bg.class", "ok bg"},
                           {"get panel.button.bg.children", "ok 0"},
                           {"get panel.button.presses", "ok true"},
                           {"get panel.caption.text", "ok hello"},
                           {"get stage.children", "ok 2"},
                           {"get stage.cover.visible", "ok false"},
                           {"get host.onstage", "ok false"},
                           {"get screen.class", "ok Menu"},
                       });
  // The values exercise number formatting: 0.25 and 12.5 come back without trailing zeros, -1
  // without a decimal point, and 1/3 is cut to six digits, 0.333333.
  panel->setAlpha(0.25);
  panel->setScaleX(-1);
  panel->setScaleY(1.0 / 3);
  panel->setX(12.5);
  expectAnswers(*this, {
                           {"get panel.alpha", "ok 0.25"},
                           {"get panel.scaleX", "ok -1"},
                           {"get panel.scaleY", "ok 0.333333"},
                           {"get panel.x", "ok 12.5"},
                       });
  // Stopping by label moves the clip to the frame that carries it, here 3, and the children of
  // that frame exist at once, without a tick.
  panel->stopAt("open");
  expectAnswers(*this, {
                           {"get panel.frame", "ok 3"},
                           {"get panel.label", "ok open"},
                           {"get panel.flash.visible", "ok true"},
                       });
}

TEST_F(SceneTest, FirstSegmentFindsTheFrontmostShownNodeOfThatName) {
  // The hidden cover's button is passed over; once shown, it lies in front of the panel's.
  EXPECT_EQ(ask("get button.x"), "ok 100");
  // Both buttons can now be found: the panel's at x 100 and the cover's at x 200. The cover is the
  // later child of the stage, so its button wins and the same path gives another node.
  cover->setShown(true);
  EXPECT_EQ(ask("get button.x"), "ok 200");
  // A hidden node is not found, but it can still be reached through its parent.
  panel->child("caption").setShown(false);
  // Hiding the caption itself takes it out of the search by first segment. The full path still
  // works because segments after the first go from parent to child without looking at visibility.
  EXPECT_EQ(ask("get caption.text"), "error: no shown node named 'caption' on the stage");
  EXPECT_EQ(ask("get panel.caption.text"), "ok hello");
}

TEST_F(SceneTest, ReadsAndSetsGameFields) {
  // The order matters: each set is read back by the get after it, and the refused value 'three'
  // comes after currentLevel has become 3. Names that are not fields fall back to node properties,
  // which is why game.class answers.
  expectAnswers(
      *this,
      {
          {"get game.currentLevel", "ok 2"},
          {"get game.busy", "ok false"},
          {"get game.levelTime", "ok 12.5"},
          {"get game.class", "ok Game"},  // not a field: the node's property
          {"set game.currentLevel 3", "ok"},
          {"get game.currentLevel", "ok 3"},
          {"set game.busy true", "ok"},
          {"get game.busy", "ok true"},
          {"set game.currentLevel three", "error: game.currentLevel does not take 'three'"},
          {"set game.lives 3", "error: game (Game) has no field 'lives'"},
          {"set level.levelTime 3", "error: only game fields can be set (set game.FIELD VALUE)"},
          {"set game.busy", "error: usage: set game.FIELD VALUE"},
          {"get game.lives", "error: game (Game) has no field 'lives'"},
          {"get level.levelTime", "error: no level is running"},
      });
  // Still 3, so the refused 'three' wrote nothing after the accepted set.
  EXPECT_EQ(game->currentLevel, 3);
  EXPECT_TRUE(game->busy);
  // A running level answers through the same table of names.
  roots().level = [this] { return game.get(); };
  // The level root now returns the same FakeGame, so levelTime is the 12.5 read above. Before the
  // root was set, the same command answered that no level is running.
  EXPECT_EQ(ask("get level.levelTime"), "ok 12.5");
}

TEST_F(SceneTest, ScreenAndOverlaysComeFromTheGameObject) {
  EXPECT_EQ(ask("screen"), "ok Menu");
  EXPECT_EQ(ask("overlays"), "ok Pause");
  // The child at index 1 is the Pause overlay; once it is gone, overlays answers the word none
  // instead of an empty list.
  game->removeAt(1);
  EXPECT_EQ(ask("overlays"), "ok none");
  // Without a game object, screen and overlays still answer ok, with intro and none, while a path
  // that starts at screen is an error because there is no node to read.
  roots().game = [] { return nullptr; };
  EXPECT_EQ(ask("screen"), "ok intro");
  EXPECT_EQ(ask("overlays"), "ok none");
  EXPECT_EQ(ask("get screen.class"), "error: there is no game object yet");
}

// A path is split from its property at the last dot. "panel." leaves an empty property, so
// PATH.PROP is expected; "panel..frame" leaves the path "panel.", whose last segment is empty, so
// the path is bad. A missing child of a clip is reported with the clip's frame, since its children
// differ from frame to frame.
TEST_F(SceneTest, BadCommandsAndPathsAnswerErrors) {
  expectAnswers(
      *this, {
                 {"fly", "error: unknown command 'fly'"},
                 {"", "error: empty command"},
                 {"get panel", "error: expected PATH.PROP, not 'panel'"},
                 {"get panel.", "error: expected PATH.PROP, not 'panel.'"},
                 {"get panel..frame", "error: bad path 'panel.'"},
                 {"get nowhere.frame", "error: no shown node named 'nowhere' on the stage"},
                 {"get panel.lid.frame", "error: 'panel' (Panel at frame 1) has no child 'lid'"},
                 {"get panel.button.bg.lid.x", "error: 'panel.button.bg' (bg) has no child 'lid'"},
                 {"get panel.size",
                  "error: unknown property 'size' (one of frame, label, frames, playing, "
                  "visible, onstage, x, y, alpha, scaleX, scaleY, text, name, class, "
                  "presses, children)"},
                 {"get panel.caption.frame", "error: 'panel.caption' is a Text, not a clip"},
                 {"get panel.button.text", "error: 'panel.button' is a Button, not a text field"},
                 {"tick x",
                  "error: tick needs a whole number of ticks from 0 to 2160000 "
                  "(a day), not 'x'"},
                 {"tick 1 2", "error: usage: tick [N]"},
                 {"key home", "error: unknown key 'home' (the driver knows: back)"},
                 {"press", "error: usage: press PATH|X,Y"},
                 {"press host", "error: 'host' is not on the stage"},
                 {"click nowhere", "error: no shown node named 'nowhere' on the stage"},
                 {"quit now", "error: usage: quit"},
             });
  // The list held "tick x" and "tick 1 2"; both must be refused before the first tick runs.
  EXPECT_EQ(platform->stage().ticks(), 0u) << "a bad tick must not tick";
  // "quit now" has an argument too many, so it must not count as a quit.
  EXPECT_FALSE(driver->quitRequested());
}

// Outside input at its edges: refused whole, with nothing half done.
TEST_F(SceneTest, OutOfRangeInputIsRefusedAndChangesNothing) {
  // The limit follows from 25 ticks a second: 25 * 86400 = 2160000. Tests below that wait for time
  // to pass rely on the same rate, 40 ms a tick.
  const std::string tickRange = "a whole number of ticks from 0 to 2160000 (a day)";
  const std::string untilRange = "a whole number of ticks at most, from 0 to 2160000 (a day)";
  // These are std::string because one command holds a NUL byte: built with an explicit length it
  // reaches the driver whole, whereas a const char* would end at the NUL.
  struct Case {
    std::string command, answer;
  };
  // The values sit just past an edge or far beyond it: 2160001 is one over the tick limit, and 3e9
  // is whole but larger than an int holds. For game.lives the error names the missing field, not
  // the value, so the field is looked up first.
  const Case cases[] = {
      {"tick -2", "error: tick needs " + tickRange + ", not '-2'"},
      {"tick 2.5", "error: tick needs " + tickRange + ", not '2.5'"},
      {"tick 2160001", "error: tick needs " + tickRange + ", not '2160001'"},
      {"tick 1e12", "error: tick needs " + tickRange + ", not '1e12'"},
      {"tick nan", "error: tick needs " + tickRange + ", not 'nan'"},
      {"until panel.frame 2 2160001", "error: until needs " + untilRange + ", not '2160001'"},
      {"until panel.frame 2 inf", "error: until needs " + untilRange + ", not 'inf'"},
      {"set game.currentLevel 1e300", "error: game.currentLevel does not take '1e300'"},
      {"set game.currentLevel inf", "error: game.currentLevel does not take 'inf'"},
      {"set game.currentLevel nan", "error: game.currentLevel does not take 'nan'"},
      {"set game.lives 1e300", "error: game (Game) has no field 'lives'"},
      {"set game.currentLevel 3e9", "error: game.currentLevel does not take '3e9'"},
      {"set game.currentLevel -3e9", "error: game.currentLevel does not take '-3e9'"},
      {"set game.currentLevel 1.5", "error: game.currentLevel does not take '1.5'"},
      {"set game.levelTime 1e300", "error: game.levelTime does not take '1e300'"},
      {std::string("shot a\0b.png", 11), "error: shot: a file name cannot hold a NUL byte"},
  };
  for (auto& c : cases) EXPECT_EQ(ask(c.command), c.answer) << c.command;
  EXPECT_EQ(platform->stage().ticks(), 0u);
  EXPECT_EQ(game->currentLevel, 2);
  EXPECT_EQ(game->levelTime, 12.5);
  // The largest int is itself accepted, so the range check refuses 3e9 without cutting off the
  // last valid value.
  EXPECT_EQ(ask("set game.currentLevel 2147483647"), "ok");
  EXPECT_EQ(game->currentLevel, 2147483647);
}

// A fault inside a tick would come again with every tick: the game stops with its message.
TEST_F(SceneTest, AFaultInsideATickStopsTheGame) {
  // Throws on its third call and counts that call, so ticks tells how often the game was really
  // ticked.
  struct Thrower {
    int ticks = 0;
    void onTick(engine::Event&) {
      if (++ticks == 3) throw engine::ArtError("Step 'level' has no child 'btnPause'");
    }
  } thrower;
  panel->listen(EventKind::Tick, &thrower, &Thrower::onTick);
  const std::string stopped = "error: the game stopped: Step 'level' has no child 'btnPause'";
  // Ten ticks are asked for, but the loop ends in the third, and the answer is the fault instead
  // of a count.
  EXPECT_EQ(ask("tick 10"), stopped);
  // The tick that failed is counted: the stage stands at 3, not 2.
  EXPECT_EQ(platform->stage().ticks(), 3u);
  // The fault also requests a quit, which is what lets a loop reading commands come to an end.
  EXPECT_TRUE(driver->quitRequested());
  // From here on even a plain get repeats the message, and the tick command no longer reaches the
  // listeners: thrower.ticks stays at 3.
  EXPECT_EQ(ask("tick"), stopped);
  EXPECT_EQ(ask("get panel.frame"), stopped);
  EXPECT_EQ(thrower.ticks, 3);
  // The listener was registered by the address of a local, which dies at the end of this body
  // while the panel belongs to the fixture and lives on.
  panel->unlisten(EventKind::Tick, &thrower, &Thrower::onTick);
}

// Unlike a fault inside a tick, one raised by a pointer command fails that command alone: the
// message says "failed", not "stopped", and the next tick is answered as usual.
TEST_F(SceneTest, GameFailuresAnswerAnErrorAndTheDriverGoesOn) {
  auto& button = panel->child("button");
  struct Thrower {
    void onPress(engine::Event&) { throw engine::ArtError("Panel 'panel' has no child 'lid'"); }
  } thrower;
  button.listen(EventKind::Press, &thrower, &Thrower::onPress);
  EXPECT_EQ(ask("press panel.button"), "error: the game failed: Panel 'panel' has no child 'lid'");
  EXPECT_EQ(ask("tick"), "ok 1");
}

// The answer is the running total, not the ticks of this command: 1, then 1 + 3 = 4, and "tick 0"
// reads the total without advancing. Four steps from frame 1 go 2, 3, 4, 1.
TEST_F(SceneTest, TickCountsTicksSinceTheStart) {
  panel->play();
  expectAnswers(*this, {{"tick", "ok 1"},
                        {"tick 3", "ok 4"},
                        {"tick 0", "ok 4"},
                        {"get panel.frame", "ok 1"}});  // four frames wrapped round
}

TEST_F(SceneTest, PointerCommandsAimAtTheCentreOfAPathOrAPoint) {
  // Writes down the events that reach the button, with their stage position except for clicks, so
  // order and aim can be checked in one comparison.
  struct Recorder {
    std::vector<std::string> seen;
    void onPress(engine::Event& e) { seen.push_back("press " + point(e)); }
    void onRelease(engine::Event& e) { seen.push_back("release " + point(e)); }
    void onClick(engine::Event&) { seen.push_back("click"); }
    void onMove(engine::Event& e) { seen.push_back("move " + point(e)); }
    static std::string point(engine::Event& e) {
      return engine::formatNumber(e.stagePos.x) + "," + engine::formatNumber(e.stagePos.y);
    }
  } rec;
  auto& button = panel->child("button");
  button.listen(EventKind::Press, &rec, &Recorder::onPress);
  button.listen(EventKind::Release, &rec, &Recorder::onRelease);
  button.listen(EventKind::Click, &rec, &Recorder::onClick);
  button.listen(EventKind::Move, &rec, &Recorder::onMove);

  // Only press names the node it hit; click, release and move answer a bare ok. The button lies at
  // 100,100 and its centre is 150,150. The last two presses land elsewhere, so they must leave no
  // trace in rec.seen.
  expectAnswers(*this, {
                           {"press panel.button", "ok button"},
                           {"release panel.button", "ok"},
                           {"click 110,190", "ok"},
                           {"move 120.5,130", "ok"},
                           {"press 700,20", "ok none"},            // nothing there but the stage
                           {"press panel.caption", "ok caption"},  // a text field takes it itself
                       });
  // A press and a release on the same node make a click, whichever commands sent them.
  EXPECT_EQ(rec.seen,
            (std::vector<std::string>{"press 150,150", "release 150,150", "click", "press 110,190",
                                      "release 110,190", "click", "move 120.5,130"}));
}

// Click must not send a Move of its own: the Move listener is there to catch one, and the expected
// list has none.
TEST_F(SceneTest, PressWithoutMoveAndTheBackKeyAndActivation) {
  std::vector<std::string> seen;
  struct Recorder {
    std::vector<std::string>* seen;
    void onMove(engine::Event&) { seen->push_back("move"); }
    void onKey(engine::Event& e) { seen->push_back("key " + std::to_string(e.key)); }
    void onActivate(engine::Event&) { seen->push_back("activate"); }
    void onDeactivate(engine::Event&) { seen->push_back("deactivate"); }
  } rec{&seen};
  auto& stage = platform->stage();
  stage.listen(EventKind::Move, &rec, &Recorder::onMove);
  stage.listen(EventKind::KeyDown, &rec, &Recorder::onKey);
  stage.listen(EventKind::Activate, &rec, &Recorder::onActivate);
  stage.listen(EventKind::Deactivate, &rec, &Recorder::onDeactivate);
  expectAnswers(
      *this, {{"click 10,10", "ok"}, {"key back", "ok"}, {"deactivate", "ok"}, {"activate", "ok"}});
  EXPECT_EQ(seen, (std::vector<std::string>{"key " + std::to_string(engine::KeyBack), "deactivate",
                                            "activate"}));
  // The click still moved the stage's pointer to its point, although no Move event was sent.
  EXPECT_EQ(stage.pointer(), (engine::Point{10, 10}));
}

// The answer counts the ticks this command used, not the total. The value is tested before the
// first tick, so a condition that already holds gives "ok 0".
TEST_F(SceneTest, UntilTicksUntilTheValueOrGivesUp) {
  panel->play();
  // flash exists from frame 3 on: until waits while it is not there yet.
  EXPECT_EQ(ask("until panel.flash.visible true"), "ok 2");
  EXPECT_EQ(ask("until panel.label open"), "ok 0");
  EXPECT_EQ(ask("until panel.button.x 100.0"), "ok 0");  // numbers compare as numbers
  // From frame 3, five ticks go 4, 1, 2, 3, 4, so the timeout reports frame 4. With the two ticks
  // of the first until, the stage then stands at 7.
  EXPECT_EQ(ask("until panel.frame 9 5"), "error: timeout after 5 ticks: panel.frame is 4");
  EXPECT_EQ(platform->stage().ticks(), 7u);
  // At frame 1 flash is gone, and a stopped panel will not bring it back. A missing child is
  // waited for until the limit, and the timeout then gives the reason the path failed.
  panel->stopAt(1);
  EXPECT_EQ(ask("until panel.flash.x 500 2"),
            "error: timeout after 2 ticks: panel.flash.x is not there ('panel' (Panel at frame 1) "
            "has no child 'flash')");
  // What ticking cannot change fails at once.
  EXPECT_EQ(ask("until panel.size 1"),
            "error: unknown property 'size' (one of frame, label, frames, playing, visible, "
            "onstage, x, y, alpha, scaleX, scaleY, text, name, class, presses, children)");
  EXPECT_EQ(ask("until panel.caption.frame 1"), "error: 'panel.caption' is a Text, not a clip");
  EXPECT_EQ(ask("until panel.frame 2 x"),
            "error: until needs a whole number of ticks at most, from 0 to 2160000 (a day), not "
            "'x'");
  // 2 + 5 + 2 = 9: the three refused commands above added no ticks.
  EXPECT_EQ(platform->stage().ticks(), 9u);
  // Game fields too.
  struct Counter {
    FakeGame* game;
    void onTick(engine::Event&) { game->levelTime += 1; }
  } counter{game.get()};
  panel->listen(EventKind::Tick, &counter, &Counter::onTick);
  // One is added per tick, 12.5 to 15.5 in three. The panel is stopped, yet it still receives Tick
  // events.
  EXPECT_EQ(ask("until game.levelTime 15.5"), "ok 3");
}

// The panel is not playing, so frame 2 cannot come, and without a limit of its own the command
// runs to 3000 ticks, two minutes of game time at 25 a second.
TEST_F(SceneTest, UntilStopsAtTheDefaultLimit) {
  EXPECT_EQ(ask("until panel.frame 2"), "error: timeout after 3000 ticks: panel.frame is 1");
  EXPECT_EQ(platform->stage().ticks(), 3000u);
}

TEST_F(SceneTest, TreeListsTheSubtree) {
  // The first line gives the number of nodes, the path's own node included. Each further line
  // holds name, class, frame, label and visible, with a dash where a node has no frame or label.
  EXPECT_EQ(ask("tree panel.button"),
            "ok 2\n"
            "button Button 1 - true\n"
            "  bg bg - - true");
  panel->stopAt(3);
  // Without a path the tree starts at the stage and counts hidden nodes too. The last column is
  // the node's own flag: the button under the hidden cover still says true.
  EXPECT_EQ(ask("tree"),
            "ok 9\n"
            "stage Stage - - true\n"
            "  panel Panel 3 open true\n"
            "    button Button 1 - true\n"
            "      bg bg - - true\n"
            "    caption Text - - true\n"
            "    flash bg - - true\n"
            "  cover Cover 1 - false\n"
            "    button Button 1 - true\n"
            "      bg bg - - true");
  EXPECT_EQ(ask("tree nowhere"), "error: no shown node named 'nowhere' on the stage");
}

// A sound is listed with its channel's volume to two decimals: 0.6 * 5 gives 3.00, so values above
// 1 are not cut, and 1.0 / 3 gives 0.33. Links appear in the order they were opened. After three
// ticks, 120 ms have passed, more than the beep's 100.
TEST_F(SceneTest, SoundsUrlsAndAnalyticsListWhatTheGameAsked) {
  expectAnswers(*this, {{"sounds", "ok none"}, {"urls", "ok none"}, {"analytics", "ok none"}});
  auto& s = *engine::services().sound;
  int beep = s.create("Beep_Velmora"), music = s.create("Music_Velmora");
  int ch1 = s.play(music, 9999);
  s.setVolume(ch1, 0.6 * 5);
  int ch2 = s.play(beep, 1);
  s.setVolume(ch2, 1.0 / 3);
  engine::services().links->open("https://example.org/a");
  engine::services().links->open("https://example.org/b");
  engine::services().analytics->screenView("prop", "Welcome");
  expectAnswers(*this, {{"sounds", "ok Music_Velmora:3.00 Beep_Velmora:0.33"},
                        {"urls", "ok https://example.org/a https://example.org/b"},
                        {"analytics", "ok Welcome"},
                        {"tick 3", "ok 3"},  // the beep (100 ms) is over
                        {"sounds", "ok Music_Velmora:3.00"}});
}

// Exit during the third tick drops the other seven. Unlike a fault it is a normal end: the answer
// is ok with the ticks done, and the request is found on the platform.
TEST_F(SceneTest, ExitEndsTickingAtOnce) {
  struct Quitter {
    int ticks = 0;
    void onTick(engine::Event&) {
      if (++ticks == 3) engine::services().device->exit();
    }
  } quitter;
  panel->listen(EventKind::Tick, &quitter, &Quitter::onTick);
  EXPECT_EQ(ask("tick 10"), "ok 3");
  EXPECT_TRUE(platform->exitRequested());
}

// Each case is a run of its own, with ticks counted from zero again. Errors do not end the loop or
// change the status 0. After quit the next line is not answered; after an exit, the answer to the
// click is followed by "exit" in place of the last tick's answer.
TEST(RunHeadless, AnswersEachLineAndEndsOnEndOfInputQuitOrExit) {
  struct Case {
    const char* input;
    const char* output;
  };
  const Case cases[] = {
      {"tick\nget stage.children\nfly\n", "ok 1\nok 0\nerror: unknown command 'fly'\n"},
      {"tick 2", "ok 2\n"},  // a last line without its newline
      {"quit\ntick\n", "ok\n"},
      {"tick\r\nclick 5,5\ntick\n", "ok 1\nok\nexit\n"},  // this game exits on any press
  };
  // Declared outside the loop because setup registers its address on the stage of each run, so it
  // has to outlive them.
  struct ExitOnPress {
    void onPress(engine::Event&) { engine::services().device->exit(); }
  } exitOnPress;
  auto setup = [&](engine::Stage& stage) {
    stage.listen(EventKind::Press, &exitOnPress, &ExitOnPress::onPress);
  };
  FakeArt art("");
  platform::Options options = art.options();
  for (auto& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    EXPECT_EQ(platform::runHeadless(options, setup, in, out), 0) << c.input;
    EXPECT_EQ(out.str(), c.output) << c.input;
  }
}

// The number is drawn inside setup, so the seed from the options must be in place before setup
// runs. As the game exits there, the waiting "tick" is not answered and "exit" is the whole
// output.
TEST(RunHeadless, SeedsTheRandomSourceAndReportsAnExitDuringSetup) {
  FakeArt art("");
  platform::Options options = art.options();
  options.seed = 42;
  double first = 0;
  std::istringstream in("tick\n");
  std::ostringstream out;
  platform::runHeadless(
      options,
      [&](engine::Stage&) {
        first = engine::random();
        engine::services().device->exit();
      },
      in, out);
  EXPECT_EQ(out.str(), "exit\n");
  // Seeding again with 42 restarts the sequence, so its first number must equal the one drawn in
  // setup. That also shows nothing else drew from the source before setup did.
  engine::Random::get().seed(42);
  EXPECT_EQ(first, engine::random());
}

}  // namespace
}  // namespace headlesstest
