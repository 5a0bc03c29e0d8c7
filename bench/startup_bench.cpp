// Start-up of the real program in a window, set up as velmora's main sets it up: the whole art
// library loaded and checked (its files and the requirement tables), the host with its intro, the
// game module read ahead and loaded from beside the executable when Start is pressed, real sound.
//
//   startup_bench first     from entering main to the first intro frame presented, then exits
//   startup_bench start     plays the intro, presses Start and prints the longest frame of the
//                           two seconds after it (the module's start, its sounds, the menu)
//
// Run it under a display (e.g. xvfb-run); a whole-process timer run on `first` gives exec to the
// first frame. Both print their figure in milliseconds.

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>

#include "engine/library.h"
#include "engine/services.h"
#include "engine/stage.h"
#include "host/shell/main_class.h"
#include "platform/app.h"
#include "platform/sdl/art_files.h"
#include "platform/sdl/module_loader.h"

namespace {

using Clock = std::chrono::steady_clock;
const auto kStart = Clock::now();

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Watches the ticks: the gap between two ticks is the length of the frame between them.
struct Watch : engine::Node {
  bool pressed = false;
  int ticksAfter = 0;
  Clock::time_point last = Clock::now(), pressedAt;
  double longest = 0;
  std::shared_ptr<engine::Node> host;
  void onTick(engine::Event&) {
    auto now = Clock::now();
    double gap = std::chrono::duration<double, std::milli>(now - last).count();
    last = now;
    if (pressed) {
      longest = std::max(longest, gap);
      if (++ticksAfter == 50) {
        std::cout << "longest frame in the 2 s after Start: " << longest << " ms\n";
        engine::services().device->exit();
      }
      return;
    }
    auto* bar = dynamic_cast<engine::Container*>(host.get());
    bar = bar ? bar->findAs<engine::Container>("bar") : nullptr;
    bar = bar ? bar->findAs<engine::Container>("bar") : nullptr;
    engine::Node* start = bar ? bar->find("start2") : nullptr;
    auto box = start && start->shown() && start->onStage() ? start->stageBounds() : std::nullopt;
    auto* stage = engine::Stage::current();
    if (!box || !stage || stage->ticks() < 210) return;
    stage->press(box->centre());
    stage->release(box->centre());
    pressed = true;
    last = Clock::now();
  }
};

}  // namespace

int main(int argc, char** argv) {
  bool first = argc < 2 || std::strcmp(argv[1], "start") != 0;
  platform::Options options;  // the art and the module beside the executable, as velmora has them
  auto watch = std::make_shared<Watch>();
  // As velmora's main has it: SDL's D-Bus helper forked before any other thread runs, the art
  // loaded and checked while the window opens, the game module read ahead once the intro is built.
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  platform::ArtLoad art(platform::executableDir() + "/art");
  platform::Setup setup = [&](engine::Stage& stage) {
    art.finish();
    watch->host = host::startHost(stage);
    if (auto* modules = dynamic_cast<platform::SdlModules*>(engine::services().modules))
      modules->preload(host::kModuleName);
    if (first) {
      // Deferred work runs before each frame is drawn; work it queues runs right after that
      // frame is presented.
      engine::later([] {
        engine::later([] {
          std::cout << "first intro frame presented: " << msSince(kStart) << " ms after main\n";
          engine::services().device->exit();
        });
      });
    } else {
      stage.add(watch);
      watch->listen(engine::EventKind::Tick, watch.get(), &Watch::onTick);
    }
  };
  return platform::runWindow(options, setup);
}
