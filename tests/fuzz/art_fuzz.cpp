// Feeds arbitrary text to the art loader. It may only ever answer with an ArtLoadError; what it
// accepts must build: every clip, on each of its first frames.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/art_loader.h"
#include "engine/library.h"

namespace {

using namespace engine;

// An upper bound of the nodes a clip builds on any one frame (saturating): ten clips of ten clips
// of ten ... loads fine and is correct, but building it would take forever.
size_t treeSize(const ClipDef* c, std::map<const ClipDef*, size_t>& sizes) {
  constexpr size_t kCap = 1'000'000;
  if (auto it = sizes.find(c); it != sizes.end()) return it->second;
  size_t n = 1;
  for (auto& p : c->placements) {
    n += p.symbol.kind == SymbolKind::Clip ? treeSize(p.symbol.clip, sizes) : 1;
    n = std::min(n, kCap);
  }
  return sizes[c] = n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  library().clear();
  try {
    loadArtText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.yaml", ART_FUZZ_DIR);
  } catch (const ArtLoadError&) {
    library().clear();
    return 0;
  }
  std::map<const ClipDef*, size_t> sizes;
  for (auto& [name, def] : library().clips()) {
    if (treeSize(def, sizes) > 5000) continue;
    auto clip = std::static_pointer_cast<Clip>(library().build(name));
    for (int f = 1; f <= std::min(clip->frames(), 60); ++f) clip->stopAt(f);
  }
  library().clear();
  return 0;
}
