/*
 * Builds the scene the driver tests act on and takes it down again. Setting up goes from the art
 * folder to the platform that reads it, then the driver, the definitions in the library, the clips
 * built from them, and last the roots through which the game, host and level are found. The
 * library and the roots are shared by the whole process, so they are cleared between tests. Taking
 * down drops users before what they use.
 */
#include "scene.h"

#include <fstream>
#include <random>

#include "engine/library.h"
#include "engine/tween.h"
#include "tests/engine/fixture.h"

namespace headlesstest {

namespace fs = std::filesystem;
using namespace engine;

std::optional<std::string> FakeGame::field(std::string_view name) const {
  if (name == "currentLevel") return std::to_string(currentLevel);
  if (name == "busy") return busy ? "true" : "false";
  if (name == "levelTime") return formatNumber(levelTime);
  return std::nullopt;
}

// Returns false and changes nothing for an unknown name or a value that does not parse. levelTime
// can be read through field() but is refused here.
bool FakeGame::setField(std::string_view name, std::string_view value) {
  if (name == "currentLevel") {
    std::string v(value);
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    // strtol stops at the first character it cannot use: "12" leaves `end` on the terminator, "3x"
    // leaves it on the x and is refused. Empty text also ends on the terminator, so it needs its
    // own test.
    if (v.empty() || *end) return false;
    currentLevel = static_cast<int>(n);
    return true;
  }
  if (name == "busy" && (value == "true" || value == "false")) {
    busy = value == "true";
    return true;
  }
  return false;
}

FakeArt::FakeArt(const std::string& manifest) {
  std::random_device rd;
  dir_ = (fs::temp_directory_path() / ("velmora-headless-" + std::to_string(rd()))).string();
  fs::create_directories(dir_ + "/sounds");
  // The temporary stream closes at the end of this statement, so the text is on disk before a
  // platform reads it.
  std::ofstream(dir_ + "/sounds/manifest.txt") << manifest;
}

platform::Options FakeArt::options() const {
  platform::Options o;
  o.artDir = dir_;
  return o;
}

FakeArt::~FakeArt() {
  // With an error code remove_all reports failure without throwing a filesystem error, which must
  // not leave a destructor.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void SceneTest::SetUp() {
  library().clear();
  art = std::make_unique<FakeArt>(kManifest);
  // The manifest is read while the platform is constructed, so the art folder must exist by now.
  platform = std::make_unique<platform::HeadlessPlatform>(art->options());
  driver = std::make_unique<platform::Driver>(*platform);

  enginetest::box("bg", 100, 100);
  TextStyle& caption = library().addText("caption_style");
  caption.box = {0, 0, 100, 30};
  ClipDef& button = enginetest::clipDef("Button", 1);
  enginetest::place(button, "bg", "bg", 1, 1);
  ClipDef& panelDef = enginetest::clipDef("Panel", 4, {{1, "rest"}, {3, "open"}});
  enginetest::place(panelDef, "button", "Button", 1, 4, 100, 100);
  Placement& text = enginetest::place(panelDef, "caption", "caption_style", 1, 4, 300, 0);
  text.text = "hello";
  text.hasText = true;
  // Placed on frames 3 to 4 only, so it appears from the label "open" onwards.
  enginetest::place(panelDef, "flash", "bg", 3, 4, 500, 300);
  ClipDef& coverDef = enginetest::clipDef("Cover", 1);
  enginetest::place(coverDef, "button", "Button", 1, 1, 200, 200);
  enginetest::clipDef("Game", 1);
  enginetest::clipDef("Menu", 1);
  enginetest::clipDef("Pause", 1);
  enginetest::clipDef("Host", 1);

  panel = std::static_pointer_cast<Clip>(library().build("Panel"));
  panel->setName("panel");
  // Without this the panel would play on with the ticks and reach frame 3, where "flash" appears.
  panel->stop();
  platform->stage().add(panel);
  cover = std::static_pointer_cast<Clip>(library().build("Cover"));
  cover->setName("cover");
  cover->setShown(false);
  platform->stage().add(cover);

  game = library().make<FakeGame>("Game");
  game->add(library().build("Menu"));
  game->add(library().build("Pause"));
  detached = std::static_pointer_cast<Clip>(library().build("Host"));
  // The roots look up the members at each call and hand out plain pointers; the fixture keeps
  // ownership.
  roots().game = [this] { return game.get(); };
  roots().host = [this] { return detached.get(); };
  roots().level = [] { return nullptr; };
}

void SceneTest::TearDown() {
  // The roots go first because their functions capture this fixture. The driver was built on a
  // reference to the platform, so it goes before it.
  roots() = {};
  driver.reset();
  platform.reset();
  panel.reset();
  cover.reset();
  game.reset();
  detached.reset();
  Tween::stopAll();
  library().clear();
  art.reset();
}

}  // namespace headlesstest
