#pragma once
// How the program starts: its options, and the two ways to run it (a window, or the headless
// driver reading commands). The content is made by a setup function once the platform is ready.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/services.h"
#include "engine/stage.h"

namespace platform {

struct Options {
  bool headless = false;
  uint64_t seed = 1;
  std::optional<engine::ScreenSize> screen;  // --screen WxH
  std::optional<std::string> arch;           // --arch NAME
  std::string moduleDir;                     // --module-dir DIR (default: beside the executable)
  std::string artDir;  // the art library (beside the executable); empty when that is unknown
};

// Parses the command line. On a bad option returns none and sets `error` to a message naming it.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

// The directory that holds the running executable, read from `selfLink`; empty when it cannot be
// found (the program then loads nothing rather than guess).
inline constexpr const char* kSelfLink = "/proc/self/exe";
std::string executableDir(const char* selfLink = kSelfLink);

// Fills the stage once the platform's services are installed.
using Setup = std::function<void(engine::Stage&)>;

// A window with sound; returns the exit status.
int runWindow(const Options& options, const Setup& setup);
// No window and no sound device: one command a line on `in`, one answer a line on `out`.
int runHeadless(const Options& options, const Setup& setup, std::istream& in, std::ostream& out);

}  // namespace platform
