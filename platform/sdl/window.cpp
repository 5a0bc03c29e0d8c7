// The program in a window: SDL2 video, the mixer, and the main loop that feeds the stage its
// events and its ticks, 25 a second of real time.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "engine/drawables.h"
#include "platform/app.h"
#include "platform/sdl/input.h"
#include "platform/sdl/module_loader.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/stage_renderer.h"
#include "platform/sdl/stretch.h"
#include "platform/sdl/stretch_copy.h"

namespace platform {

namespace {

constexpr double kTickSeconds = 0.04;
// After a stall (a dragged window, a slow machine) the game catches up this many ticks at most
// and then goes on from now, rather than racing through the backlog.
constexpr int kMaxCatchUp = 3;
constexpr int kWindowWidth = 1280, kWindowHeight = 768;

// Runs one piece of the game's work; an error ends that piece only, not the program.
template <class F>
void guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    std::cerr << "velmora: error: " << e.what() << "\n";
  }
}

std::string baseDir() {
  std::string dir;
  if (char* p = SDL_GetBasePath()) {
    dir = p;
    SDL_free(p);
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir.empty() ? "." : dir;
}

// A machine with a graphics device has a DRM render node; without one, any OpenGL is Mesa's
// software rasteriser, slower here than SDL's own software renderer.
bool hasRenderNode() {
  for (int i = 128; i < 136; ++i) {
    std::string node = "/dev/dri/renderD" + std::to_string(i);
    if (SDL_RWops* f = SDL_RWFromFile(node.c_str(), "rb")) {
      SDL_RWclose(f);
      return true;
    }
  }
  return false;
}

// Whether an OpenGL renderer draws through a software rasteriser after all.
bool glIsSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return false;
  std::string n(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (n.find(soft) != std::string::npos) return true;
  return false;
}

// The stage's renderer. With `canvas` set, a software one that draws on that surface of its own
// (the stage goes to a target of it, stretched onto the window's surface by StretchCopy); else
// one on the window.
SDL_Renderer* makeRenderer(SDL_Window* window, SDL_Surface*& canvas) {
  // A software renderer when asked for or when there is no graphics hardware (it also saves the
  // GPU set-up time), else the GPU with software as the fallback.
  bool software = !SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE);
#ifdef __linux__
  if (!software && !hasRenderNode()) software = true;
#endif
  SDL_Renderer* r = nullptr;
  if (!software) {
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (r && glIsSoftware(r)) {
      SDL_DestroyRenderer(r);
      r = nullptr;
      software = true;
    }
  }
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (r) return r;
  // Our own stretch onto the window's surface needs its pixels 32 bits wide; SDL's software
  // renderer on the window does the rest.
  Uint32 format = SDL_GetWindowPixelFormat(window);
  if (SDL_BYTESPERPIXEL(format) == 4) {
    canvas = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, format);
    if (canvas) r = SDL_CreateSoftwareRenderer(canvas);
    if (r) return r;
    if (canvas) SDL_FreeSurface(canvas);
    canvas = nullptr;
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Everything SDL, in the order it is torn down.
struct Video {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* canvas = nullptr;  // what a software renderer of the stage draws on
  SDL_Texture* target = nullptr;
  int targetWidth = 0, targetHeight = 0;
  int targetsMade = 0;  // a new target holds nothing of the frames before it
  SDL_Cursor* hand = nullptr;
  ~Video() {
    if (hand) SDL_FreeCursor(hand);
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (canvas) SDL_FreeSurface(canvas);
    if (window) SDL_DestroyWindow(window);
  }
  bool ensureTarget(int w, int h) {
    if (target && targetWidth == w && targetHeight == h) return true;
    if (target) SDL_DestroyTexture(target);
    ++targetsMade;
    // In the window's format where that is one the pictures blit to directly, so the stretch
    // to the window converts nothing.
    Uint32 format = SDL_GetWindowPixelFormat(window);
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888)
      format = SDL_PIXELFORMAT_ARGB8888;
    target = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target)
      target =
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    targetWidth = w;
    targetHeight = h;
    if (target) {
      SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);  // it is opaque: a plain stretch
    }
    return target != nullptr;
  }
};

