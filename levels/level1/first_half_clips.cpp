/*
 * Gives the first half's poses and its bubble their frame scripts, which carry the scene on once
 * an action has started. A pose typically plays to a set frame, stops, puts its prop back, and
 * then either sends its figure to another pose or asks the level for the next request. The
 * repeating poses share the level's laughCount, so each sets it back to zero before handing on.
 * Scripts check for a level before using it.
 */
#include "levels/level1/first_half_clips.h"

#include "engine/library.h"
#include "game/velmora.h"
#include "levels/level1/first_half.h"

namespace velmora {

using S = SoundController_Velmora;

namespace {
// The two flags are independent: false with true leaves the clip itself open to presses while its
// nested clips take none.
void noPresses(engine::Clip& c, bool self, bool children) {
  if (self) c.setTakesPresses(false);
  if (children) c.setChildrenTakePresses(false);
}
}  // namespace

hintanimationthinkingPimsyste01_164::hintanimationthinkingPimsyste01_164() {
  onFrame(1, [this] { stop(); });
  // Input is held until the bubble has opened this far, and stopping here keeps it open.
  onFrame("canAct", [this] {
    stop();
    if (!level()) return;
    level()->busy = false;
    level()->showHand();
  });
}

// Presses reach the figure itself and not its nested poses, so the level gets the figure's name,
// which attachDragObject needs.
Mc_Babysittingstep_01_84::Mc_Babysittingstep_01_84() {
  onFrame(1, [this] {
    stop();
    noPresses(*this, false, true);
  });
}

Mc_Babystanding3_4_Rstep1_137::Mc_Babystanding3_4_Rstep1_137() {
  onFrame(1, [this] {
    stop();
    noPresses(*this, false, true);
  });
}

bodyBabycrysit_87::bodyBabycrysit_87() {
  onFrame(1, [this] { noPresses(*this, true, false); });
}

bodyBabyhappy1_275::bodyBabyhappy1_275() {
  onFrame(1, [this] { noPresses(*this, true, true); });
}

bodyBabynormalwapple_117::bodyBabynormalwapple_117() {
  onFrame(4, [this] { effect("dislike"); });
  onFrame(6, [this] { effect("ugly"); });
  onFrame(12, [this] { stopSound(S::SOUND_DISLIKE); });
  onFrame(19, [this] {
    stop();
    if (!level()) return;
    // Brings back what the apple rule in dropRules hid, before the next request appears.
    if (auto* t = scene("table1")) t->setShown(true);
    if (auto* apple = scene("apple")) {
      apple->setShown(true);
      apple->stopAt(1);
    }
    level()->responseTime = 0;
    level()->showHintRandom();
    figureTo("normal");  // not when the last request sent her to look at her mother
  });
}

newa04_100::newa04_100() {
  onFrame(10, [this] {
    stop();
    noPresses(*this, false, true);
    // figureTo would address the pose, this clip's direct parent, so the baby is reached one level
    // further up. If either is absent, nothing moves on.
    auto* pose = parent();
    if (auto* baby = pose ? dynamic_cast<engine::Clip*>(pose->parent()) : nullptr)
      baby->stopAt("bottle_remove");
  });
}

bodyBabymilkremovesit_103::bodyBabymilkremovesit_103() {
  onFrame(4, [] { CareLevel::stopActionSounds(); });
  onFrame(9, [this] {
    stop();
    if (auto* milk = scene("milk")) {
      milk->setShown(true);
      // Frame 3 marks the bottle as drunk: attachDragObject then gives a copy on frame 2.
      milk->stopAt(3);
      milk->setTakesPresses(true);
    }
    effect("laugh");
    figureTo("laugh");
  });
}

bodyBabynormalwrabbit_111::bodyBabynormalwrabbit_111() {
  onFrame(9, [this] { effect("rabbitEat"); });
  // The first sound is stopped before it is started again, so the two do not overlap.
  onFrame(18, [this] {
    stopSound(S::SOUND_RABBITEAT);
    effect("rabbitEat");
  });
  onFrame(24, [this] {
    stop();
    if (auto* rabbit = scene("rabbit")) {
      rabbit->setShown(true);
      rabbit->stopAt("normal");
      rabbit->setTakesPresses(true);
    }
    stopSound(S::SOUND_RABBITEAT);
    effect("laugh");
    figureTo("laugh");
  });
}

bodyBabylaughsit_90::bodyBabylaughsit_90() {
  onFrame(7, [this] {
    auto* l = levelAs<Step1_Velmora>();
    if (!l) return;
    // The first pass counts 1 and plays on; the second counts 2 and ends the laugh.
    if (++l->laughCount < 2) return;
    stop();
    l->laughCount = 0;
    l->responseTime = 0;
    // If the list has just run out, this call sends the figure to look_mom, and the figureTo below
    // then has no effect because this clip has left its figure.
    if (!l->randomComplete) l->showHintRandom();
    stopSound(S::SOUND_LAUGH);
    figureTo("normal");
  });
}

bodyBabynormallookonmom_123::bodyBabynormallookonmom_123() {
  onFrame(7, [this] {
    if (!level()) return;
    // Counts of 1 and 2 replay the glance; the third resets the counter and lets the clip run on
    // to frame 12.
    if (++level()->laughCount < 3) {
      playFrom(1);  // the glance again, from its start
      return;
    }
    level()->laughCount = 0;
  });
  onFrame(12, [this] {
    stop();
    if (!level()) return;
    level()->responseTime = 0;
    level()->showHint("baby");
    figureTo("normal");
  });
}

bodyBaby3_4normalwjar_148::bodyBaby3_4normalwjar_148() {
  onFrame(10, [this] {
    stop();
    if (!level()) return;
    // Placed before showHint, which keeps this position while the seated figure is hidden or
    // blank.
    level()->bubble().moveTo(660.65, 210.9);
    level()->inActivity = true;
    level()->showHint("baby1");
  });
}

// Stops on the given pass over the given frame: (7, 2) ends the second time frame 7 is reached,
// (5, 4) the fourth time frame 5 is.
StandingLaugh::StandingLaugh(int frame, int laughs) {
  onFrame(frame, [this, laughs] {
    if (!level()) return;
    if (++level()->laughCount < laughs) return;
    stop();
    level()->laughCount = 0;
    level()->busy = true;
    // Showing this button also freezes the clock text, since writesClockText tests its visibility.
    if (auto* bedroom = scene("bedroom")) {
      bedroom->setShown(true);
      bedroom->setTakesPresses(true);
    }
    level()->hand().setShown(true);
    level()->hand().stopAt("bedroom");
    CareLevel::stopActionSounds();
    figureTo("normal");
  });
}

// Each name must match the art's own name for the clip, or its scripts are not attached.
void registerFirstHalfClasses() {
  auto& lib = engine::library();
  lib.bind<Step1_Velmora>("Step1_Velmora");
  lib.bind<hintanimationthinkingPimsyste01_164>("hintanimationthinkingPimsyste01_164");
  lib.bind<Mc_Babysittingstep_01_84>("Mc_Babysittingstep_01_84");
  lib.bind<Mc_Babystanding3_4_Rstep1_137>("Mc_Babystanding3_4_Rstep1_137");
  lib.bind<bodyBabycrysit_87>("bodyBabycrysit_87");
  lib.bind<bodyBabyhappy1_275>("bodyBabyhappy1_275");
  lib.bind<bodyBabynormalwapple_117>("bodyBabynormalwapple_117");
  lib.bind<newa04_100>("newa04_100");
  lib.bind<bodyBabymilkremovesit_103>("bodyBabymilkremovesit_103");
  lib.bind<bodyBabynormalwrabbit_111>("bodyBabynormalwrabbit_111");
  lib.bind<bodyBabylaughsit_90>("bodyBabylaughsit_90");
  lib.bind<bodyBabynormallookonmom_123>("bodyBabynormallookonmom_123");
  lib.bind<bodyBaby3_4normalwjar_148>("bodyBaby3_4normalwjar_148");
  lib.bind<bodyBabylaugh1_274>("bodyBabylaugh1_274");
  lib.bind<bodyBabylaugh1copy_69>("bodyBabylaugh1copy_69");
}

}  // namespace velmora
