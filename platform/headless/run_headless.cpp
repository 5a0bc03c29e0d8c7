// The headless program: the platform, the content, then one answer per command line until the
// input ends, `quit` is given or the game asks to exit.

#include <iostream>
#include <istream>
#include <ostream>

#include "engine/random.h"
#include "platform/app.h"
#include "platform/headless/driver.h"
#include "platform/headless/headless_platform.h"

namespace platform {

int runHeadless(const Options& options, const Setup& setup, std::istream& in, std::ostream& out) {
  HeadlessPlatform platform(options);
  engine::Random::get().seed(options.seed);
  setup(platform.stage());
  Driver driver(platform);
  // The game may end at any command, even while setting up; "exit" tells the script so.
  auto exited = [&] {
    if (!platform.exitRequested()) return false;
    out << "exit" << std::endl;
    return true;
  };
  if (exited()) return 0;
  std::string line;
  while (std::getline(in, line)) {
    out << driver.handle(line) << std::endl;
    if (!driver.stopped().empty()) {
      std::cerr << "velmora: error: " << driver.stopped() << "\n";
      return 1;
    }
    if (exited() || driver.quitRequested()) return 0;
  }
  return 0;
}

}  // namespace platform
