// The program's entry: reads the options, then runs the window or the headless driver with the
// content built from the art library.

#include <SDL.h>

#include <exception>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/art_loader.h"
#include "engine/fields.h"
#include "engine/library.h"
#include "engine/random.h"
#include "host/shell/main_class.h"
#include "platform/app.h"
#include "platform/sdl/art_files.h"
#include "platform/sdl/module_loader.h"

namespace {

const char* const kUsage =
    "usage: velmora [--headless [--module-dir DIR]] [--seed N] [--screen WxH] [--arch NAME]";

// What the program shows once the art is loaded: the host's root clip with its intro, whose start
// button loads the game module.
void buildContent(engine::Stage& stage) {
  host::startHost(stage);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<platform::Options> options = platform::parseOptions(argc, argv, error);
  if (!options) {
    std::cerr << "velmora: " << error << "\n" << kUsage << "\n";
    return 2;
  }
  if (options->artDir.empty()) {
    std::cerr << "velmora: cannot find the program's own directory (" << platform::kSelfLink
              << " cannot be read), so neither its art nor its game can be found\n";
    return 1;
  }
  engine::Random::get().seed(options->seed);
  // SDL's first start of a subsystem may fork a helper (libdbus looking for a session bus), and a
  // fork while other threads run leaves the child any lock they held (the sanitizers' allocator
  // deadlocks on one): it happens here, before the art's threads start.
  struct SdlEvents {
    SdlEvents() { SDL_InitSubSystem(SDL_INIT_EVENTS); }
    ~SdlEvents() { SDL_Quit(); }
  };
  std::optional<SdlEvents> events;
  if (!options->headless) events.emplace();
  // The art loads and is checked while the window opens; the intro's first frame waits for both.
  platform::ArtLoad art(options->artDir);
  platform::Setup setup = [&](engine::Stage& stage) {
    art.finish();
    buildContent(stage);
    // Read ahead while the intro plays, so that Start only binds the game's classes.
    if (auto* modules = dynamic_cast<platform::SdlModules*>(engine::services().modules))
      modules->preload(host::kModuleName);
  };
  try {
    return options->headless ? platform::runHeadless(*options, setup, std::cin, std::cout)
                             : platform::runWindow(*options, setup);
  } catch (const engine::ArtLoadError& e) {
    // "FILE:LINE: what is wrong", as the art checks word it, one problem a line.
    std::cerr << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "velmora: " << e.what() << "\n";
    return 1;
  }
}
