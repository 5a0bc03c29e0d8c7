#pragma once
// The files the art names, checked at start: every picture must be one and every sound must
// decode, so that a broken file stops the start with its message instead of showing nothing or
// staying silent much later. Both the window and the headless driver run it; nothing is played.

#include <string>
#include <string_view>

namespace platform {

// Checks the pictures of every drawing in engine::library() and the sounds that
// `<artDir>/sounds/manifest.txt` lists. Throws engine::ArtLoadError "FILE:LINE: what is wrong",
// FILE and LINE being where the art names the file (its drawing, its manifest line).
void checkArtFiles(const std::string& artDir);

// The art as the program needs it: it loads (engine::loadArt), every file it names decodes, and
// it holds all that the requirement tables (engine/art_needs.h) ask for. Throws
// engine::ArtLoadError; when the tables find problems, what() names each one on a line of its own.
void loadCheckedArt(const std::string& artDir);

// The single checks, for tests: an empty answer when the content is sound, else what is wrong.
std::string svgProblem(std::string_view text);
std::string soundProblem(std::string_view bytes);

}  // namespace platform
