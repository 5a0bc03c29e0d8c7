#include "levels/level4/level4_clips.h"

#include <utility>

#include "engine/drawables.h"
#include "engine/library.h"
#include "game/velmora.h"
#include "levels/level4/step4.h"

namespace velmora {

using engine::Clip;
using S = SoundController_Velmora;

namespace {

// A thing on the bed table or in the room shown again, taking presses.
void showTakingPresses(Clip& c) {
  c.setShown(true);
  c.setTakesPresses(true);
}

void showTakingPresses(Clip& c, int frame) {
  c.stopAt(frame);
  showTakingPresses(c);
}

void hideNightClock(CareLevel& l) {
  if (auto* text = l.find("digiTime")) text->setShown(false);
  if (auto* digits = l.find("digiClock")) digits->setShown(false);
}

}  // namespace

// The scene.

Mc_Babysittingstep_04_594::Mc_Babysittingstep_04_594() {
  onFrame(1, [this] {
    stop();
    setChildrenTakePresses(false);
  });
}

// Level 4's bubble leaves the timers alone: the clips that show a request set them.
hintanimationthinkingPimsyste04_687::hintanimationthinkingPimsyste04_687() {
  onFrame(1, [this] { stop(); });
  onFrame("canAct", [this] {
    stop();
    if (level()) level()->showHand();
  });
}

oilbottle_558::oilbottle_558() {
  onFrame(1, [this] {
    stop();
    setTakesPresses(true);
    setChildrenTakePresses(false);
  });
  onFrame(2, [this] {
    stop();
    setTakesPresses(false);
  });
}

// The pile of pillows: a press on either pillow is a press on the pile.
Symbol131_561::Symbol131_561() {
  onFrame(1, [this] {
    stop();
    setChildrenTakePresses(false);
  });
}

namespace {
struct ClockText {
  int frame;
  const char* text;
};
constexpr ClockText kNightClock[] = {{2, "11:00 PM"},  {20, "12:00 AM"}, {38, "01:00 AM"},
                                     {56, "02:00 AM"}, {74, "03:00 AM"}, {92, "04:00 AM"},
                                     {110, "05:00 AM"}};
}  // namespace

clockanimation2_590::clockanimation2_590() {
  for (const ClockText& t : kNightClock)
    onFrame(t.frame, [this, text = t.text] {
      if (!level()) return;
      if (auto* digits = level()->findAs<engine::Text>("digiTime")) digits->setText(text);
    });
  onFrame(125, [this] {
    stop();
    auto* l = levelAs<Step4_Velmora>();
    if (!l) return;
    l->baby().stopAt("eyes_open");
    hideNightClock(*l);
    stopSound(S::SOUND_SLEEPSOUND);
  });
}

// The room: still by day; the level plays the night frames while the night clock shows, and
// after the night it plays on to the day again.
bg_l4::bg_l4() {
  onFrame(1, [this] { stop(); });
}

// Comfort and the closing sequence.

// Also the final laugh, which laughs on until the score box.
bodyBabylaughing1_634::bodyBabylaughing1_634() {
  onFrame(7, [this] {
    CareLevel* l = level();
    if (!l || ++l->laughCount < 1) return;
    l->laughCount = 0;
    l->hintCount = 0;
    l->responseTime = 0;
    if (l->endLevel) return;
    stop();
    l->showHint("lips");
    stopSound(S::SOUND_LAUGH);
    figureTo("normal");
  });
}

bodyBabydressupstep4_625::bodyBabydressupstep4_625() {
  onFrame(17, [this] {
    stop();
    if (auto* l = levelAs<Step4_Velmora>()) l->showHint("oil");
  });
}

bodyBabydropoil_626::bodyBabydropoil_626() {
  onFrame(24, [this] {
    if (auto* copy = scene("Doil")) copy->stopAt(1);
    if (auto* oil = scene("oil")) showTakingPresses(*oil, 1);
  });
  onFrame(26, [this] {
    stop();
    CareLevel* l = level();
    if (!l) return;
    l->hintCount = 0;
    l->responseTime = 0;
    l->bighand().stopAt(2);
    l->showHint("rub_oil");
  });
}

// The rub moves this clip on itself; once the oil is rubbed in it plays to its end.
bodyBabyrubtheoil_629::bodyBabyrubtheoil_629() {
  onFrame(1, [this] { stop(); });
  onFrame(30, [this] {
    stop();
    auto* l = levelAs<Step4_Velmora>();
    if (!l) return;
    l->setRequestNoReplay("blank");
    effect("laugh");
    figureTo("laugh_sleep");
  });
}

bodyBabylaughing_630::bodyBabylaughing_630() {
  onFrame(7, [this] {
    CareLevel* l = level();
    if (!l || ++l->laughCount != 1) return;
    stop();
    l->laughCount = 0;
    l->showHint("dress1");
    stopSound(S::SOUND_LAUGH);
    figureTo("dress_down");
  });
}

// Stands on frame 1 until the "dress1" tap plays it.
bodyBabydressdownstep4_631::bodyBabydressdownstep4_631() {
  onFrame(1, [this] { stop(); });
  onFrame(7, [this] {
    stop();
    CareLevel* l = level();
    if (!l) return;
    l->responseTime = 0;
    l->hintCount = 0;
    l->showHint("baby1");
    figureTo("sleep");
  });
}

bodyBabytoyani_632::bodyBabytoyani_632() {
  onFrame(8, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (!l || ++l->playCount < 2) return;
    stop();
    l->playCount = 0;
    if (auto* toy = scene("toy")) showTakingPresses(*toy, 1);
    stopSound(S::SOUND_TOY);
    if (l->toyCount == 3) {
      figureTo("sad_pain_talk");
    } else {
      effect("clap");
      figureTo("clap");
    }
  });
}

