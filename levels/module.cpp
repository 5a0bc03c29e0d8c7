// The game module's one entry: the host calls it once the module is loaded, and from then on finds
// the game's classes by name in the shared class registry.

#include "game/game_classes.h"
#include "levels/level_classes.h"

extern "C" __attribute__((visibility("default"))) void velmora_register_classes() {
  velmora::registerGameClasses();
  velmora::registerLevelClasses();
}
