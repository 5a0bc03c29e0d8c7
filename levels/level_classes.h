#pragma once
// Binds every level class and the clips of every scene to their art symbols.

namespace velmora {
void registerLevelClasses();
}
