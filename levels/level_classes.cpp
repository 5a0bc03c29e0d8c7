/*
 * Gathers the registration functions of the shared clips and of levels 1 to 4, level 1 in two
 * halves, into the one call the module entry makes.
 */
#include "levels/level_classes.h"

#include "levels/common/shared_clips.h"
#include "levels/level1/first_half_clips.h"
#include "levels/level1/second_half_clips.h"
#include "levels/level2/level2_clips.h"
#include "levels/level3/level3_clips.h"
#include "levels/level4/level4_clips.h"

namespace velmora {

void registerLevelClasses() {
  registerSharedClipClasses();
  registerFirstHalfClasses();
  registerSecondHalfClasses();
  registerLevel2Classes();
  registerLevel3Classes();
  registerLevel4Classes();
}

}  // namespace velmora
