#include "levels/level_classes.h"

#include "levels/common/shared_clips.h"
#include "levels/level1/level1_clips.h"
#include "levels/level1/level1b_clips.h"
#include "levels/level2/level2_clips.h"
#include "levels/level3/level3_clips.h"
#include "levels/level4/level4_clips.h"

namespace velmora {

void registerLevelClasses() {
  registerSharedClipClasses();
  registerLevel1Classes();
  registerLevel1bClasses();
  registerLevel2Classes();
  registerLevel3Classes();
  registerLevel4Classes();
}

}  // namespace velmora
