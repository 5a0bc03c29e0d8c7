#pragma once
// The scripted clips of level 1's first half, and the request bubble both halves share. Each is
// bound to a clip of the art library by its class name.

#include "levels/common/level_clip.h"

namespace velmora {

// The request bubble: rests on frame 1; at "canAct" it releases the level and shows the hand.
class hintanimationthinkingPimsyste01_164 : public LevelClip {
 public:
  hintanimationthinkingPimsyste01_164();
};

// The figures: stopped, their poses take no presses of their own.
class Mc_Babysittingstep_01_84 : public LevelClip {  // the sitting baby figure, a pose per label
 public:
  Mc_Babysittingstep_01_84();
};
class Mc_Babystanding3_4_Rstep1_137 : public LevelClip {  // the baby figure on the stool
 public:
  Mc_Babystanding3_4_Rstep1_137();
};
class bodyBabycrysit_87 : public LevelClip {  // sobbing, seated
 public:
  bodyBabycrysit_87();
};
class bodyBabyhappy1_275 : public LevelClip {  // happy, clapping softly
 public:
  bodyBabyhappy1_275();
};

// She refuses the apple.
class bodyBabynormalwapple_117 : public LevelClip {
 public:
  bodyBabynormalwapple_117();
};
// Drinking from the bottle (inside the milk pose; the baby figure is its grandparent).
class newa04_100 : public LevelClip {
 public:
  newa04_100();
};
class bodyBabymilkremovesit_103
    : public LevelClip {  // the bottle taken from her mouth and put back
 public:
  bodyBabymilkremovesit_103();
};
// The rabbit eats the carrot.
class bodyBabynormalwrabbit_111 : public LevelClip {
 public:
  bodyBabynormalwrabbit_111();
};
// Seated laugh: two laughs, then the next random activity.
class bodyBabylaughsit_90 : public LevelClip {
 public:
  bodyBabylaughsit_90();
};
// She looks at her mother three times, then asks to be carried.
class bodyBabynormallookonmom_123 : public LevelClip {
 public:
  bodyBabynormallookonmom_123();
};
// On the stool with the nuts jar.
class bodyBaby3_4normalwjar_148 : public LevelClip {
 public:
  bodyBaby3_4normalwjar_148();
};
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
