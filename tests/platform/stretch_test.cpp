// The window's stretch: our scaler against a plain bilinear; stretching only what changed gives
// the pixels of a whole stretch, on the software window's surface and through a renderer.
#include "platform/sdl/stretch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/linear_stretch.h"
#include "platform/sdl/stretch_copy.h"

namespace platform {
namespace {

// A software renderer over a window-sized surface, with the stage target, as the window has them.
// Small squares of random colours on `stage`, so that the filter mixes neighbours everywhere.
void paintSquares(SDL_Renderer* renderer, SDL_Texture* stage, const SDL_Rect& where,
                  unsigned seed) {
  std::mt19937 rng(seed);
  SDL_SetRenderTarget(renderer, stage);
  for (int y = where.y; y < where.y + where.h; y += 3)
    for (int x = where.x; x < where.x + where.w; x += 3) {
      SDL_SetRenderDrawColor(renderer, Uint8(rng()), Uint8(rng()), Uint8(rng()), 255);
      SDL_Rect r{x, y, std::min(3, where.x + where.w - x), std::min(3, where.y + where.h - y)};
      SDL_RenderFillRect(renderer, &r);
    }
  SDL_SetRenderTarget(renderer, nullptr);
}

struct Window {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  SDL_Texture* stage;
  Window(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(SDL_CreateSoftwareRenderer(surface)),
        stage(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, 800,
                                480)) {
    SDL_SetTextureScaleMode(stage, SDL_ScaleModeLinear);
  }
  ~Window() {
    SDL_DestroyTexture(stage);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void paint(const SDL_Rect& where, unsigned seed) { paintSquares(renderer, stage, where, seed); }
  std::vector<uint32_t> pixels() {
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> out;
    for (int y = 0; y < surface->h; ++y) {
      auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                    y * surface->pitch);
      out.insert(out.end(), row, row + surface->w);
    }
    return out;
  }
};

TEST(StretchCopy, StretchingWhatChangedGivesTheWholeStretchsPixels) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<SDL_Rect> changed;
    bool parts;  // stretched in parts, not whole
  };
  const Case cases[] = {
      {"one rectangle", 1280, 768, {{401, 203, 37, 21}}, true},
      {"at the stage's corners", 1280, 768, {{0, 0, 30, 20}, {771, 463, 29, 17}}, true},
      {"two far apart", 1280, 768, {{12, 300, 40, 40}, {600, 20, 90, 33}}, true},
      {"twice the size", 1600, 960, {{333, 111, 50, 60}}, true},
      {"a scale with no exact step", 1000, 600, {{333, 111, 50, 60}}, false},
      {"a scale with no fine grid", 1283, 771, {{333, 111, 50, 60}}, false},
      {"most of the stage", 1280, 768, {{0, 0, 700, 400}}, false},
      {"nearly half the stage", 1280, 768, {{0, 0, 400, 430}}, true},
  };
  for (const Case& c : cases) {
    Window partial(c.w, c.h), whole(c.w, c.h);
    StretchCopy parts(partial.renderer), all(whole.renderer);
    partial.paint({0, 0, 800, 480}, 1);
    SDL_RenderCopy(partial.renderer, partial.stage, nullptr, nullptr);  // the previous frame
    whole.paint({0, 0, 800, 480}, 1);
    unsigned seed = 2;
    for (const SDL_Rect& r : c.changed) {
      partial.paint(r, seed);
      whole.paint(r, seed++);
    }
    EXPECT_EQ(parts.changed(partial.stage, c.changed), c.parts) << c.what;
    all.whole(whole.stage);
    std::vector<uint32_t> got = partial.pixels(), want = whole.pixels();
    ASSERT_EQ(got.size(), want.size());
    size_t wrong = 0;
    for (size_t i = 0; i < got.size(); ++i) wrong += got[i] != want[i];
    EXPECT_EQ(wrong, 0u) << c.what;
  }
}

