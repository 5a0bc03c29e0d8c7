#pragma once
// The font files the renderer uses, at their Debian locations.

#include <optional>
#include <string>

namespace platform {

struct FontFiles {
  std::string regular;  // DejaVu Sans
  std::string bold;     // DejaVu Sans Bold
  std::string emoji;    // Noto Color Emoji
};

// Finds every font; on a missing one returns none and sets `error` to a message naming the file
// and the package that provides it.
std::optional<FontFiles> findFonts(std::string& error);

}  // namespace platform
