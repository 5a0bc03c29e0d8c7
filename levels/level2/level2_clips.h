#pragma once
// The scripted clips of level 2: the request bubbles, the mother's phone call and talk, the
// baby's poses, the swing and the heating pad.

#include "levels/common/level_clip.h"

namespace velmora {

VELMORA_CLIP(hintanimationthinkingPimsyste02_393)   // the baby's request bubble
VELMORA_CLIP(hintMom_l2)                            // the mother's thought bubble (`hintM`)
VELMORA_CLIP(momstep2talkstodoctor_366)             // the mother phoning the doctor
VELMORA_CLIP(momstep2talkstoPimsy_378)              // the mother talking to the baby
VELMORA_CLIP(Symbol80_382)                          // the mother walking away
VELMORA_CLIP(hintanimation1_379)                    // the mother's speech bubble
VELMORA_CLIP(bodyBabycryholdinghisstomach_347)      // crying, holding her stomach
VELMORA_CLIP(bodyBabyglass_021_349)                 // drinking the glass of water
VELMORA_CLIP(bodyBabywatchtenseholdingstomach_353)  // tense, holding her stomach
VELMORA_CLIP(swing_332)                             // swinging and laughing
VELMORA_CLIP(bodyBaby3_4sleep_336)                  // falling asleep on the swing
VELMORA_CLIP(bodyBaby3_4sleepholdherstomach_340)    // woken on the swing by the ache
VELMORA_CLIP(bodyBaby3_4cry1_342)                   // crying on the swing
VELMORA_CLIP(bodyBabydressupstep4sleepcopy2_360)    // the heating pad on her tummy
VELMORA_CLIP(warmpad_317)                           // the heating pad (`heating_pad`)

void registerLevel2Classes();

}  // namespace velmora
