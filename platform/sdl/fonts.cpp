/*
 * Looks for three fonts in fixed system directories and gives back their full paths, or nothing if
 * one is missing. Each font has two candidate directories, and the first that holds the file wins.
 */
#include "platform/sdl/fonts.h"

#include <filesystem>
#include <initializer_list>

namespace platform {

namespace {

bool find(std::initializer_list<const char*> dirs, const char* file, const char* package,
          std::string& out, std::string& error) {
  for (const char* dir : dirs) {
    std::string path = std::string(dir) + "/" + file;
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
      out = path;
      return true;
    }
  }
  error = std::string("font file ") + *dirs.begin() + "/" + file +
          " is missing: install the Debian package " + package;
  return false;
}

}  // namespace

std::optional<FontFiles> findFonts(std::string& error) {
  FontFiles f;
  auto dejavu = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu"};
  auto noto = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/noto"};
  // Stops at the first font not found, so the message names that one even if others are missing
  // too.
  if (!find(dejavu, "DejaVuSans-Bold.ttf", "fonts-dejavu-core", f.bold, error) ||
      !find(dejavu, "DejaVuSans.ttf", "fonts-dejavu-core", f.regular, error) ||
      !find(noto, "NotoColorEmoji.ttf", "fonts-noto-color-emoji", f.emoji, error))
    return std::nullopt;
  return f;
}

}  // namespace platform
