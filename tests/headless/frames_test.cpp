// Frames of the real game drawn by a renderer that has kept its textures and copies from earlier
// frames show the same pixels as a fresh renderer's full redraw of the same frame.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "engine/art_loader.h"
#include "engine/library.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "game/level_container.h"
#include "game/velmora.h"
#include "game_fixture.h"
#include "host/shell/main_class.h"
#include "links/url_handler.h"
#include "platform/headless/driver.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/stage_renderer.h"

namespace {

using velmora::Velmora;

struct Canvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Canvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  uint32_t at(int x, int y) const {
    return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
  }
};

platform::FontFiles fonts() {
  std::string error;
  auto f = platform::findFonts(error);
  return f.value_or(platform::FontFiles{});
}

class FramesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
  void TearDown() override {
    stop();
    TTF_Quit();
  }
  // The game from its intro to the first frame of `level`.
  void toLevel(int level) {
    stop();
    engine::Random::get().seed(7);
    engine::library().clear();
    engine::loadArt(VELMORA_ART_DIR);
    platform::Options o;
    o.artDir = VELMORA_ART_DIR;
    hp = std::make_unique<platform::HeadlessPlatform>(o);
    engine::Services s = engine::services();
    s.modules = &modules;
    engine::setServices(s);
    driver = std::make_unique<platform::Driver>(*hp);
    hostClip = host::startHost(hp->stage());
    hp->tick(210);
    ASSERT_TRUE(ok("click host.bar.bar.start2"));
    hp->tick();
    ASSERT_TRUE(ok("press BtnPlay"));
    hp->tick();
    if (level > 1) {
      ASSERT_TRUE(ok("press btnStart"));
      hp->tick();
      Velmora::currentLevel = level;
      game().createTutorial();
    }
    ASSERT_TRUE(ok("press btnStart"));
    ASSERT_TRUE(game().container && game().container->step);
    ASSERT_EQ(game().container->step->className(), "Step" + std::to_string(level) + "_Velmora");
  }
  void stop() {
    driver.reset();
    hostClip.reset();
    hp.reset();
    engine::Tween::stopAll();
    Velmora::resetClassState();
    velmora::URLHandler::PORTAL.clear();
  }
  bool ok(const std::string& line) { return driver->handle(line).rfind("ok", 0) == 0; }
  Velmora& game() { return *dynamic_cast<Velmora*>(hostClip->loadedObject.get()); }

  // Draws the stage with a renderer that has drawn every frame before it and with a fresh one;
  // the largest difference of any channel of any pixel.
  int compare(const Canvas& canvas) {
    Canvas fresh;
    {
      platform::StageRenderer full(fresh.renderer, fonts());
      full.drawStage(hp->stage());
    }
    int worst = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 800; ++x) {
        uint32_t a = canvas.at(x, y), b = fresh.at(x, y);
        for (int shift = 0; shift < 32; shift += 8)
          worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
      }
    return worst;
  }

  gametest::FakeModules modules;  // binds the game's classes, as the level tests do
  std::unique_ptr<platform::HeadlessPlatform> hp;
  std::unique_ptr<platform::Driver> driver;
  std::shared_ptr<host::MainClass> hostClip;
};

// Two renderers draw every frame, as the window does: one redrawing everything from its kept
// copies, one redrawing only what changed over its last frame's pixels. Now and then a fresh
// renderer's full redraw is set against both.
TEST_F(FramesTest, KeptCopiesAndRedrawnChangesDrawWhatAFullRedrawDraws) {
  for (int level : {1, 2, 3, 4}) {
    toLevel(level);
    if (HasFatalFailure()) return;
    Canvas whole, changes;
    platform::StageRenderer kept(whole.renderer, fonts()), partial(changes.renderer, fonts());
    partial.setRedrawChanges(true);
    std::mt19937 rng(level);
    for (int step = 0; step < 150; ++step) {
      std::string p = std::to_string(rng() % 800) + "," + std::to_string(rng() % 480);
      ok((rng() % 3 ? "press " : "move ") + p);
      hp->tick();
      if (Velmora::Paused) ok("press pauseScreen.btnPlay");
      for (auto* r : {&kept, &partial}) {
        r->drawStage(hp->stage());
        r->endFrame();
      }
      if (step % 15 == 14) {
        ASSERT_EQ(compare(whole), 0) << "level " << level << ", step " << step;
        ASSERT_EQ(compare(changes), 0)
            << "level " << level << ", step " << step << ", changes only";
      }
    }
    EXPECT_GT(kept.copyCount(), 5u) << "level " << level << " is drawn from copies";
    // A frame where nothing moved draws nothing, and the target still shows the frame.
    partial.drawStage(hp->stage());
    EXPECT_TRUE(partial.changed().empty()) << "level " << level;
    EXPECT_EQ(compare(changes), 0) << "level " << level;
  }
}

}  // namespace
