#pragma once
// A small scene made in code for the driver tests, on a headless platform whose sound manifest
// is a fake asset list in a temporary art folder.
//
// Stage, bottom to top:
//   panel  (Panel: 4 frames, labels rest@1 open@3; stopped at frame 1)
//     button  (Button at 100,100: a 100x100 box "bg")
//     caption (a text field at 300,0 saying "hello")
//     flash   (a 100x100 box at 500,300, frames 3-4 only)
//   cover  (Cover, hidden: its own "button" at 200,200)
// The game object (Game, off the stage) holds a Menu screen and a Pause overlay and has the
// fields currentLevel (whole number), busy (flag) and levelTime (real).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/clip.h"
#include "engine/fields.h"
#include "platform/headless/driver.h"
#include "platform/headless/headless_platform.h"

namespace headlesstest {

class FakeGame : public engine::Clip, public engine::Inspectable {
 public:
  int currentLevel = 2;
  bool busy = false;
  double levelTime = 12.5;
  std::optional<std::string> field(std::string_view name) const override;
  bool setField(std::string_view name, std::string_view value) override;
};

// A temporary art folder holding only sounds/manifest.txt with the given text.
class FakeArt {
 public:
  explicit FakeArt(const std::string& manifest);
  ~FakeArt();
  const std::string& dir() const { return dir_; }
  // Options of a headless platform that uses this folder as its art.
  platform::Options options() const;

 private:
  std::string dir_;
};

class SceneTest : public ::testing::Test {
 public:
  static constexpr const char* kManifest =
      "# asset-class duration-ms\n"
      "Beep_Velmora 100\n"
      "Music_Velmora 1000   # a loop\n";

  void SetUp() override;
  void TearDown() override;

  std::string ask(const std::string& command) { return driver->handle(command); }

  std::unique_ptr<FakeArt> art;
  std::unique_ptr<platform::HeadlessPlatform> platform;
  std::unique_ptr<platform::Driver> driver;
  std::shared_ptr<engine::Clip> panel, cover;
  std::shared_ptr<FakeGame> game;
  std::shared_ptr<engine::Clip> detached;  // the host root in some tests: never on the stage
};

}  // namespace headlesstest