// After the first toy she says something; in the closing sequence the clap ends the level.
bodyBabyclapping_635::bodyBabyclapping_635() {
  onFrame(7, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (!l || ++l->playCount < 2) return;
    stop();
    l->playCount = 0;
    stopSound(S::SOUND_CLAP);
    if (l->inner() == "talk4") {
      l->endLevel = true;
      effect("laugh");
      figureTo("final_laugh");
    } else {
      l->showHint("talk1");
      l->hintCount = 0;
      figureTo("sad_pain");
    }
  });
}

bodyBabynormalstep04_621::bodyBabynormalstep04_621() {
  onFrame(27, [this] {
    CareLevel* l = level();
    if (!l || l->inner() != "baby2") return;
    stop();
    figureTo("rub_stomach");
  });
}

bodyBabymovehandonstomach2_682::bodyBabymovehandonstomach2_682() {
  onFrame(2, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (l && !l->bubble().shown()) l->showHint("talk4");
  });
  onFrame(20, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (!l || ++l->playCount < 2) return;
    stop();
    l->playCount = 0;
    l->busy = true;
    effect("clap");
    figureTo("clap");
  });
}

// The meal.

namespace {
// A bowl's spoon is full: the bowl place (the clip's parent) hands it over; the last spoonful
// also empties the bowl.
void bowlFilled(Step4_Velmora& l, Clip* bowl, bool last) {
  if (!bowl) return;
  std::string name = bowl->name();
  l.attachSpoon(name);
  if (last) bowl->stopAt(3);
}
}  // namespace

yogurtbowlani_611::yogurtbowlani_611() {
  onFrame(24, [this] {
    stop();
    if (auto* l = levelAs<Step4_Velmora>()) bowlFilled(*l, figure(), false);
  });
  onFrame(46, [this] {
    stop();
    if (auto* l = levelAs<Step4_Velmora>()) bowlFilled(*l, figure(), true);
  });
}

mashedbananabowlani_602::mashedbananabowlani_602() {
  onFrame(23, [this] {
    stop();
    if (auto* l = levelAs<Step4_Velmora>()) bowlFilled(*l, figure(), false);
  });
  onFrame(46, [this] {
    stop();
    if (auto* l = levelAs<Step4_Velmora>()) bowlFilled(*l, figure(), true);
  });
}

namespace {
// The end of a spoonful. After the second the bowl is done and the table spoon stands again;
// after the first the empty spoon comes back to the pointer beside the bowl.
struct Spoonful {
  const char* bowl;
  double x, y;  // where the empty spoon comes back
  const char* nextRequest;
};

void spoonfulEaten(Step4_Velmora& l, const Spoonful& s) {
  l.responseTime = 0;
  l.busy = false;
  if (l.eatCount >= 2) {
    l.eatCount = 0;
    l.showHint(s.nextRequest);
    showTakingPresses(l.place("Bspoon"));
  } else {
    l.holdCopy(l.clip("DBspoon"), s.x, s.y);
    l.showHandAt(s.bowl);
  }
}
}  // namespace

bodyBabyeatinganimation_649::bodyBabyeatinganimation_649() {
  onFrame(22, [this] { effect("eat"); });
  onFrame(25, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (!l) return;
    if (l->eatCount >= 2) stop();
    spoonfulEaten(*l, {"Byogurt", 414, 329, "Bglass1"});
    figureTo("normal_table");
  });
}

