#pragma once
// Binds every class of the game module to its art symbol, and tells the driver where the running
// level is. Called by the module's exported entry, and directly by tests.

namespace velmora {
void registerGameClasses();
}
