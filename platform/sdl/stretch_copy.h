#pragma once
// The stage target stretched over the window (linear filtering, no aspect kept) and put on the
// screen: all of it, or only around the rectangles of the target that changed, to the same
// pixels.
//
// On a GPU the renderer stretches the target onto its own output. With SDL's software renderer
// the window has no renderer: the stage's renderer draws on a surface of its own, the target's
// pixels are read back and stretched by LinearStretch straight onto the window's surface, and
// only the rectangles written are presented.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/linear_stretch.h"

namespace platform {

class StretchCopy {
 public:
  // Without a window: through `renderer`, onto its output, presented by SDL_RenderPresent. With
  // one: the targets of the software `renderer` onto `window`'s surface, which nothing else may
  // draw on.
  explicit StretchCopy(SDL_Renderer* renderer, SDL_Window* window = nullptr)
      : renderer_(renderer), window_(window) {}
  ~StretchCopy();
  StretchCopy(const StretchCopy&) = delete;
  StretchCopy& operator=(const StretchCopy&) = delete;

  // Stretches `stage` over the output (the window), whole.
  void whole(SDL_Texture* stage);
  // Stretches the parts of `stage` around `changed` (target pixels) over the output, which holds
  // the stretch of the previous frame. Falls back to whole() where parts would not be cheaper or
  // (on a GPU) the sizes do not allow an exact part. True when it stretched parts only.
  bool changed(SDL_Texture* stage, const std::vector<SDL_Rect>& changed);
  // Puts what was stretched since the last present on the screen. False, with SDL's error, when
  // the window could not be drawn on (that frame is lost; the next whole() tries again).
  bool present();

 private:
  bool wholeOnSurface(SDL_Texture* stage);
  // Reads `part` of the current target into the copy of the stage's pixels.
  bool readBack(const SDL_Rect& part);

  SDL_Renderer* renderer_;
  SDL_Window* window_ = nullptr;
  // The GPU's parts are stretched into this first.
  SDL_Texture* scratch_ = nullptr;
  int scratchWidth_ = 0, scratchHeight_ = 0;
  Uint32 scratchFormat_ = 0;
  // Software: the stage's pixels as last read back, what the window's surface shows, and the
  // rectangles of it written since the last present.
  std::vector<uint32_t> stagePixels_;
  int stageWidth_ = 0, stageHeight_ = 0;
  Uint32 stageFormat_ = 0;
  SDL_Surface* shown_ = nullptr;
  int shownWidth_ = 0, shownHeight_ = 0;
  LinearStretch stretch_;
  std::vector<SDL_Rect> written_;
  bool failed_ = false;
};

}  // namespace platform
