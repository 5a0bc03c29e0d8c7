/*
 * Draws the stage into an in-memory surface with a software renderer and writes that surface as a
 * PNG. Failures are reported through the error text, and whatever was created is released on the
 * way out.
 */
#include "platform/sdl/shot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/sdl/stage_renderer.h"

namespace platform {

bool saveStagePng(const engine::Stage& stage, const std::string& path, std::string& error) {
  auto fonts = findFonts(error);
  if (!fonts) return false;
  int w = int(std::lround(stage.width())), h = int(std::lround(stage.height()));
  if (w <= 0 || h <= 0) {
    error = "the stage has no size";
    return false;
  }
  // A software renderer over a plain surface needs no video driver at all.
  bool startedTtf = false;
  // Shuts the font library down at the end only if it was started here, so a caller already using
  // it keeps it.
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      error = std::string("cannot start the font renderer: ") + TTF_GetError();
      return false;
    }
    startedTtf = true;
  }
  bool ok = false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
  } else {
    {
      // The inner block destroys the painter while its renderer still exists.
      StageRenderer painter(renderer, *fonts);
      painter.drawStage(stage);
      // Carries out any batched drawing, so the surface holds the full picture before it is saved.
      SDL_RenderFlush(renderer);
    }
    if (IMG_SavePNG(surface, path.c_str()) == 0)
      ok = true;
    else
      error = "cannot write " + path + ": " + IMG_GetError();
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  if (startedTtf) TTF_Quit();
  return ok;
}

}  // namespace platform