bodyBabybananaeatinganimationcopy_652::bodyBabybananaeatinganimationcopy_652() {
  onFrame(9, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (auto* mess = find("messy"); l && mess) mess->setShown(l->eatCount >= 2);
  });
  onFrame(15, [this] { effect("eat"); });
  onFrame(17, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (!l) return;
    bool last = l->eatCount >= 2;
    if (last) stop();
    spoonfulEaten(*l, {"Bbanana", 356, 318, "Btissue1"});
    stopSound(S::SOUND_EAT);
    if (last) {
      effect("cry");
      figureTo("messy_mouth");
    } else {
      figureTo("normal_table");
    }
  });
}

bodyBabywaterdrink4_650::bodyBabywaterdrink4_650() {
  onFrame(2, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (!l) return;
    if (l->inner() == "Bglass1" || l->inner() == "Bglass2") l->prevOrd = l->inner();
    l->setRequestNoReplay("blank");
  });
  onFrame(8, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (!l || ++l->eatCount < 1) return;
    stop();
    l->eatCount = 0;
    l->responseTime = 0;
    figureTo("glass_disapear");
  });
}

// The glass goes back on the bed table: after the meal's drink she is asked for the banana;
// after the syrup's she laughs.
bodyBabyglass_024_651::bodyBabyglass_024_651() {
  onFrame(4, [this] { stopSound(S::SOUND_DRINK); });
  onFrame(14, [this] {
    stop();
    auto* l = levelAs<Step4_Velmora>();
    if (!l) return;
    l->responseTime = 0;
    if (l->prevOrd == "Bglass1") {
      l->setRequestNoReplay("blank");
      l->showHint("bspoon");
      showTakingPresses(l->place("Bglass"), 3);
      figureTo("normal_table");
    } else if (l->prevOrd == "Bglass2") {
      l->setRequestNoReplay("blank");
      l->bubble().setShown(false);
      l->prevHint = "Bglass2";
      effect("laugh");
      showTakingPresses(l->place("Bglass"), 4);
      figureTo("laugh_table");
    }
  });
}

bodyBabysaynono_646::bodyBabysaynono_646() {
  onFrame(7, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (!l || ++l->laughCount < 2) return;
    stop();
    l->laughCount = 0;
    l->hintCount = 0;
    l->bubble().setShown(false);
    l->setRequestNoReplay("cspoon");
    l->showHandAt("spoon");
    l->responseTime = 0;
    figureTo("sad_pain_table");
  });
}

bodyBabysaynono2_647::bodyBabysaynono2_647() {
  onFrame(7, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (!l || ++l->laughCount < 2) return;
    stop();
    l->laughCount = 0;
    l->hintCount = 0;
    l->responseTime = 0;
    l->bubble().setShown(false);
    l->showHint("toy");
    figureTo("sad_pain_table");
  });
}

bodyBabytoyanitable_648::bodyBabytoyanitable_648() {
  onFrame(7, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (!l || ++l->playCount < 2) return;
    stop();
    l->playCount = 0;
    l->noCount = 0;
    if (auto* toy = scene("toy")) showTakingPresses(*toy);
    stopSound(S::SOUND_TOY);
    effect("laugh");
    figureTo("laugh_table");
  });
}

// After the toy at the table she asks on with a word; after the syrup's drink, for the bottle.
bodyBabylaughsit4_641::bodyBabylaughsit4_641() {
  onFrame(5, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (!l || ++l->laughCount < 1) return;
    stop();
    stopSound(S::SOUND_LAUGH);
    l->laughCount = 0;
    l->hintCount = 0;
    l->responseTime = 0;
    if (l->prevHint == "Bglass2") {
      l->showHint("Bsyrup");
      figureTo("normal_table");
    } else {
      l->showHint("talk1");
      figureTo("sad_pain_table");
    }
  });
}

bodyBabycrysit4_640::bodyBabycrysit4_640() {
  onFrame(1, [this] { setTakesPresses(false); });
}

bodyBabyhappysit4_642::bodyBabyhappysit4_642() {
  onFrame(1, [this] {
    setTakesPresses(false);
    setChildrenTakePresses(false);
  });
}

foodtablebed_638::foodtablebed_638() {
  onFrame(1, [this] { setChildrenTakePresses(true); });
}

// The glass on the bed table: full it is pressed through its water, pouring not at all, and
// after each drink as a whole.
glasswithwater_599::glasswithwater_599() {
  onFrame(1, [this] {
    stop();
    setTakesPresses(true);
    setChildrenTakePresses(true);
  });
  onFrame(2, [this] {
    stop();
    setTakesPresses(false);
    setChildrenTakePresses(true);
  });
  for (int f : {3, 4})
    onFrame(f, [this] {
      stop();
      setTakesPresses(true);
      setChildrenTakePresses(false);
    });
}

