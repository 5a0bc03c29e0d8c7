#pragma once
// Reads the art library (the YAML files described in art/README.md) into library().
//
// Loading is strict: whatever the art gets wrong stops the load with one message that names the
// file, the line and the fault, because a forgiving loader would turn a typo into a clip that
// silently misbehaves much later.

#include <stdexcept>
#include <string>

namespace engine {

// A broken art file: what() is "FILE:LINE: message" (FILE relative to the art directory).
class ArtLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ArtStats {
  int files = 0, clips = 0, drawings = 0, texts = 0;
};

// Loads every *.yaml below `artDir` (sorted path order) into library(), then resolves the
// symbols the placements use. Throws ArtLoadError on the first problem. Drawing paths become
// absolute (artDir + relative path) and must exist.
ArtStats loadArt(const std::string& artDir);

// Loads one document from text (for tests and the fuzzer); `fileName` is used in messages and
// `baseDir` to resolve drawing files. With resolve==true the symbols of every placement loaded so
// far are resolved at once; otherwise call resolveArt() after the last document, so that files
// may use each other's symbols.
ArtStats loadArtText(const std::string& text, const std::string& fileName,
                     const std::string& baseDir, bool resolve = true);

// Resolves the placements loaded since the last resolve and checks that no clip contains itself.
// Throws ArtLoadError.
void resolveArt();

}  // namespace engine
