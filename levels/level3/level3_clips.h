#pragma once
// The scripted clips of level 3: the two request bubbles, the doctor, the baby's body clips, the
// baby at the bathroom door, and the props and the prescription popup.

#include "levels/common/level_clip.h"

namespace velmora {

VELMORA_CLIP(hintanimationthinkingPimsyste03_528)      // the doctor's request bubble
VELMORA_CLIP(hintanimationthinkingPimsyste03baby_531)  // the baby's request bubble (`hintB`)
VELMORA_CLIP(doc_in_429)                               // the doctor walking in
VELMORA_CLIP(doc_say_428)                              // the doctor talking
VELMORA_CLIP(doc_WRITING_423)                          // the doctor writing on his clipboard
VELMORA_CLIP(doc_sayno_422)                            // the doctor saying no
VELMORA_CLIP(bodyBabyrattleanimation_470)              // shaking the rattle
VELMORA_CLIP(bodyBabynormal03copy_472)                 // laughing, arms up
VELMORA_CLIP(bodyBabymouth_eyescheck_473)              // the torch at her mouth and eyes
VELMORA_CLIP(bodyBabydressupani_478)                   // shirt up
VELMORA_CLIP(bodyBabyRubthehand_479)                   // the doctor's hand pressing her tummy
VELMORA_CLIP(bodyBabycrying_482)                       // crying on her back
VELMORA_CLIP(bodyBabydressdown_490)                    // shirt down, lying
VELMORA_CLIP(bodyBabydressdowncopy_502)                // shirt down, seated
VELMORA_CLIP(bodyBabytensemood_498)                    // the stomach ache
VELMORA_CLIP(bodyBabyinjection_499)                    // the injection
VELMORA_CLIP(bodyBabycryingloop_500)                   // crying after the prick
VELMORA_CLIP(bodyBabycryingloopbandage_511)            // crying with the plaster on
VELMORA_CLIP(bodyBabyplayingtoy_507)                   // hugging her toy kitty
VELMORA_CLIP(bodyBabysyruponPimsymouth_509)            // the spoon of syrup
VELMORA_CLIP(bodyBabylaughfinalsitcopy2_512)           // the last laugh
VELMORA_CLIP(Mc_Babystanding3_4_Rstep3_517)  // the figure at the bathroom door (`baby_tired`)
VELMORA_CLIP(Pimsycomecopy_522)              // coming out of the bathroom
VELMORA_CLIP(bodyBaby3_4step03copy_523)      // waiting at the door, arms up
VELMORA_CLIP(rattle_446)                     // the rattle
VELMORA_CLIP(kitty_530)                      // the toy kitty
VELMORA_CLIP(syringe_animation_462)          // the syringe filling
VELMORA_CLIP(syrup_01_450)                   // the syrup bottle (`syrup`)
VELMORA_CLIP(dropsyrup_454)                  // the syrup dripping into the spoon
VELMORA_CLIP(Spoonnew_466)                   // the spoon (`spoon`)
VELMORA_CLIP(Symbol116text_525)              // the prescription popup

void registerLevel3Classes();

}  // namespace velmora
