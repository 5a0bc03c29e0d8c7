// The cost of one frame of a busy scene (60 pictures with alpha and scaling, 5 text fields) drawn
// into the 800x480 stage target with the software renderer: through the stage renderer, and the
// same scene drawn by plain SDL calls, which is the floor for this stack. Also the stretch of the
// target over a 1280x768 window as the game's software window does it (the target read back and
// stretched by our own scaler onto the window's surface, only what was written presented), beside
// SDL's own stretch through SDL_RenderCopy that it replaced; the window lines need a display (run
// under xvfb-run where there is none).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "engine/drawables.h"
#include "engine/stage.h"
#include "platform/sdl/linear_stretch.h"
#include "platform/sdl/stage_renderer.h"
#include "platform/sdl/stretch_copy.h"

namespace {

const std::string kArt = VELMORA_ART_SOURCE;

// The pictures and texts are given pointers to the drawings and the style held in this struct, so
// a Scene must stay where it was built for as long as its stage is drawn.
struct Scene {
  engine::Drawing wall, baby, button, apple;
  engine::TextStyle clock;
  std::shared_ptr<engine::Stage> stage = std::make_shared<engine::Stage>();

  Scene() {
    wall.kind = engine::DrawingKind::Box;
    wall.colour = 0xFDF3E7FF;
    wall.image = wall.hit = {0, 0, 800, 480};
    baby.kind = engine::DrawingKind::Svg;
    baby.path = kArt + "/demo/baby_normal.svg";
    baby.image = baby.hit = {-80, -170, 80, 0};
    button.kind = engine::DrawingKind::Svg;
    button.path = kArt + "/demo/button_play.svg";
    button.image = button.hit = {-45, -45, 45, 45};
    apple.kind = engine::DrawingKind::Emoji;
    apple.glyph = "\xF0\x9F\x8D\x8E";
    apple.image = apple.hit = {-30, -30, 30, 30};
    clock.size = 28;
    clock.box = {-60, -18, 60, 18};
    clock.align = engine::Align::Centre;

    stage->add(std::make_shared<engine::Picture>(&wall));
    const engine::Drawing* kinds[] = {&baby, &button, &apple};
    for (int i = 0; i < 60; ++i) {
      auto p = std::make_shared<engine::Picture>(kinds[i % 3]);
      // A grid of ten columns and six rows: x runs from 40 to 760 and y from 120 to 420, below the
      // texts at y 30.
      p->moveTo(40 + (i % 10) * 80, 120 + (i / 10) * 60);
      // Five scales from 0.5 to 1.5. Against three kinds of drawing they give fifteen pairs of
      // kind and size, each used four times.
      double s = 0.5 + (i % 5) * 0.25;
      p->setScaleX(s);
      p->setScaleY(s);
      // Eight steps from 0.3 to 1.0, so most pictures need real blending.
      p->setAlpha(0.3 + (i % 8) * 0.1);
      stage->add(p);
    }
    const char* texts[] = {"05:00", "Score 120", "Level 2", "x 3", "Well done!"};
    for (int i = 0; i < 5; ++i) {
      auto t = std::make_shared<engine::Text>(&clock);
      t->setText(texts[i]);
      t->moveTo(80 + i * 160, 30);
      stage->add(t);
    }
  }
};

// A software renderer over a window-sized surface in an X window's usual format, with the stage's
// render target in the same format, as the window makes it.
struct Target {
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 1280, 768, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window);
  SDL_Texture* stage =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, 800, 480);
  Target() { SDL_SetTextureScaleMode(stage, SDL_ScaleModeLinear); }
  ~Target() {
    SDL_DestroyTexture(stage);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(window);
  }
};

platform::FontFiles fonts() {
  std::string error;
  auto f = platform::findFonts(error);
  if (!f) std::cerr << error << "\n";
  return f.value_or(platform::FontFiles{});
}

void BM_StageRenderer(benchmark::State& state) {
  Scene scene;
  Target target;
  // Declared after target, so the painter is destroyed while the renderer still exists.
  platform::StageRenderer painter(target.renderer, fonts());
  SDL_SetRenderTarget(target.renderer, target.stage);
  painter.drawStage(*scene.stage);  // rasterises and caches, as the first frame does
  for (auto _ : state) {
    painter.drawStage(*scene.stage);
    // SDL may queue render calls; the flush makes it carry them out inside the timed loop.
    SDL_RenderFlush(target.renderer);
    painter.endFrame();
  }
}
BENCHMARK(BM_StageRenderer)->Unit(benchmark::kMillisecond);

