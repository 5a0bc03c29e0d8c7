#pragma once
// The scripted clips of level 1's second half: the nuts, the ball, the bee rocker, the way out of
// the bathroom, the drink and the third
// stomach ache.

#include "levels/common/level_clip.h"

namespace velmora {

// The nuts, on `baby`.
VELMORA_CLIP(bodyBabynormalsitlidani_292)      // opening the nuts jar
VELMORA_CLIP(bodyBabynormalsitnutseating_293)  // eating the nuts
VELMORA_CLIP(bodyBabymovehandonstomach_294)    // full, rubbing her tummy
VELMORA_CLIP(bodyBabydone_295)                 // the jar closed and flown back
VELMORA_CLIP(bodyBabylaughsitstep1A_291)       // laughing, arms up
// The ball, on `baby_floor`.
VELMORA_CLIP(bodyBabynorma1ballani_268)              // throwing and catching the ball
VELMORA_CLIP(bodyBabynorma1ballaniwstomachpain_271)  // the ball put back, the ache starting
VELMORA_CLIP(bodyBabyclapingrere_280)                // aching on the floor
// The bee rocker, on `bee`.
VELMORA_CLIP(anim_244)            // rocking and laughing
VELMORA_CLIP(animpain_251)        // the rocking dying down as the ache comes
VELMORA_CLIP(animpainnormal_252)  // aching on the rocker
// The way out of the bathroom, on `baby_tired`.
VELMORA_CLIP(Symbol167copy_240)          // coming out of the bathroom
VELMORA_CLIP(bodyBabynormal1_239)        // waiting at the door, calm
VELMORA_CLIP(bodyBabynormalcomeing_233)  // waiting at the door, tired
VELMORA_CLIP(bodyBabysobing_236)         // waiting at the door, sobbing
VELMORA_CLIP(bodyBabycry1_238)           // sobbing, sitting
// The drink and the third ache.
VELMORA_CLIP(bodyBabywaterdrink_297)             // drinking the glass of water
VELMORA_CLIP(bodyBabyglass_01_299)               // the empty glass flown back
VELMORA_CLIP(bodyBabynormalstomachpain_301)      // the ache starting
VELMORA_CLIP(bodyBabynormalstomachpainloop_302)  // aching, rubbing her tummy

void registerSecondHalfClasses();

}  // namespace velmora