struct Size {
  int w, h;
};
std::string name(Size in, Size out) {
  return std::to_string(in.w) + "x" + std::to_string(in.h) + " -> " + std::to_string(out.w) + "x" +
         std::to_string(out.h);
}
// The stage's size to the window sizes a player may drag to: the exact 5:8, other ratios, odd
// sizes, the same size, down-scales, and small inputs where the edges are most of it.
const std::pair<Size, Size> kSizes[] = {
    {{800, 480}, {1280, 768}}, {{800, 480}, {1000, 600}}, {{800, 480}, {801, 479}},
    {{800, 480}, {800, 480}},  {{800, 480}, {640, 384}},  {{800, 480}, {1283, 771}},
    {{800, 480}, {333, 97}},   {{7, 5}, {19, 3}},         {{1, 1}, {5, 4}},
    {{2, 3}, {1, 1}},
};

std::vector<uint32_t> noise(Size s, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> v(size_t(s.w) * s.h);
  for (auto& p : v) p = uint32_t(rng());
  return v;
}

// Bilinear in doubles, pixel centres on pixel centres, the edge pixels held beyond the edge.
uint8_t reference(const std::vector<uint32_t>& in, Size is, Size os, int x, int y, int channel) {
  auto axis = [](int d, int in, int out, int& i0, int& i1, double& f) {
    double s = std::clamp((d + 0.5) * in / out - 0.5, 0.0, double(in - 1));
    i0 = int(std::floor(s));
    i1 = std::min(i0 + 1, in - 1);
    f = s - i0;
  };
  int x0, x1, y0, y1;
  double fx, fy;
  axis(x, is.w, os.w, x0, x1, fx);
  axis(y, is.h, os.h, y0, y1, fy);
  auto at = [&](int px, int py) {
    return double((in[size_t(py) * is.w + px] >> (8 * channel)) & 255);
  };
  double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
  double bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
  return uint8_t(std::lround(top * (1 - fy) + bottom * fy));
}

TEST(LinearStretch, IsWithinOneOfAPlainBilinearInBandsOrNotAndCopiesExactlyAtTheSameSize) {
  for (auto [is, os] : kSizes) {
    auto in = noise(is, 7);
    std::vector<uint32_t> out(size_t(os.w) * os.h);
    LinearStretch stretch, alone;
    stretch.setThreads(4);  // in bands, whatever the machine's cores
    alone.setThreads(1);
    stretch.setSizes(is.w, is.h, os.w, os.h);
    alone.setSizes(is.w, is.h, os.w, os.h);
    stretch.run(in.data(), is.w * 4, out.data(), os.w * 4, {0, 0, os.w, os.h});
    std::vector<uint32_t> single(out.size());
    alone.run(in.data(), is.w * 4, single.data(), os.w * 4, {0, 0, os.w, os.h});
    EXPECT_EQ(out, single) << name(is, os) << ": in bands and on one thread";
    if (is.w == os.w && is.h == os.h) {
      EXPECT_EQ(out, in) << name(is, os);
      continue;
    }
    int worst = 0;
    size_t off = 0;
    for (int y = 0; y < os.h; ++y)
      for (int x = 0; x < os.w; ++x)
        for (int c = 0; c < 4; ++c) {
          int got = (out[size_t(y) * os.w + x] >> (8 * c)) & 255;
          int d = std::abs(got - reference(in, is, os, x, y, c));
          worst = std::max(worst, d);
          off += d != 0;
        }
    EXPECT_LE(worst, 1) << name(is, os);
    // Off by one only where the 8-bit column weights round the other way (under a tenth of the
    // channels of noise; a stretch that truncates is off in half of them).
    EXPECT_LE(off, size_t(os.w) * os.h * 4 / 10) << name(is, os);
  }
}