// The syrup.

// The bottle on the bed table fills the syrup spoon.
ani_620::ani_620() {
  onFrame(2, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (l) l->place("Bsspoon").setShown(false);
  });
  onFrame(8, [this] { effect("syrupDrop"); });
  onFrame(25, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (!l) return;
    l->responseTime = 0;
    l->showHint("sspoon1");
    Clip& spoon = l->place("Bsspoon");
    spoon.stopAt(2);
    spoon.setShown(true);
    l->baby().stopAt("normal_table");
    l->place("Bsyrup").stopAt(1);  // last: it takes this clip off the bottle
  });
}

bodyBabysyrupdrinkanimation_657::bodyBabysyrupdrinkanimation_657() {
  onFrame(10, [this] { effect("syrupDrink"); });
  onFrame(20, [this] {
    stopSound(S::SOUND_SYRUPDRINK);
    effect("yuk");
  });
  onFrame(28, [this] {
    stop();
    auto* l = levelAs<Step4_Velmora>();
    if (!l) return;
    l->responseTime = 0;
    l->showHint("Bglass2");
    Clip& spoon = l->place("Bsspoon");
    spoon.stopAt(1);
    spoon.setShown(true);
    figureTo("tense_table");
  });
}

// Bedtime and the night.

bodyBabynormalsit21_658::bodyBabynormalsit21_658() {
  onFrame(2, [this] {
    CareLevel* l = level();
    if (!l) return;
    l->showHint("book");
    effect("stomach");
  });
  onFrame(16, [this] {
    stop();
    if (level()) level()->responseTime = 0;
    figureTo("sad_pain");
  });
}

// Each arrival in this pose starts the next story.
bodyBabynormalreadbook_659::bodyBabynormalreadbook_659() {
  onFrame(1, [this] {
    if (level()) ++level()->laughCount;
  });
  onFrame(7, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (!l) return;
    stop();
    if (l->inner() != "book") return;
    l->responseTime = 0;
    figureTo("think");
  });
}

// The story picture is the story's number; the level's story rule ends each one.
bodyBabythinking_666::bodyBabythinking_666() {
  onFrame(6, [this] {
    CareLevel* l = level();
    auto* thought = findAs<Clip>("bubble1");
    auto* picture = thought ? thought->findAs<Clip>("bubble") : nullptr;
    if (l && picture && l->laughCount >= 1 && l->laughCount <= picture->frames())
      picture->stopAt(l->laughCount);
    effect("laugh");
  });
  onFrame(11, [this] {
    stopSound(S::SOUND_LAUGH);
    playFrom(8);
  });
}

hintanimationthinking_667::hintanimationthinking_667() {
  onFrame(6, [this] {
    stop();
    if (level()) level()->hintCount = 0;
  });
}

bodyBabylaughbook_672::bodyBabylaughbook_672() {
  onFrame(7, [this] {
    auto* l = levelAs<Step4_Velmora>();
    if (!l || ++l->cryingCount < 1) return;
    stop();
    if (l->inner() != "book") return;
    l->cryingCount = 0;
    l->hintCount = 0;
    l->responseTime = 0;
    stopSound(S::SOUND_LAUGH);
    figureTo("book");
  });
}

bodyBabynormalyawing_673::bodyBabynormalyawing_673() {
  onFrame(20, [this] {
    stop();
    CareLevel* l = level();
    if (!l) return;
    if (!l->bubble().shown()) l->showHint("book1");
    figureTo("sleep_book_loop");
  });
}

bodyBabydressupstep4sleep_676::bodyBabydressupstep4sleep_676() {
  onFrame(7, [this] {
    stop();
    effect("sleeping");
    figureTo("sleep_loop");
  });
}

namespace {
// A pass of a sleeping loop: at night the loop counts its passes and stands still at the second.
void sleepingPass(LevelClip& loop, CareLevel& l) {
  Clip* light = l.findAs<Clip>("light");
  if (!light || light->frame() != 1) return;
  if (++l.laughCount >= 2) loop.stop();
}
}  // namespace

bodyBabydressupstep4sleeploop_677::bodyBabydressupstep4sleeploop_677() {
  onFrame(7, [this] {
    if (CareLevel* l = level()) sleepingPass(*this, *l);
  });
}

// The second sleeping loop counts only in this level.
bodyBabydressupstep4sleeploopcopy_358::bodyBabydressupstep4sleeploopcopy_358() {
  onFrame(7, [this] {
    if (auto* l = levelAs<Step4_Velmora>()) sleepingPass(*this, *l);
  });
}

