// Start-up time: from entering main to the first frame presented in the window, in milliseconds,
// with the demo's art loaded and its scene built, as the program starts.
//
//   startup_bench [RUNS]      (run it under a display, e.g. xvfb-run; VELMORA_SOFTWARE=1 for the
//                              software renderer)

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "engine/art_loader.h"
#include "engine/library.h"
#include "engine/services.h"
#include "platform/app.h"

namespace {

using Clock = std::chrono::steady_clock;

double once() {
  auto start = Clock::now();
  double ms = -1;
  platform::Options options;
  options.artDir = VELMORA_ART_SOURCE;
  options.moduleDir = "/nonexistent";
  platform::Setup setup = [&](engine::Stage& stage) {
    engine::library().clear();
    // The demo alone: the rest of the art grows with the game and is not what is measured here.
    std::ifstream in(options.artDir + "/demo/demo.yaml");
    std::stringstream text;
    text << in.rdbuf();
    engine::loadArtText(text.str(), "demo/demo.yaml", options.artDir);
    stage.add(engine::library().build("Demo_scene"));
    // Deferred work runs before each frame is drawn; work it queues runs right after that frame
    // is presented, without waiting for the next tick.
    engine::later([&] {
      engine::later([&] {
        ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        engine::services().device->exit();
      });
    });
  };
  int status = platform::runWindow(options, setup);
  if (status != 0) std::cerr << "the window ended with status " << status << "\n";
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(once());
  // The first start in a process is the one a player sees; later ones pay for SDL starting again
  // after a full shutdown, which is slower.
  double first = times.front();
  std::sort(times.begin(), times.end());
  std::cout << "start-up to the first frame presented: first " << first << " ms; over " << runs
            << " runs median " << times[times.size() / 2] << " ms, best " << times.front()
            << " ms, worst " << times.back() << " ms\n";
  return times.front() < 0 ? 1 : 0;
}