TEST(LinearStretch, APartGivesTheWholeStretchsPixelsAndReachesAllThatAChangeTouches) {
  for (auto [is, os] : kSizes) {
    auto in = noise(is, 3);
    LinearStretch stretch;
    stretch.setSizes(is.w, is.h, os.w, os.h);
    std::vector<uint32_t> whole(size_t(os.w) * os.h);
    stretch.run(in.data(), is.w * 4, whole.data(), os.w * 4, {0, 0, os.w, os.h});
    std::mt19937 rng(11);
    for (int i = 0; i < 6; ++i) {
      // A changed input rectangle (partly outside, for some) and what it reaches.
      SDL_Rect r{int(rng() % (is.w + 2)) - 1, int(rng() % (is.h + 2)) - 1,
                 1 + int(rng() % std::max(1, is.w / 3)), 1 + int(rng() % std::max(1, is.h / 3))};
      SDL_Rect reach = stretch.reach(r);
      auto changed = in;
      for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, is.h); ++y)
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, is.w); ++x)
          changed[size_t(y) * is.w + x] = ~changed[size_t(y) * is.w + x];
      std::vector<uint32_t> want(whole.size());
      stretch.run(changed.data(), is.w * 4, want.data(), os.w * 4, {0, 0, os.w, os.h});
      // The old stretch with the reached part stretched again is the new one.
      auto got = whole;
      stretch.run(changed.data(), is.w * 4, got.data(), os.w * 4, reach);
      size_t wrong = 0;
      for (size_t k = 0; k < got.size(); ++k) wrong += got[k] != want[k];
      EXPECT_EQ(wrong, 0u) << name(is, os) << " change " << r.x << "," << r.y << " " << r.w << "x"
                           << r.h;
    }
  }
}

// The scaler samples where the input mapping sends a window point: a lone bright stage pixel is
// brightest at window pixels whose centres map back into it.
TEST(LinearStretch, ALonePixelLandsWhereTheInputMappingPointsBack) {
  for (Size os : {Size{1280, 768}, Size{1000, 600}, Size{1283, 771}}) {
    LinearStretch stretch;
    stretch.setSizes(800, 480, os.w, os.h);
    Stretch mapping = Stretch::of(os.w, os.h, 800, 480);
    for (auto [px, py] : {std::pair{0, 0}, {401, 203}, {799, 479}, {123, 456}}) {
      std::vector<uint32_t> in(800 * 480, 0), out(size_t(os.w) * os.h);
      in[size_t(py) * 800 + px] = 0xFFFFFF;
      stretch.run(in.data(), 800 * 4, out.data(), os.w * 4, {0, 0, os.w, os.h});
      size_t brightest =
          std::max_element(out.begin(), out.end(),
                           [](uint32_t a, uint32_t b) { return (a & 255) < (b & 255); }) -
          out.begin();
      engine::Point p = mapping.toStage(brightest % os.w + 0.5, brightest / os.w + 0.5);
      EXPECT_EQ(int(p.x), px) << os.w << "x" << os.h;
      EXPECT_EQ(int(p.y), py) << os.w << "x" << os.h;
    }
  }
}

// The software window as the game makes it: the stage's renderer on a surface of its own, the
// target stretched onto an (offscreen) window's surface.
struct SoftwareWindow {
  SDL_Window* window = nullptr;
  SDL_Surface* canvas = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* stage = nullptr;
  SoftwareWindow(int w, int h) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("stretch", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    canvas = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGB888);
    renderer = SDL_CreateSoftwareRenderer(canvas);
    stage = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, 800, 480);
  }
  ~SoftwareWindow() {
    if (stage) SDL_DestroyTexture(stage);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (canvas) SDL_FreeSurface(canvas);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void paint(const SDL_Rect& where, unsigned seed) { paintSquares(renderer, stage, where, seed); }
  std::vector<uint32_t> pixels() {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
      auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      out.insert(out.end(), row, row + s->w);
    }
    return out;
  }
};

