// The headless services: the sound model (position and end from simulated time, channel reuse),
// and what the device, links and analytics record.

#include <fstream>

#include "engine/services.h"
#include "scene.h"

namespace headlesstest {
namespace {

// Each test gets a new platform, so channels and recorded state do not carry over. The sound
// service is registered by the platform, so sound() is usable only after SetUp.
class HeadlessSoundTest : public ::testing::Test {
 public:
  void SetUp() override { platform = std::make_unique<platform::HeadlessPlatform>(art.options()); }
  engine::Sound& sound() { return *engine::services().sound; }
  // The comment line and the blank line are there to show that the reader skips both.
  FakeArt art{"# asset-class duration-ms\nBeep_Velmora 100\n\nMusic_Velmora 1000\n"};
  std::unique_ptr<platform::HeadlessPlatform> platform;
};

TEST_F(HeadlessSoundTest, OnlyAssetsOfTheManifestExist) {
  EXPECT_GE(sound().create("Beep_Velmora"), 0);
  EXPECT_GE(sound().create("Music_Velmora"), 0);
  EXPECT_NE(sound().create("Beep_Velmora"), sound().create("Music_Velmora"));
  EXPECT_EQ(sound().create("Missing_Velmora"), -1);
  EXPECT_EQ(sound().create("beep_velmora"), -1);  // names are exact
  // Playing the result of a failed create, or an id that was never handed out, gives -1 and no
  // channel.
  EXPECT_EQ(sound().play(-1, 1), -1);
  EXPECT_EQ(sound().play(7, 1), -1);
}

// The expected position is ticks * 40 ms, capped at repeats * 100 ms, with repeats below one
// counted as one. Seven ticks of three repeats give 280, still playing; eight give 320, capped to
// 300 and over. The position adds up across repeats and does not return to 0 at each one.
TEST_F(HeadlessSoundTest, PositionFollowsTicksUntilTheRepeatsHavePlayed) {
  struct Case {
    int repeats;
    int ticks;
    bool playing;
    double position;
  };
  const Case cases[] = {
      {1, 0, true, 0},            // nothing has played before the first tick
      {1, 1, true, 40},           // one tick is 40 ms
      {1, 2, true, 80},           //
      {1, 3, false, 100},         // 120 ms: over, and the position stays at the end
      {3, 7, true, 280},          // three times 100 ms
      {3, 8, false, 300},         //
      {0, 3, false, 100},         // fewer than one repeat plays once
      {9999, 1000, true, 40000},  // forever
  };
  int beep = sound().create("Beep_Velmora");
  for (auto& c : cases) {
    // Ends the sound of the case before, so each case counts its ticks from a fresh start.
    sound().stopAll();
    int ch = sound().play(beep, c.repeats);
    platform->tick(c.ticks);
    EXPECT_EQ(sound().playing(ch), c.playing) << c.repeats << " repeats, " << c.ticks << " ticks";
    EXPECT_EQ(sound().position(ch), c.position) << c.repeats << " repeats, " << c.ticks << " ticks";
  }
}

TEST_F(HeadlessSoundTest, ChannelsAreReusedOnlyAfterStop) {
  int beep = sound().create("Beep_Velmora"), music = sound().create("Music_Velmora");
  int a = sound().play(beep, 1);
  int b = sound().play(music, 9999);
  EXPECT_NE(a, b);
  // Five ticks are 200 ms: the 100 ms beep is over, while the repeating music is at 200.
  platform->tick(5);
  ASSERT_FALSE(sound().playing(a));
  int c = sound().play(beep, 1);  // a finished channel is still taken
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  sound().stop(a);
  int d = sound().play(music, 1);
  // Only `a` has been stopped, so its channel is the one free for reuse.
  EXPECT_EQ(d, a);
  // Listed in the order they started, not by channel.
  auto playing = platform->playingChannels();
  // These are b, c and d. The last one sits on the reused channel `a` yet is listed last, and its
  // position starts again from 0.
  ASSERT_EQ(playing.size(), 3u);
  EXPECT_EQ(playing[0].asset, "Music_Velmora");
  EXPECT_EQ(playing[0].positionMs, 200);
  EXPECT_EQ(playing[1].asset, "Beep_Velmora");
  EXPECT_EQ(playing[2].asset, "Music_Velmora");
  EXPECT_EQ(playing[2].positionMs, 0);
  sound().stop(b);
  EXPECT_FALSE(sound().playing(b));
  EXPECT_EQ(platform->playingChannels().size(), 2u);
}

TEST_F(HeadlessSoundTest, VolumeIsKeptAsGivenAndStopAllFreesEveryChannel) {
  int music = sound().create("Music_Velmora");
  int ch = sound().play(music, 9999);
  EXPECT_EQ(sound().volume(ch), 1);
  sound().setVolume(ch, 0.6 * 5);  // above 1 is allowed
  EXPECT_DOUBLE_EQ(sound().volume(ch), 3);
  EXPECT_DOUBLE_EQ(platform->playingChannels().at(0).volume, 3);
  int other = sound().play(music, 9999);
  sound().stopAll();
  EXPECT_FALSE(sound().playing(ch));
  EXPECT_FALSE(sound().playing(other));
  // A stopped channel reports 0, unlike a sound that ran out, which stays at its end.
  EXPECT_EQ(sound().position(ch), 0);
  EXPECT_TRUE(platform->playingChannels().empty());
  // With both channels free, the lower number is taken first.
  EXPECT_EQ(sound().play(music, 1), std::min(ch, other));
}

// The constructor itself throws, so no half-loaded platform exists. Lines count from 1: the first
// is valid, and "long" on the second is not a number.
TEST(HeadlessManifest, ABrokenLineNamesTheFileAndLine) {
  FakeArt art("Beep_Velmora 100\nMusic_Velmora long\n");
  try {
    platform::HeadlessPlatform p(art.options());
    FAIL() << "a broken manifest was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              art.dir() + "/sounds/manifest.txt:2: expected '<AssetClass> <duration ms>'");
  }
}

TEST(HeadlessPlatform, DeviceLinksAndAnalyticsRecordWhatWasAsked) {
  FakeArt art("");
  {
    // The inner scope destroys this platform before the checks for null services below, and before
    // a second one registers its own.
    platform::HeadlessPlatform p(art.options());
    auto& s = engine::services();
    EXPECT_EQ(s.device->screen().width, 1280);
    EXPECT_EQ(s.device->screen().height, 800);
    EXPECT_EQ(s.device->architecture(), "x86_64");
    // The viewport is kept apart from the screen: it starts 480 high on a screen of 800, and
    // setViewport changes only what viewport() reports.
    EXPECT_EQ(p.viewport().height, 480);
    s.device->setViewport(800, 600);
    EXPECT_EQ(p.viewport().width, 800);
    EXPECT_EQ(p.viewport().height, 600);
    s.device->keepAwake();
    s.device->keepAwake();
    s.device->collectMemory();
    EXPECT_EQ(p.keepAwakeCalls(), 2);
    EXPECT_EQ(p.collectMemoryCalls(), 1);
    EXPECT_FALSE(p.exitRequested());
    s.device->exit();
    EXPECT_TRUE(p.exitRequested());
    EXPECT_TRUE(s.analytics->supported());
    s.analytics->screenView("prop", "Level1");
    p.setAnalyticsSupported(false);
    EXPECT_FALSE(s.analytics->supported());
    // While analytics is unsupported a view is dropped, not queued, so only Level1 is in the list.
    s.analytics->screenView("prop", "Level2");
    EXPECT_EQ(p.screenViews(), std::vector<std::string>{"Level1"});
    s.links->open("https://example.org/");
    EXPECT_EQ(p.urls(), std::vector<std::string>{"https://example.org/"});
  }
  // Gone with the platform.
  EXPECT_EQ(engine::services().sound, nullptr);
  EXPECT_EQ(engine::services().device, nullptr);

  platform::Options options = art.options();
  options.screen = engine::ScreenSize{600, 1024};
  options.arch = "ARM";
  platform::HeadlessPlatform p(options);
  EXPECT_EQ(engine::services().device->screen().width, 600);
  EXPECT_EQ(engine::services().device->screen().height, 1024);
  EXPECT_EQ(engine::services().device->architecture(), "ARM");
}

// Work queued during a tick runs before that tick ends. If it waited for all the ticks asked for,
// the trace would read tick, tick, later, later.
TEST(HeadlessPlatform, DeferredWorkRunsAfterEachTick) {
  FakeArt art("");
  platform::HeadlessPlatform p(art.options());
  std::vector<std::string> trace;
  struct Ticker {
    std::vector<std::string>* trace;
    void onTick(engine::Event&) {
      trace->push_back("tick");
      // The pointer is copied into the closure because the work runs after onTick has returned.
      engine::later([t = trace] { t->push_back("later"); });
    }
  } ticker{&trace};
  auto node = std::make_shared<engine::Clip>();
  p.stage().add(node);
  node->listen(engine::EventKind::Tick, &ticker, &Ticker::onTick);
  p.tick(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"tick", "later", "tick", "later"}));
}

