#pragma once
// The scripted clips of level 3: the two request bubbles, the doctor, the baby's body clips, the
// baby at the bathroom door, and the props and the prescription popup.

#include "levels/common/level_clip.h"

namespace velmora {

#define VELMORA_CLIP(name)        \
  class name : public LevelClip { \
   public:                        \
    name();                       \
  };

VELMORA_CLIP(hintanimationthinkingPimsyste03_528)
VELMORA_CLIP(hintanimationthinkingPimsyste03baby_531)
VELMORA_CLIP(doc_in_429)
VELMORA_CLIP(doc_say_428)
VELMORA_CLIP(doc_WRITING_423)
VELMORA_CLIP(doc_sayno_422)
VELMORA_CLIP(bodyBabyrattleanimation_470)
VELMORA_CLIP(bodyBabynormal03copy_472)
VELMORA_CLIP(bodyBabymouth_eyescheck_473)
VELMORA_CLIP(bodyBabydressupani_478)
VELMORA_CLIP(bodyBabyRubthehand_479)
VELMORA_CLIP(bodyBabycrying_482)
VELMORA_CLIP(bodyBabydressdown_490)
VELMORA_CLIP(bodyBabydressdowncopy_502)
VELMORA_CLIP(bodyBabytensemood_498)
VELMORA_CLIP(bodyBabyinjection_499)
VELMORA_CLIP(bodyBabycryingloop_500)
VELMORA_CLIP(bodyBabycryingloopbandage_511)
VELMORA_CLIP(bodyBabyplayingtoy_507)
VELMORA_CLIP(bodyBabysyruponPimsymouth_509)
VELMORA_CLIP(bodyBabylaughfinalsitcopy2_512)
VELMORA_CLIP(Mc_Babystanding3_4_Rstep3_517)
VELMORA_CLIP(Pimsycomecopy_522)
VELMORA_CLIP(bodyBaby3_4step03copy_523)
VELMORA_CLIP(rattle_446)
VELMORA_CLIP(kitty_530)
VELMORA_CLIP(syringe_animation_462)
VELMORA_CLIP(syrup_01_450)
VELMORA_CLIP(dropsyrup_454)
VELMORA_CLIP(Spoonnew_466)
VELMORA_CLIP(Symbol116text_525)

#undef VELMORA_CLIP

void registerLevel3Classes();

}  // namespace velmora