// The same pictures, already rasterised at their drawn sizes, put down by SDL_RenderCopyF.
void BM_PlainSdl(benchmark::State& state) {
  Scene scene;
  Target target;
  struct Item {
    SDL_Texture* texture;
    SDL_FRect dest;
    Uint8 alpha;
  };
  std::vector<Item> items;
  TTF_Font* font = TTF_OpenFont(fonts().bold.c_str(), 28);
  TTF_Font* emoji = TTF_OpenFont(fonts().emoji.c_str(), 109);
  for (auto& child : scene.stage->children()) {
    SDL_Surface* surface = nullptr;
    engine::Box box;
    if (auto* p = dynamic_cast<engine::Picture*>(child.get())) {
      const engine::Drawing& d = *p->drawing();
      box = d.image;
      // The size is the drawn one, so that the copy in the timed loop has next to no scaling to
      // do: the 160 by 170 baby at scale 0.5 is rasterised as 80 by 85.
      int w = int(std::lround(box.width() * p->scaleX()));
      int h = int(std::lround(box.height() * p->scaleY()));
      if (d.kind == engine::DrawingKind::Svg) {
        SDL_RWops* rw = SDL_RWFromFile(d.path.c_str(), "rb");
        surface = IMG_LoadSizedSVG_RW(rw, w, h);
        // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here.
        SDL_RWclose(rw);
      } else if (d.kind == engine::DrawingKind::Emoji)
        surface = TTF_RenderUTF8_Blended(emoji, d.glyph.c_str(), {255, 255, 255, 255});
    } else if (auto* t = dynamic_cast<engine::Text*>(child.get())) {
      surface = TTF_RenderUTF8_Blended(font, t->text().c_str(), {0x5B, 0x46, 0x36, 255});
      // Centres the text by its rendered width; -18 is the top of the clock style's box.
      box = {-surface->w / 2.0, -18, surface->w / 2.0, surface->h - 18.0};
    }
    // The wall is a Box drawing and gets no surface. The clear in the timed loop paints its colour
    // instead.
    if (!surface) continue;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(target.renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // The box is relative to the child's position: the first baby, at 40, 120 with scale 0.5,
    // covers x 0 to 80 and y 35 to 120.
    SDL_FRect dest{float(child->x() + box.left * child->scaleX()),
                   float(child->y() + box.top * child->scaleY()),
                   float(box.width() * child->scaleX()), float(box.height() * child->scaleY())};
    items.push_back({tex, dest, Uint8(std::lround(child->alpha() * 255))});
  }
  SDL_SetRenderTarget(target.renderer, target.stage);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(target.renderer, 0xFD, 0xF3, 0xE7, 255);
    SDL_RenderClear(target.renderer);
    for (auto& it : items) {
      SDL_SetTextureAlphaMod(it.texture, it.alpha);
      SDL_RenderCopyF(target.renderer, it.texture, nullptr, &it.dest);
    }
    SDL_RenderFlush(target.renderer);
  }
  // The textures must go while the renderer lives, so before target leaves its scope.
  for (auto& it : items) SDL_DestroyTexture(it.texture);
  TTF_CloseFont(font);
  TTF_CloseFont(emoji);
}
BENCHMARK(BM_PlainSdl)->Unit(benchmark::kMillisecond);