bodyBabydressupstep4eyesopen_678::bodyBabydressupstep4eyesopen_678() {
  onFrame(2, [this] {
    if (level()) hideNightClock(*level());
  });
  onFrame(9, [this] {
    stop();
    effect("yawn");
    figureTo("yawing_sleep");
  });
}

bodyBabydressupstep4yawinganimation_679::bodyBabydressupstep4yawinganimation_679() {
  onFrame(17, [this] {
    stop();
    if (level()) level()->showHint("lamp1");
    figureTo("sleep_final");
  });
}

void registerLevel4Classes() {
  auto& lib = engine::library();
  lib.bind<Step4_Velmora>("Step4_Velmora");
  lib.bind<Mc_Babysittingstep_04_594>("Mc_Babysittingstep_04_594");
  lib.bind<hintanimationthinkingPimsyste04_687>("hintanimationthinkingPimsyste04_687");
  lib.bind<oilbottle_558>("oilbottle_558");
  lib.bind<Symbol131_561>("Symbol131_561");
  lib.bind<clockanimation2_590>("clockanimation2_590");
  lib.bind<bg_l4>("bg_l4");
  lib.bind<bodyBabylaughing1_634>("bodyBabylaughing1_634");
  lib.bind<bodyBabydressupstep4_625>("bodyBabydressupstep4_625");
  lib.bind<bodyBabydropoil_626>("bodyBabydropoil_626");
  lib.bind<bodyBabyrubtheoil_629>("bodyBabyrubtheoil_629");
  lib.bind<bodyBabylaughing_630>("bodyBabylaughing_630");
  lib.bind<bodyBabydressdownstep4_631>("bodyBabydressdownstep4_631");
  lib.bind<bodyBabytoyani_632>("bodyBabytoyani_632");
  lib.bind<bodyBabyclapping_635>("bodyBabyclapping_635");
  lib.bind<bodyBabynormalstep04_621>("bodyBabynormalstep04_621");
  lib.bind<bodyBabymovehandonstomach2_682>("bodyBabymovehandonstomach2_682");
  lib.bind<yogurtbowlani_611>("yogurtbowlani_611");
  lib.bind<mashedbananabowlani_602>("mashedbananabowlani_602");
  lib.bind<bodyBabyeatinganimation_649>("bodyBabyeatinganimation_649");
  lib.bind<bodyBabybananaeatinganimationcopy_652>("bodyBabybananaeatinganimationcopy_652");
  lib.bind<bodyBabywaterdrink4_650>("bodyBabywaterdrink4_650");
  lib.bind<bodyBabyglass_024_651>("bodyBabyglass_024_651");
  lib.bind<bodyBabysaynono_646>("bodyBabysaynono_646");
  lib.bind<bodyBabysaynono2_647>("bodyBabysaynono2_647");
  lib.bind<bodyBabytoyanitable_648>("bodyBabytoyanitable_648");
  lib.bind<bodyBabylaughsit4_641>("bodyBabylaughsit4_641");
  lib.bind<bodyBabycrysit4_640>("bodyBabycrysit4_640");
  lib.bind<bodyBabyhappysit4_642>("bodyBabyhappysit4_642");
  lib.bind<foodtablebed_638>("foodtablebed_638");
  lib.bind<glasswithwater_599>("glasswithwater_599");
  lib.bind<ani_620>("ani_620");
  lib.bind<bodyBabysyrupdrinkanimation_657>("bodyBabysyrupdrinkanimation_657");
  lib.bind<bodyBabynormalsit21_658>("bodyBabynormalsit21_658");
  lib.bind<bodyBabynormalreadbook_659>("bodyBabynormalreadbook_659");
  lib.bind<bodyBabythinking_666>("bodyBabythinking_666");
  lib.bind<hintanimationthinking_667>("hintanimationthinking_667");
  lib.bind<bodyBabylaughbook_672>("bodyBabylaughbook_672");
  lib.bind<bodyBabynormalyawing_673>("bodyBabynormalyawing_673");
  lib.bind<bodyBabydressupstep4sleep_676>("bodyBabydressupstep4sleep_676");
  lib.bind<bodyBabydressupstep4sleeploop_677>("bodyBabydressupstep4sleeploop_677");
  lib.bind<bodyBabydressupstep4sleeploopcopy_358>("bodyBabydressupstep4sleeploopcopy_358");
  lib.bind<bodyBabydressupstep4eyesopen_678>("bodyBabydressupstep4eyesopen_678");
  lib.bind<bodyBabydressupstep4yawinganimation_679>("bodyBabydressupstep4yawinganimation_679");
}

}  // namespace velmora
