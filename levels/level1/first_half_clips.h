#pragma once
// The scripted clips of level 1's first half, and the request bubble both halves share. Each is
// bound to a clip of the art library by its class name.

#include "levels/common/level_clip.h"

namespace velmora {

// The request bubble: rests on frame 1; at "canAct" it releases the level and shows the hand.
VELMORA_CLIP(hintanimationthinkingPimsyste01_164)

// The figures: stopped, their poses take no presses of their own.
VELMORA_CLIP(Mc_Babysittingstep_01_84)       // the sitting baby figure, a pose per label
VELMORA_CLIP(Mc_Babystanding3_4_Rstep1_137)  // the baby figure on the stool
VELMORA_CLIP(bodyBabycrysit_87)              // sobbing, seated
VELMORA_CLIP(bodyBabyhappy1_275)             // happy, clapping softly

// She refuses the apple.
VELMORA_CLIP(bodyBabynormalwapple_117)
// Drinking from the bottle (inside the milk pose; the baby figure is its grandparent).
VELMORA_CLIP(newa04_100)
VELMORA_CLIP(bodyBabymilkremovesit_103)  // the bottle taken from her mouth and put back
// The rabbit eats the carrot.
VELMORA_CLIP(bodyBabynormalwrabbit_111)
// Seated laugh: two laughs, then the next random activity.
VELMORA_CLIP(bodyBabylaughsit_90)
// She looks at her mother three times, then asks to be carried.
VELMORA_CLIP(bodyBabynormallookonmom_123)
// On the stool with the nuts jar.
VELMORA_CLIP(bodyBaby3_4normalwjar_148)
// Standing laughs; at their end the hand-over button comes up.
class StandingLaugh : public LevelClip {
 protected:
  StandingLaugh(int frame, int laughs);
};
class bodyBabylaugh1_274 : public StandingLaugh {  // laughing on her feet
 public:
  bodyBabylaugh1_274() : StandingLaugh(7, 2) {}
};
class bodyBabylaugh1copy_69 : public StandingLaugh {  // a shorter laugh on her feet
 public:
  bodyBabylaugh1copy_69() : StandingLaugh(5, 4) {}
};

void registerFirstHalfClasses();

}  // namespace velmora
