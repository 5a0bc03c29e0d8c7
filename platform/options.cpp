// The command line and where the program lives. Both modes (window and headless) share these.

#include <unistd.h>

#include <charconv>
#include <climits>
#include <string_view>

#include "platform/app.h"

namespace platform {

namespace {

// Succeeds only when the number fills the whole string: "12" passes, while "12x", " 12" and an
// empty string fail. A number too large for T fails through ec. After "12x" the output already
// holds 12, so callers must go by the result and not by the value.
template <class T>
bool parseWhole(std::string_view s, T& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// "WxH" with both sides positive.
bool parseScreen(std::string_view s, engine::ScreenSize& out) {
  // Splits at the first x: "1280x800" gives 1280 and 800. "1x2x3" fails because the rest, "2x3",
  // is not a whole number.
  auto x = s.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  if (!parseWhole(s.substr(0, x), w) || !parseWhole(s.substr(x + 1), h)) return false;
  if (w <= 0 || h <= 0) return false;
  out = {w, h};
  return true;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Every option but --headless takes a value in the next argument.
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = "option " + std::string(arg) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!parseWhole(v, o.seed)) {
        error = "--seed needs a whole number >= 0, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (arg == "--screen") {
      if (!value(v)) return std::nullopt;
      engine::ScreenSize size;
      if (!parseScreen(v, size)) {
        error = "--screen needs WIDTHxHEIGHT (for example 1280x800), not '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.screen = size;
    } else if (arg == "--arch") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = "--arch needs a name";
        return std::nullopt;
      }
      o.arch = std::string(v);
    } else if (arg == "--module-dir") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = "--module-dir needs a directory";
        return std::nullopt;
      }
      o.moduleDir = std::string(v);
    } else {
      error = "unknown option '" + std::string(arg) + "'";
      return std::nullopt;
    }
  }
  if (!o.moduleDir.empty() && !o.headless) {
    error = "--module-dir goes with --headless only (the window loads the game beside itself)";
    return std::nullopt;
  }
  // Everything the program loads lies beside the executable, never in the current directory:
  // when that directory is unknown the art folder stays empty, and the program loads nothing.
  std::string dir = executableDir();
  if (dir.empty()) return o;
  if (o.moduleDir.empty()) o.moduleDir = dir;
  o.artDir = dir + "/art";
  return o;
}

std::string executableDir(const char* selfLink) {
  char buf[PATH_MAX];
  ssize_t n = readlink(selfLink, buf, sizeof buf - 1);
  if (n <= 0) return "";
  std::string path(buf, static_cast<size_t>(n));
  auto slash = path.rfind('/');
  if (slash == std::string::npos || path[0] != '/') return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace platform
