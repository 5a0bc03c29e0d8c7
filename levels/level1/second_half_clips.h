#pragma once
// The scripted clips of level 1's second half: the nuts, the ball, the bee rocker, the way out of
// the bathroom, the drink and the third
// stomach ache.

#include "levels/common/level_clip.h"

namespace velmora {

#define VELMORA_CLIP(name)        \
  class name : public LevelClip { \
   public:                        \
    name();                       \
  };

// The nuts, on `baby`.
VELMORA_CLIP(bodyBabynormalsitlidani_292)
VELMORA_CLIP(bodyBabynormalsitnutseating_293)
VELMORA_CLIP(bodyBabymovehandonstomach_294)
VELMORA_CLIP(bodyBabydone_295)
VELMORA_CLIP(bodyBabylaughsitstep1A_291)
// The ball, on `baby_floor`.
VELMORA_CLIP(bodyBabynorma1ballani_268)
VELMORA_CLIP(bodyBabynorma1ballaniwstomachpain_271)
VELMORA_CLIP(bodyBabyclapingrere_280)
// The bee rocker, on `bee`.
VELMORA_CLIP(anim_244)
VELMORA_CLIP(animpain_251)
VELMORA_CLIP(animpainnormal_252)
// The way out of the bathroom, on `baby_tired`.
VELMORA_CLIP(Symbol167copy_240)
VELMORA_CLIP(bodyBabynormal1_239)
VELMORA_CLIP(bodyBabynormalcomeing_233)
VELMORA_CLIP(bodyBabysobing_236)
VELMORA_CLIP(bodyBabycry1_238)
// The drink and the third ache.
VELMORA_CLIP(bodyBabywaterdrink_297)
VELMORA_CLIP(bodyBabyglass_01_299)
VELMORA_CLIP(bodyBabynormalstomachpain_301)
VELMORA_CLIP(bodyBabynormalstomachpainloop_302)

#undef VELMORA_CLIP

void registerSecondHalfClasses();

}  // namespace velmora
