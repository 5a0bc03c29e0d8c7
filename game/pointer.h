#pragma once
// The system pointer, shown and hidden by screens and levels (no nesting count).

#include "engine/stage.h"

namespace velmora {

inline void showPointer() {
  if (auto* st = engine::Stage::current()) st->showPointer();
}
inline void hidePointer() {
  if (auto* st = engine::Stage::current()) st->hidePointer();
}

}  // namespace velmora