TEST(StretchCopy, OnTheWindowsSurfaceStretchingWhatChangedGivesTheWholeStretchsPixels) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<SDL_Rect> changed;
    bool parts;
  };
  const Case cases[] = {
      {"one rectangle", 1280, 768, {{401, 203, 37, 21}}, true},
      {"at the stage's corners", 1280, 768, {{0, 0, 30, 20}, {771, 463, 29, 17}}, true},
      {"overlapping", 1280, 768, {{100, 100, 60, 60}, {130, 120, 60, 60}}, true},
      {"a ratio with no exact step", 1000, 600, {{333, 111, 50, 60}}, true},
      {"an odd size", 801, 479, {{333, 111, 50, 60}, {0, 470, 800, 10}}, true},
      {"a down-scale", 640, 384, {{333, 111, 50, 60}}, true},
      {"the same size", 800, 480, {{333, 111, 50, 60}}, true},
      {"most of the stage", 1280, 768, {{0, 0, 700, 400}}, true},
      {"nearly all of the stage", 1280, 768, {{0, 0, 790, 470}}, false},
  };
  for (const Case& c : cases) {
    SoftwareWindow partial(c.w, c.h), whole(c.w, c.h);
    ASSERT_TRUE(partial.stage && whole.stage) << SDL_GetError();
    StretchCopy parts(partial.renderer, partial.window), all(whole.renderer, whole.window);
    partial.paint({0, 0, 800, 480}, 1);
    parts.whole(partial.stage);  // the previous frame
    ASSERT_TRUE(parts.present()) << SDL_GetError();
    whole.paint({0, 0, 800, 480}, 1);
    unsigned seed = 2;
    for (const SDL_Rect& r : c.changed) {
      partial.paint(r, seed);
      whole.paint(r, seed++);
    }
    EXPECT_EQ(parts.changed(partial.stage, c.changed), c.parts) << c.what;
    EXPECT_TRUE(parts.present()) << c.what;
    all.whole(whole.stage);
    EXPECT_TRUE(all.present()) << c.what;
    std::vector<uint32_t> got = partial.pixels(), want = whole.pixels();
    ASSERT_EQ(got.size(), want.size());
    size_t wrong = 0;
    for (size_t i = 0; i < got.size(); ++i) wrong += got[i] != want[i];
    EXPECT_EQ(wrong, 0u) << c.what;
  }
}

// A window dragged to another size between frames: the next frame is stretched whole, over all of
// the new surface.
TEST(StretchCopy, AfterTheWindowChangesSizeTheNextFrameIsWhole) {
  SoftwareWindow w(1280, 768);
  ASSERT_TRUE(w.stage) << SDL_GetError();
  StretchCopy stretcher(w.renderer, w.window);
  w.paint({0, 0, 800, 480}, 1);
  stretcher.whole(w.stage);
  ASSERT_TRUE(stretcher.present());
  SDL_SetWindowSize(w.window, 1000, 600);
  SDL_PumpEvents();
  EXPECT_FALSE(stretcher.changed(w.stage, {{10, 10, 20, 20}}));
  EXPECT_TRUE(stretcher.present()) << SDL_GetError();
  SDL_Surface* s = SDL_GetWindowSurface(w.window);
  ASSERT_EQ(s->w, 1000);
  std::vector<uint32_t> stage(800 * 480), want(1000 * 600);
  SDL_SetRenderTarget(w.renderer, w.stage);
  SDL_RenderReadPixels(w.renderer, nullptr, SDL_PIXELFORMAT_RGB888, stage.data(), 800 * 4);
  SDL_SetRenderTarget(w.renderer, nullptr);
  LinearStretch reference;
  reference.setSizes(800, 480, 1000, 600);
  reference.run(stage.data(), 800 * 4, want.data(), 1000 * 4, {0, 0, 1000, 600});
  EXPECT_EQ(w.pixels(), want);
}

}  // namespace
}  // namespace platform