int loop(const Options& options, const Setup& setup, Video& video, const FontFiles& fonts) {
  std::string artDir = options.artDir.empty() ? baseDir() + "/art" : options.artDir;
  std::string moduleDir = options.moduleDir.empty() ? baseDir() : options.moduleDir;

  SdlSound sound(artDir);
  SdlLinks links;
  NoAnalytics analytics;
  SdlDevice device(options);
  SdlModules modules(moduleDir);
  StageRenderer painter(video.renderer, fonts);
  // The stage target keeps its pixels between frames and only the stage draws on it.
  painter.setRedrawChanges(true);
  device.setCollector([&painter] { painter.dropUnused(); });
  installBitmapRenderer(painter);
  StretchCopy stretcher(video.renderer, video.canvas ? video.window : nullptr);
  bool presentFailed = false;
  // A software renderer draws on the window's own surface (itself or through the stretch), which
  // keeps what it showed; a GPU back buffer does not.
  SDL_RendererInfo info{};
  bool keepsOutput =
      SDL_GetRendererInfo(video.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);

  engine::setServices({&sound, &links, &analytics, &device, &modules});
  // The stage goes first, while the services still work; then nothing may reach them.
  struct Uninstall {
    ~Uninstall() {
      engine::setServices({});
      engine::Bitmap::setRenderer(nullptr);
    }
  } uninstall;
  auto stage = std::make_shared<engine::Stage>(800, 480);
  device.setStage(stage.get());

  setup(*stage);  // its errors (a broken art file ...) go to the caller, who words them

  InputTranslator input;
  const double frequency = double(SDL_GetPerformanceFrequency());
  const uint64_t start = SDL_GetPerformanceCounter();
  auto now = [&] { return double(SDL_GetPerformanceCounter() - start) / frequency; };
  double nextTick = kTickSeconds;
  // The first frame goes up at once, without waiting for the first tick.
  bool redraw = true, hurry = true, handShown = false, pointerShown = true;
  // The window needs the stage put up again even where the stage did not change.
  bool present = true;

  while (!device.exitRequested()) {
    // Sleep until an event or the next tick, unless deferred work queued more of itself.
    int waitMs = hurry ? 0 : int(std::ceil((nextTick - now()) * 1000));
    SDL_Event e;
    bool have = waitMs > 0 ? SDL_WaitEventTimeout(&e, std::min(waitMs, 40)) : SDL_PollEvent(&e);
    bool quit = false;
    for (; have && !quit; have = SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET) redraw = present = true;
      if (e.type == SDL_RENDER_TARGETS_RESET) painter.invalidate();
      if (e.type == SDL_RENDER_DEVICE_RESET) {
        painter.dropAll();
        painter.invalidate();
        present = true;
        if (video.target) SDL_DestroyTexture(video.target);
        video.target = nullptr;
        redraw = true;
      }
      int ww = 0, wh = 0;
      SDL_GetWindowSize(video.window, &ww, &wh);
      auto vp = device.viewport();
      InputAction a = input.translate(e, Stretch::of(ww, wh, vp.width, vp.height));
      if (a.kind == InputAction::Kind::Quit) quit = true;
      // What input changes shows with the next tick's frame, 25 a second like everything else.
      if (a.kind != InputAction::Kind::None) guarded([&] { deliver(*stage, a); });
    }
    if (quit || device.exitRequested()) break;

    int ran = 0;
    guarded([&] { ran = engine::runLater(); });
    hurry = ran > 0;

    double t = now();
    // The mixer opens once the first frame is up, as the first tick comes round (finding that a
    // machine has no sound card can take a tenth of a second).
    if (t >= nextTick) sound.open();
    if (sound.isOpen()) sound.startReady();
    for (int n = 0; t >= nextTick && n < kMaxCatchUp; ++n) {
      // A fault inside a tick would come again with every tick after it: the game stops.
      try {
        stage->tick(kTickSeconds);
      } catch (const std::exception& e) {
        std::cerr << "velmora: error: " << e.what() << "\n";
        sound.stopAll();
        return 1;
      }
      nextTick += kTickSeconds;
      redraw = true;
    }
    if (t >= nextTick) nextTick = t + kTickSeconds;
    if (device.exitRequested()) break;

    bool hand = stage->wantsHandCursor();
    if (hand != handShown) {
      SDL_SetCursor(hand ? video.hand : SDL_GetDefaultCursor());
      handShown = hand;
    }
    if (stage->pointerShown() != pointerShown) {
      pointerShown = stage->pointerShown();
      SDL_ShowCursor(pointerShown ? SDL_ENABLE : SDL_DISABLE);
    }

    if (!redraw) continue;
    redraw = false;
    auto vp = device.viewport();
    int made = video.targetsMade;
    if (!video.ensureTarget(vp.width, vp.height)) {
      std::cerr << "velmora: cannot make the stage's render target: " << SDL_GetError() << "\n";
      return 1;
    }
    if (video.targetsMade != made) painter.invalidate();
    SDL_SetRenderTarget(video.renderer, video.target);
    painter.drawStage(*stage);
    SDL_SetRenderTarget(video.renderer, nullptr);
    if (painter.changed().empty() && !present) {
      painter.endFrame();  // nothing moved: the window still shows this frame
      continue;
    }
    // Stretched over the whole window, no aspect kept, so nothing needs clearing first.
    if (present || !keepsOutput)
      stretcher.whole(video.target);
    else
      stretcher.changed(video.target, painter.changed());
    present = false;
    if (!stretcher.present()) {
      if (!presentFailed)
        std::cerr << "velmora: cannot put the frame on the window: " << SDL_GetError() << "\n";
      presentFailed = present = true;  // the next frame tries again, whole
    }
    painter.endFrame();
  }
  sound.stopAll();
  return 0;
}

}  // namespace

int runWindow(const Options& options, const Setup& setup) {
  std::string error;
  auto fonts = findFonts(error);
  if (!fonts) {
    std::cerr << "velmora: " << error << "\n";
    return 1;
  }
  if (const char* sw = SDL_getenv("VELMORA_SOFTWARE"); sw && std::string(sw) == "1")
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "velmora: cannot start SDL video: " << SDL_GetError() << "\n";
    return 1;
  }
  if (TTF_Init() != 0) {
    std::cerr << "velmora: cannot start the font renderer: " << TTF_GetError() << "\n";
    SDL_Quit();
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);

  int status = 1;
  std::exception_ptr failure;
  {
    Video video;
    int w = kWindowWidth, h = kWindowHeight;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      w = std::min(w, mode.w);
      h = std::min(h, mode.h);
    }
    video.window = SDL_CreateWindow("Pimsy", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                    SDL_WINDOW_RESIZABLE);
    if (video.window) video.renderer = makeRenderer(video.window, video.canvas);
    if (!video.renderer) {
      std::cerr << "velmora: cannot open the window: " << SDL_GetError() << "\n";
    } else {
      video.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
      SDL_DisableScreenSaver();
      try {
        status = loop(options, setup, video, *fonts);
      } catch (...) {
        failure = std::current_exception();
      }
    }
  }
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  if (failure) std::rethrow_exception(failure);
  return status;
}

}  // namespace platform