TEST(HeadlessPlatform, ModulesLoadFromBesideTheProgramOrTheChosenDirectoryLater) {
  FakeArt art("");
  platform::HeadlessPlatform p(art.options());
  struct Answer {
    bool done = false;
    std::string failure;
  };
  // The callbacks hold a reference to the Answer, so it must outlive the tick that delivers the
  // result.
  auto load = [](Answer& a) {
    engine::services().modules->load(
        "Velmora", [&a] { a.done = true; }, [&a](const std::string& m) { a.failure = m; });
  };
  // By default the game module is the one beside this program.
  Answer beside;
  load(beside);
  EXPECT_FALSE(beside.done) << "the answer must come later, not during load()";
  p.tick();
  EXPECT_TRUE(beside.done) << beside.failure;

  // The directory can change between loads, and the earlier success is not reused: the second load
  // fails and its message names the new directory.
  p.setModuleDir(art.dir() + "/nowhere");
  Answer elsewhere;
  load(elsewhere);
  // A failure is held back until the tick too, just like a success.
  EXPECT_TRUE(elsewhere.failure.empty());
  p.tick();
  EXPECT_FALSE(elsewhere.done);
  EXPECT_NE(elsewhere.failure.find("nowhere"), std::string::npos) << elsewhere.failure;
}

}  // namespace
}  // namespace headlesstest
