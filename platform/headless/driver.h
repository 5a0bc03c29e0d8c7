#pragma once
// The headless driver's command set: one command a line, one answer each ("ok ..." or
// "error: ..."), so tests and scripts can play the game. Kept apart from the input loop so tests
// can run it in-process.
//
// PATH is dot-separated instance names. Its first segment is `host` (the host's root clip),
// `game` (the game object), `screen` (the game object's child at index 0), `level` (the running
// level) or `stage`; any other first segment names the first shown node of that name on the
// stage, front to back. The segments after it are direct children.

#include <string>

#include "platform/headless/headless_platform.h"

namespace platform {

class Driver {
 public:
  explicit Driver(HeadlessPlatform& platform) : platform_(platform) {}

  // The answer to one command line: one line, without its newline; `tree` answers its count line
  // and then one line a node, joined by newlines. Never throws.
  std::string handle(const std::string& line);

  // `quit` was given, or the game stopped.
  bool quitRequested() const { return quit_; }
  // A fault inside a tick stopped the game: its message, else empty. Every later command answers
  // with it, and the program ends with status 1.
  const std::string& stopped() const { return stopped_; }

 private:
  std::string run(const std::string& line);
  void tick();  // one tick; a fault in it stops the game
  std::string stopped_;
  HeadlessPlatform& platform_;
  bool quit_ = false;
};

}  // namespace platform
