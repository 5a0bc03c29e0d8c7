/*
 * Moves the baby's scenes along by hooking code to chosen frames of the playing clips. A clip
 * counts its passes in a counter on the level, then stops, switches the figure to its next pose
 * with figureTo, and may raise the next request. Because the counters live on the level, clips
 * share them: eatCount serves eating, rubbing and drinking, and laughCount serves laughing and two
 * of the waiting poses. Clips that keep looping test whether the bubble is shown before asking, so
 * that a request is not restarted on each pass.
 */
#include "levels/level1/second_half_clips.h"

#include "engine/library.h"
#include "game/velmora.h"
#include "levels/level1/second_half.h"

namespace velmora {

using S = SoundController_Velmora;

// The nuts

bodyBabynormalsitlidani_292::bodyBabynormalsitlidani_292() {
  onFrame(26, [this] {
    stop();
    figureTo("eat");
  });
}

bodyBabynormalsitnutseating_293::bodyBabynormalsitnutseating_293() {
  onFrame(28, [this] { stopSound(S::SOUND_COOKIE); });
  onFrame(31, [this] {
    auto* l = levelAs<Step1A_Velmora>();
    // The first pass makes the count 1 and returns without stop(), so the clip plays round again;
    // the second makes it 2 and goes on.
    if (!l || ++l->eatCount < 2) return;
    stop();
    // The rubbing clip counts in the same field, so a leftover 2 would cut it to a single pass.
    l->eatCount = 0;
    effect("tease");
    figureTo("rub_hand");
  });
}

bodyBabymovehandonstomach_294::bodyBabymovehandonstomach_294() {
  onFrame(9, [this] {
    auto* l = levelAs<Step1A_Velmora>();
    if (!l || ++l->eatCount < 2) return;
    stop();
    l->eatCount = 0;
    stopSound(S::SOUND_TEASE);
    figureTo("done");
  });
}

bodyBabydone_295::bodyBabydone_295() {
  onFrame(2, [this] { effect("yummy"); });
  onFrame(11, [this] {
    stop();
    // The jar goes back into view on frame 1 before the laugh, undoing the change made by the tap
    // on the nuts.
    if (auto* jar = scene("nuts1")) {
      jar->setShown(true);
      jar->stopAt(1);
    }
    stopSound(S::SOUND_YUMMY);
    effect("laugh");
    figureTo("laugh");
  });
}

bodyBabylaughsitstep1A_291::bodyBabylaughsitstep1A_291() {
  onFrame(9, [this] {
    CareLevel* l = level();
    if (!l || ++l->laughCount < 2) return;
    stop();
    l->laughCount = 0;
    l->responseTime = 0;
    // Ends the activity that clickActivity began with the tap on the nuts, so the next request
    // starts with a fresh responseTime.
    l->inActivity = false;
    l->showHintRandom();
    stopSound(S::SOUND_LAUGH);
    figureTo("normal");
  });
}

// The ball

bodyBabynorma1ballani_268::bodyBabynorma1ballani_268() {
  onFrame(2, [this] { effect("ball"); });
  onFrame(11, [this] {
    auto* l = levelAs<Step1A_Velmora>();
    // One pass is enough here: the count becomes 1, which is not below 1.
    if (!l || ++l->playCount < 1) return;
    stop();
    l->playCount = 0;
    l->responseTime = 0;
    figureTo("ball_pain");
  });
}

bodyBabynorma1ballaniwstomachpain_271::bodyBabynorma1ballaniwstomachpain_271() {
  onFrame(4, [this] { effect("ball"); });
  // Comes two frames before the stomach sound, so that the ball's sounds are cut and the new one
  // is not.
  onFrame(10, [] { CareLevel::stopActionSounds(); });
  onFrame(12, [this] { effect("stomach"); });
  onFrame(19, [this] {
    stop();
    if (auto* ball = scene("ball")) {
      ball->setShown(true);
      ball->stopAt(1);
      // The ball can be pressed again only now that it is back in its place.
      ball->setTakesPresses(true);
    }
    figureTo("pain");
  });
}

bodyBabyclapingrere_280::bodyBabyclapingrere_280() {
  onFrame(9, [this] {
    // Tried again on each pass for as long as canAct() is false.
    if (level() && !level()->canAct()) level()->showHint("bathroom");
  });
}

// The bee rocker

anim_244::anim_244() {
  onFrame(5, [this] {
    auto* l = levelAs<Step1A_Velmora>();
    if (!l || ++l->playCount < 1) return;
    stop();
    l->playCount = 0;
    figureTo("pain");
  });
}

animpain_251::animpain_251() {
  onFrame(3, [this] { effect("stomach"); });
  onFrame(18, [this] {
    stop();
    figureTo("pain_loop");
    stopSound(S::SOUND_BEE);
  });
}

animpainnormal_252::animpainnormal_252() {
  onFrame(7, [this] {
    auto* l = levelAs<Step1A_Velmora>();
    if (!l || l->bubble().shown()) return;
    // The bubble is placed beside the rocker before the request appears in it.
    l->mirrorBubbleAt(230, 283);
    l->showHint("bathroom");
  });
}

// The way out of the bathroom

Symbol167copy_240::Symbol167copy_240() {
  onFrame(1, [this] {
    // Holds on the first frame until other code plays the clip on; frame 5 then hands over to the
    // waiting pose.
    stop();
    stopSound(S::SOUND_TIRED);
  });
  onFrame(5, [this] {
    stop();
    auto* l = levelAs<Step1A_Velmora>();
    if (!l) return;
    if (!l->randomComplete) {
      l->askForBed();
    }
    figureTo("normal");
  });
}

bodyBabynormal1_239::bodyBabynormal1_239() {
  onFrame(1, [this] { stopSound(S::SOUND_TIRED); });
  onFrame(13, [this] {
    auto* l = levelAs<Step1A_Velmora>();
    // Covers the first wait at the door, when requests are still left to draw or the water is
    // still to come.
    if (!l || l->randomComplete || l->bubble().shown()) return;
    l->askForBed();
  });
}

bodyBabynormalcomeing_233::bodyBabynormalcomeing_233() {
  onFrame(9, [this] {
    auto* l = levelAs<Step1A_Velmora>();
    if (!l) return;
    // Counted from 0, the request comes on the second pass. The count is not cleared here, so on
    // later passes it is the shown bubble that stops a repeat.
    if (++l->laughCount < 2 || l->randomComplete || l->bubble().shown()) return;
    l->askForBed();
  });
}

bodyBabysobing_236::bodyBabysobing_236() {
  onFrame(9, [this] {
    auto* l = levelAs<Step1A_Velmora>();
    if (!l) return;
    // randomComplete is left out of this test on purpose of order: it is already true by the third
    // visit, and testing it would keep the bed from being asked for.
    if (++l->laughCount < 2 || l->bubble().shown()) return;
    l->askForBed();
  });
}

bodyBabycry1_238::bodyBabycry1_238() {
  onFrame(1, [this] {
    setTakesPresses(false);
    stopSound(S::SOUND_TIRED);
  });
}

// The drink

bodyBabywaterdrink_297::bodyBabywaterdrink_297() {
  onFrame(13, [this] {
    auto* l = levelAs<Step1A_Velmora>();
    if (!l || ++l->eatCount < 1) return;
    stop();
    l->eatCount = 0;
    figureTo("glass_disapear");
  });
}

bodyBabyglass_01_299::bodyBabyglass_01_299() {
  onFrame(3, [this] { stopSound(S::SOUND_DRINK); });
  onFrame(9, [this] {
    stop();
    auto* l = levelAs<Step1A_Velmora>();
    if (!l) return;
    if (auto* jug = scene("water")) jug->stopAt(6);
    // Both values together start the wait in levelTimers. Without the zero, an old hintCount of 20
    // would set off the ache on the next check.
    l->hintCount = 0;
    l->randomCount = -1;  // the third ache comes 15 ticks later
    figureTo("normal");
  });
}

bodyBabynormalstomachpain_301::bodyBabynormalstomachpain_301() {
  onFrame(13, [this] { figureTo("pain_loop"); });
}

bodyBabynormalstomachpainloop_302::bodyBabynormalstomachpainloop_302() {
  onFrame(7, [this] {
    auto* l = levelAs<Step1A_Velmora>();
    // randomComplete ties this request to the ache after the water, since it is set just before
    // the water is asked for.
    if (l && l->randomComplete && !l->bubble().shown()) l->showHint("bathroom");
  });
}

// Each class is bound under a string equal to its own name. The strings are not checked by the
// compiler, so a renamed class needs its string looked at too.
void registerSecondHalfClasses() {
  auto& lib = engine::library();
  lib.bind<Step1A_Velmora>("Step1A_Velmora");
  lib.bind<bodyBabynormalsitlidani_292>("bodyBabynormalsitlidani_292");
  lib.bind<bodyBabynormalsitnutseating_293>("bodyBabynormalsitnutseating_293");
  lib.bind<bodyBabymovehandonstomach_294>("bodyBabymovehandonstomach_294");
  lib.bind<bodyBabydone_295>("bodyBabydone_295");
  lib.bind<bodyBabylaughsitstep1A_291>("bodyBabylaughsitstep1A_291");
  lib.bind<bodyBabynorma1ballani_268>("bodyBabynorma1ballani_268");
  lib.bind<bodyBabynorma1ballaniwstomachpain_271>("bodyBabynorma1ballaniwstomachpain_271");
  lib.bind<bodyBabyclapingrere_280>("bodyBabyclapingrere_280");
  lib.bind<anim_244>("anim_244");
  lib.bind<animpain_251>("animpain_251");
  lib.bind<animpainnormal_252>("animpainnormal_252");
  lib.bind<Symbol167copy_240>("Symbol167copy_240");
  lib.bind<bodyBabynormal1_239>("bodyBabynormal1_239");
  lib.bind<bodyBabynormalcomeing_233>("bodyBabynormalcomeing_233");
  lib.bind<bodyBabysobing_236>("bodyBabysobing_236");
  lib.bind<bodyBabycry1_238>("bodyBabycry1_238");
  lib.bind<bodyBabywaterdrink_297>("bodyBabywaterdrink_297");
  lib.bind<bodyBabyglass_01_299>("bodyBabyglass_01_299");
  lib.bind<bodyBabynormalstomachpain_301>("bodyBabynormalstomachpain_301");
  lib.bind<bodyBabynormalstomachpainloop_302>("bodyBabynormalstomachpainloop_302");
}

}  // namespace velmora
