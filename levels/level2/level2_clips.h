#pragma once
// The scripted clips of level 2: the request bubbles, the mother's phone call and talk, the
// baby's poses, the swing and the heating pad.

#include "levels/common/level_clip.h"

namespace velmora {

#define VELMORA_CLIP(name)        \
  class name : public LevelClip { \
   public:                        \
    name();                       \
  };

VELMORA_CLIP(hintanimationthinkingPimsyste02_393)
VELMORA_CLIP(hintMom_l2)
VELMORA_CLIP(momstep2talkstodoctor_366)
VELMORA_CLIP(momstep2talkstoPimsy_378)
VELMORA_CLIP(Symbol80_382)
VELMORA_CLIP(hintanimation1_379)
VELMORA_CLIP(bodyBabycryholdinghisstomach_347)
VELMORA_CLIP(bodyBabyglass_021_349)
VELMORA_CLIP(bodyBabywatchtenseholdingstomach_353)
VELMORA_CLIP(swing_332)
VELMORA_CLIP(bodyBaby3_4sleep_336)
VELMORA_CLIP(bodyBaby3_4sleepholdherstomach_340)
VELMORA_CLIP(bodyBaby3_4cry1_342)
VELMORA_CLIP(bodyBabydressupstep4sleepcopy2_360)
VELMORA_CLIP(warmpad_317)

#undef VELMORA_CLIP

void registerLevel2Classes();

}  // namespace velmora
