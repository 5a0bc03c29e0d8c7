#pragma once
// The scripted clips of level 4: the baby in bed and her request bubble, her poses' body clips
// (comfort, meal, syrup, stories, sleep and waking), the bowls, the glass and the syrup on the
// bed table, the oil bottle, the pillows, the night clock and the room's background.

#include "levels/common/level_clip.h"

namespace velmora {

#define VELMORA_CLIP(name)        \
  class name : public LevelClip { \
   public:                        \
    name();                       \
  };

// The scene.
VELMORA_CLIP(Mc_Babysittingstep_04_594)
VELMORA_CLIP(hintanimationthinkingPimsyste04_687)
VELMORA_CLIP(oilbottle_558)
VELMORA_CLIP(Symbol131_561)
VELMORA_CLIP(clockanimation2_590)
VELMORA_CLIP(bg_l4)

// Comfort and the closing sequence.
VELMORA_CLIP(bodyBabylaughing1_634)
VELMORA_CLIP(bodyBabydressupstep4_625)
VELMORA_CLIP(bodyBabydropoil_626)
VELMORA_CLIP(bodyBabyrubtheoil_629)
VELMORA_CLIP(bodyBabylaughing_630)
VELMORA_CLIP(bodyBabydressdownstep4_631)
VELMORA_CLIP(bodyBabytoyani_632)
VELMORA_CLIP(bodyBabyclapping_635)
VELMORA_CLIP(bodyBabynormalstep04_621)
VELMORA_CLIP(bodyBabymovehandonstomach2_682)

// The meal.
VELMORA_CLIP(yogurtbowlani_611)
VELMORA_CLIP(mashedbananabowlani_602)
VELMORA_CLIP(bodyBabyeatinganimation_649)
VELMORA_CLIP(bodyBabybananaeatinganimationcopy_652)
VELMORA_CLIP(bodyBabywaterdrink4_650)
VELMORA_CLIP(bodyBabyglass_024_651)
VELMORA_CLIP(bodyBabysaynono_646)
VELMORA_CLIP(bodyBabysaynono2_647)
VELMORA_CLIP(bodyBabytoyanitable_648)
VELMORA_CLIP(bodyBabylaughsit4_641)
VELMORA_CLIP(bodyBabycrysit4_640)
VELMORA_CLIP(bodyBabyhappysit4_642)
VELMORA_CLIP(foodtablebed_638)
VELMORA_CLIP(glasswithwater_599)

// The syrup.
VELMORA_CLIP(ani_620)
VELMORA_CLIP(bodyBabysyrupdrinkanimation_657)

// Bedtime and the night.
VELMORA_CLIP(bodyBabynormalsit21_658)
VELMORA_CLIP(bodyBabynormalreadbook_659)
VELMORA_CLIP(bodyBabythinking_666)
VELMORA_CLIP(hintanimationthinking_667)
VELMORA_CLIP(bodyBabylaughbook_672)
VELMORA_CLIP(bodyBabynormalyawing_673)
VELMORA_CLIP(bodyBabydressupstep4sleep_676)
VELMORA_CLIP(bodyBabydressupstep4sleeploop_677)
VELMORA_CLIP(bodyBabydressupstep4sleeploopcopy_358)
VELMORA_CLIP(bodyBabydressupstep4eyesopen_678)
VELMORA_CLIP(bodyBabydressupstep4yawinganimation_679)

#undef VELMORA_CLIP

void registerLevel4Classes();

}  // namespace velmora