// The scaler alone, from the stage's pixels in memory to a window's in memory, on the caller's
// thread alone and on as many as it takes on this machine.
void BM_LinearStretch(benchmark::State& state) {
  std::vector<uint32_t> stage(800 * 480), window(1280 * 768);
  for (size_t i = 0; i < stage.size(); ++i) stage[i] = uint32_t(i * 2654435761u);
  platform::LinearStretch stretch;
  if (state.range(0) == 1) stretch.setThreads(1);
  state.SetLabel(state.range(0) == 1 ? "1 thread" : "threads as the window has them");
  stretch.setSizes(800, 480, 1280, 768);
  for (auto _ : state) {
    stretch.run(stage.data(), 800 * 4, window.data(), 1280 * 4, {0, 0, 1280, 768});
    benchmark::DoNotOptimize(window.data());
  }
}
BENCHMARK(BM_LinearStretch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// SDL's linear stretch of the target through SDL_RenderCopy, onto a window-sized surface: what
// the software window did before it had its own scaler.
void BM_StretchToWindowSdl(benchmark::State& state) {
  Target target;
  SDL_SetRenderTarget(target.renderer, nullptr);
  for (auto _ : state) {
    SDL_RenderCopy(target.renderer, target.stage, nullptr, nullptr);
    SDL_RenderFlush(target.renderer);
  }
}

// A 1280x768 window with a software renderer and the stage target in the window's format, as the
// game makes them on a machine without a graphics card, the scene drawn into the target: the
// stage's renderer on a surface of its own and our stretch onto the window's surface, or (`sdl`)
// SDL's software renderer on the window.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Surface* canvas = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* stage = nullptr;
  explicit Window(bool sdl) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("render_bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              1280, 768, SDL_WINDOW_SHOWN);
    if (!window) return;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 format = SDL_GetWindowPixelFormat(window);
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888)
      format = SDL_PIXELFORMAT_ARGB8888;
    if (sdl) {
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
      canvas = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, format);
      if (canvas) renderer = SDL_CreateSoftwareRenderer(canvas);
    }
    if (!renderer) return;
    stage = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, 800, 480);
    if (!stage) return;
    SDL_SetTextureScaleMode(stage, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(stage, SDL_BLENDMODE_NONE);
  }
  ~Window() {
    if (stage) SDL_DestroyTexture(stage);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (canvas) SDL_FreeSurface(canvas);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool ok() const { return stage != nullptr; }
  void drawScene(const Scene& scene) {
    platform::StageRenderer painter(renderer, fonts());
    SDL_SetRenderTarget(renderer, stage);
    painter.drawStage(*scene.stage);
    SDL_RenderFlush(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
  }
};

// What a frame costs in the window after its draw: the whole target stretched (and presented: a
// frame where much moved, or the first), or only the parts around one picture on the move (a
// 140x170 box, as the cursor hand or a carried copy makes) stretched, then presented.
enum class Frame { Stretch, StretchAndPresent, ChangedAndPresent };
void windowFrames(benchmark::State& state, Frame frame, bool sdl) {
  Scene scene;
  Window w(sdl);
  if (!w.ok()) {
    state.SkipWithError(("no window: " + std::string(SDL_GetError())).c_str());
    return;
  }
  // Without a display SDL may take a driver that presents nowhere; the label says which it took.
  if (const char* driver = SDL_GetCurrentVideoDriver()) state.SetLabel(driver);
  w.drawScene(scene);
  platform::StretchCopy stretcher(w.renderer, sdl ? nullptr : w.window);
  // A new window's first frames touch its memory for the first time and map it on the X server:
  // not what the game's frames cost later.
  for (int i = 0; i < 20; ++i) {
    stretcher.whole(w.stage);
    stretcher.present();
  }
  std::vector<SDL_Rect> moved{{300, 150, 140, 170}};
  for (auto _ : state) {
    if (frame == Frame::ChangedAndPresent)
      stretcher.changed(w.stage, moved);
    else
      stretcher.whole(w.stage);
    if (frame != Frame::Stretch)
      stretcher.present();
    else if (sdl)
      SDL_RenderFlush(w.renderer);
  }
}
// The stretch alone, onto the window's surface.
void BM_StretchToWindow(benchmark::State& state) {
  windowFrames(state, Frame::Stretch, false);
}
void BM_WindowStretchAndPresent(benchmark::State& state) {
  windowFrames(state, Frame::StretchAndPresent, false);
}
void BM_WindowStretchAndPresentSdl(benchmark::State& state) {
  windowFrames(state, Frame::StretchAndPresent, true);
}
void BM_WindowStretchChangedAndPresent(benchmark::State& state) {
  windowFrames(state, Frame::ChangedAndPresent, false);
}
void BM_WindowStretchChangedAndPresentSdl(benchmark::State& state) {
  windowFrames(state, Frame::ChangedAndPresent, true);
}
BENCHMARK(BM_StretchToWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StretchToWindowSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowStretchAndPresent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowStretchAndPresentSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowStretchChangedAndPresent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowStretchChangedAndPresentSdl)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // BM_PlainSdl opens fonts itself, so SDL_ttf has to be up before the benchmarks run and may be
  // shut down only after they end.
  TTF_Init();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TTF_Quit();
  return 0;
}
