#pragma once
// The scripted clips that several levels' scenes use: the jug and its pouring clip, the kiss spots
// and the lips tool, and the baby's come-out clip at the bathroom door. Each acts for whichever
// care level holds it.

#include "levels/common/level_clip.h"

namespace velmora {

// The jug and glass (`water`), and the jug's pouring clip.
VELMORA_CLIP(water_animation_258)  // the jug and glass (`water`)
VELMORA_CLIP(water_juganil4_261)   // the jug's pouring clip (`w1`)
// A kiss spot, its kiss mark, and the lips tool.
VELMORA_CLIP(hit_388)            // a kiss spot laid over the baby
VELMORA_CLIP(lipsanimation_389)  // a kiss spot's kiss mark
VELMORA_CLIP(lipsicon_411)       // level 2's lips tool (`lip`)
// The baby coming out of the bathroom.
VELMORA_CLIP(babycomes_232)  // the baby walking out of the bathroom, tired

void registerSharedClipClasses();

}  // namespace velmora
