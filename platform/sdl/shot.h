#pragma once
// A PNG of the stage as the window shows it, for the headless driver's `shot` command.

#include <string>

#include "engine/stage.h"

namespace platform {

// Draws the stage as the window would show it, with the software renderer, into a PNG of the
// stage's size; false with a message on failure. Works with no window (SDL video "offscreen"
// or "dummy" driver, or a software renderer on an SDL_Surface).
bool saveStagePng(const engine::Stage& stage, const std::string& path, std::string& error);

}  // namespace platform
