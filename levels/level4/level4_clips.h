#pragma once
// The scripted clips of level 4: the baby in bed and her request bubble, her poses' body clips
// (comfort, meal, syrup, stories, sleep and waking), the bowls, the glass and the syrup on the
// bed table, the oil bottle, the pillows, the night clock and the room's background.

#include "levels/common/level_clip.h"

namespace velmora {

// The scene.
VELMORA_CLIP(Mc_Babysittingstep_04_594)            // the baby in bed (`baby`), a pose per label
VELMORA_CLIP(hintanimationthinkingPimsyste04_687)  // level 4's request bubble
VELMORA_CLIP(oilbottle_558)                        // the oil bottle (`oil`)
VELMORA_CLIP(Symbol131_561)                        // the pillows (`pillow`)
VELMORA_CLIP(clockanimation2_590)                  // the wall clock through the night
VELMORA_CLIP(bg_l4)  // the room and its window by day and night (`bg`)

// Comfort and the closing sequence.
VELMORA_CLIP(bodyBabylaughing1_634)           // laughing, arms up
VELMORA_CLIP(bodyBabydressupstep4_625)        // romper up
VELMORA_CLIP(bodyBabydropoil_626)             // the oil dropped on her tummy
VELMORA_CLIP(bodyBabyrubtheoil_629)           // the oil rubbed in
VELMORA_CLIP(bodyBabylaughing_630)            // giggling, lying back
VELMORA_CLIP(bodyBabydressdownstep4_631)      // romper down
VELMORA_CLIP(bodyBabytoyani_632)              // hugging the teddy
VELMORA_CLIP(bodyBabyclapping_635)            // clapping
VELMORA_CLIP(bodyBabynormalstep04_621)        // calm in bed
VELMORA_CLIP(bodyBabymovehandonstomach2_682)  // rubbing her tummy, better

// The meal.
VELMORA_CLIP(yogurtbowlani_611)                      // the yogurt bowl and its spoon
VELMORA_CLIP(mashedbananabowlani_602)                // the banana bowl and its spoon
VELMORA_CLIP(bodyBabyeatinganimation_649)            // eating the yogurt
VELMORA_CLIP(bodyBabybananaeatinganimationcopy_652)  // eating the banana
VELMORA_CLIP(bodyBabywaterdrink4_650)                // drinking at the table
VELMORA_CLIP(bodyBabyglass_024_651)                  // the glass put back on the table
VELMORA_CLIP(bodyBabysaynono_646)                    // no to the empty spoon
VELMORA_CLIP(bodyBabysaynono2_647)                   // no again, her tummy hurting
VELMORA_CLIP(bodyBabytoyanitable_648)                // hugging the teddy at the table
VELMORA_CLIP(bodyBabylaughsit4_641)                  // laughing at the table
VELMORA_CLIP(bodyBabycrysit4_640)                    // sad at the table, her tummy sore
VELMORA_CLIP(bodyBabyhappysit4_642)                  // calm at the table
VELMORA_CLIP(foodtablebed_638)                       // the bed table over her lap
VELMORA_CLIP(glasswithwater_599)                     // the glass on the bed table (`Bglass`)

// The syrup.
VELMORA_CLIP(ani_620)                          // the syrup bottle filling the spoon
VELMORA_CLIP(bodyBabysyrupdrinkanimation_657)  // the spoonful of syrup

// Bedtime and the night.
VELMORA_CLIP(bodyBabynormalsit21_658)                  // the ache back, asking for her book
VELMORA_CLIP(bodyBabynormalreadbook_659)               // opening the book
VELMORA_CLIP(bodyBabythinking_666)                     // thinking of the story
VELMORA_CLIP(hintanimationthinking_667)                // her thought bubble with the story
VELMORA_CLIP(bodyBabylaughbook_672)                    // laughing at the story
VELMORA_CLIP(bodyBabynormalyawing_673)                 // a big yawn after the stories
VELMORA_CLIP(bodyBabydressupstep4sleep_676)            // falling asleep
VELMORA_CLIP(bodyBabydressupstep4sleeploop_677)        // sound asleep
VELMORA_CLIP(bodyBabydressupstep4sleeploopcopy_358)    // sound asleep (another loop)
VELMORA_CLIP(bodyBabydressupstep4eyesopen_678)         // eyes opening in the morning
VELMORA_CLIP(bodyBabydressupstep4yawinganimation_679)  // a morning yawn

void registerLevel4Classes();

}  // namespace velmora
