/*
 * Runs the game headless for a test. start() clears class-wide state left by an earlier game, then
 * builds the platform, the driver and the host clip; boot() and then toLevel() walk from the intro
 * towards a level by text commands and ticks. The module loader is replaced by a fake that answers
 * through engine::later.
 */
#include "game_fixture.h"

#include "engine/art_loader.h"
#include "engine/library.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "game/game_classes.h"
#include "levels/level_classes.h"
#include "links/url_handler.h"

namespace gametest {

void FakeModules::load(const std::string&, std::function<void()> done,
                       std::function<void(const std::string&)> failed) {
  ++loads;
  if (fail) {
    engine::later([failed] { failed("cannot open Velmora.so"); });
    return;
  }
  // start() loads the art but binds no game classes; they are bound here, before done() tells the
  // caller that the module is ready.
  engine::later([done] {
    velmora::registerGameClasses();
    velmora::registerLevelClasses();
    done();
  });
}

void GameFrameTest::start(engine::ScreenSize screen, const std::string& arch, bool analytics) {
  // The driver was built on *hp, so it is released before the platform.
  driver.reset();
  hostClip.reset();
  hp.reset();
  engine::Tween::stopAll();
  velmora::Velmora::resetClassState();
  velmora::URLHandler::PORTAL.clear();
  velmora::URLHandler::mainsiteURL.reset();
  velmora::URLHandler::addgamesURL.reset();
  host::ClassLoader::lastError.clear();
  // A fixed seed gives each test the same random sequence.
  engine::Random::get().seed(7);
  engine::library().clear();
  engine::loadArt(VELMORA_ART_DIR);

  platform::Options o;
  o.artDir = VELMORA_ART_DIR;
  o.screen = screen;
  o.arch = arch;
  hp = std::make_unique<platform::HeadlessPlatform>(o);
  hp->setAnalyticsSupported(analytics);
  // Only the module loader is swapped, and before startHost() runs; the other services stay as
  // they are.
  engine::Services s = engine::services();
  s.modules = &modules;
  engine::setServices(s);
  driver = std::make_unique<platform::Driver>(*hp);
  hostClip = host::startHost(hp->stage());
}

void GameFrameTest::TearDown() {
  driver.reset();
  hostClip.reset();
  hp.reset();
  engine::Tween::stopAll();
  velmora::Velmora::resetClassState();
}

std::string GameFrameTest::ok(const std::string& line) {
  std::string a = driver->handle(line);
  EXPECT_EQ(a.rfind("ok", 0), 0u) << line << " -> " << a;
  // Drops "ok" and the separator: "ok 12" returns "12", a bare "ok" returns an empty string.
  return a.size() > 3 ? a.substr(3) : "";
}

int GameFrameTest::tick(int n) {
  hp->tick(n);
  return n;
}

void GameFrameTest::boot() {
  tick(210);  // the intro's bar displays reach frame 200 and arm their buttons
  ok("click host.bar.bar.start2");
  tick();
  ASSERT_EQ(screenClass(), "Welcome_Velmora");
}

void GameFrameTest::toLevel() {
  ok("press BtnPlay");
  tick();
  ok("press btnStart");
  tick();
}

velmora::Velmora& GameFrameTest::game() {
  auto* g = dynamic_cast<velmora::Velmora*>(hostClip->loadedObject.get());
  if (!g) throw std::runtime_error("the game object does not exist");
  return *g;
}

double GameFrameTest::volumeOf(const std::string& asset) {
  for (auto& c : hp->playingChannels())
    if (c.asset == asset) return c.volume;
  // -1 tells an asset that is not playing from one playing at volume 0.
  return -1;
}

int GameFrameTest::channelsOf(const std::string& asset) {
  int n = 0;
  for (auto& c : hp->playingChannels())
    if (c.asset == asset) ++n;
  return n;
}

}  // namespace gametest
