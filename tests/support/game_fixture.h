#pragma once
// The game frame played in-process through the headless platform and the driver's commands, from
// the host's intro on. The module is "loaded" by binding the game's classes directly.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/services.h"
#include "game/menu_screens.h"
#include "game/overlays.h"
#include "game/velmora.h"
#include "host/shell/main_class.h"
#include "platform/headless/driver.h"
#include "platform/headless/headless_platform.h"

namespace gametest {

// Module loading that succeeds (binding the game's classes) or fails, a loop iteration later.
class FakeModules : public engine::Modules {
 public:
  bool fail = false;
  int loads = 0;
  void load(const std::string& name, std::function<void()> done,
            std::function<void(const std::string&)> failed) override;
};

class GameFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  void TearDown() override;
  // A fresh platform, art, host and driver; `screen` as the device reports it.
  void start(engine::ScreenSize screen = {1280, 800}, const std::string& arch = "x86_64",
             bool analytics = true);

  // A driver command; fails the test unless the answer starts with "ok". Returns what follows.
  std::string ok(const std::string& line);
  std::string cmd(const std::string& line) { return driver->handle(line); }
  int tick(int n = 1);

  // From the start to the welcome screen: the intro's buttons armed, one clicked, loaded.
  void boot();
  // The welcome screen to a running level (the level base until level 1 exists).
  void toLevel();

  velmora::Velmora& game();
  velmora::SoundController_Velmora& sounds() { return velmora::Velmora::sounds(); }
  // Volume of the playing channel of an asset (-1 when none plays).
  double volumeOf(const std::string& asset);
  int channelsOf(const std::string& asset);
  std::string screenClass() { return ok("screen"); }
  // One random press, move or a few ticks, as a child's hands would give; false when the driver
  // refused it.
  bool randomInput(std::mt19937& rng) {
    auto point = [&] { return std::to_string(rng() % 800) + "," + std::to_string(rng() % 480); };
    int r = static_cast<int>(rng() % 10);
    std::string line = r < 5   ? "press " + point()
                       : r < 7 ? "move " + point()
                               : "tick " + std::to_string(1 + rng() % 6);
    std::string a = cmd(line);
    EXPECT_EQ(a.rfind("ok", 0), 0u) << line << " -> " << a;
    return a.rfind("ok", 0) == 0;
  }

  std::unique_ptr<platform::HeadlessPlatform> hp;
  std::unique_ptr<platform::Driver> driver;
  std::shared_ptr<host::MainClass> hostClip;
  FakeModules modules;
};

}  // namespace gametest
