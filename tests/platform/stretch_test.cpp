// The window's stretch of only what changed gives the pixels of a whole stretch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/sdl/stretch_copy.h"

namespace platform {
namespace {

// A software renderer over a window-sized surface, with the stage target, as the window has them.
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
  // Small squares of random colours, so that the filter mixes neighbours everywhere.
  void paint(const SDL_Rect& where, unsigned seed) {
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

}  // namespace
}  // namespace platform
