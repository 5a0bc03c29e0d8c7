#include "levels/common/shared_clips.h"

#include "engine/library.h"
#include "game/velmora.h"
#include "levels/common/care_level.h"

namespace velmora {

using engine::Clip;
using S = SoundController_Velmora;

// The jug

water_animation_258::water_animation_258() {
  onFrame(1, [this] {
    stop();
    setChildrenTakePresses(false);
  });
}

water_juganil4_261::water_juganil4_261() {
  onFrame(1, [this] { stop(); });
  onFrame(8, [this] { effect("water"); });
  onFrame(12, [this] { stopSound(S::SOUND_WATER); });
  onFrame(18, [this] {
    stop();
    if (level()) level()->pouringDone();
  });
}

// The kisses

hit_388::hit_388() {
  onFrame(1, [this] {
    stop();
    setChildrenTakePresses(false);
  });
  onFrame(2, [this] { stop(); });
}

// The kiss mark: when it has played, its spot shows no mark again.
lipsanimation_389::lipsanimation_389() {
  onFrame(27, [this] {
    if (auto* spot = dynamic_cast<Clip*>(parent())) spot->stopAt(1);
  });
}

lipsicon_411::lipsicon_411() {
  onFrame(1, [this] {
    stop();
    setChildrenTakePresses(false);
  });
  onFrame(2, [this] { stop(); });
}

// The way out of the bathroom

babycomes_232::babycomes_232() {
  onFrame(1, [this] { stop(); });
  onFrame(5, [this] {
    stop();
    if (level()) level()->comeOutDone();  // each level has its own branch
  });
}

void registerSharedClipClasses() {
  auto& lib = engine::library();
  lib.bind<water_animation_258>("water_animation_258");
  lib.bind<water_juganil4_261>("water_juganil4_261");
  lib.bind<hit_388>("hit_388");
  lib.bind<lipsanimation_389>("lipsanimation_389");
  lib.bind<lipsicon_411>("lipsicon_411");
  lib.bind<babycomes_232>("babycomes_232");
}

}  // namespace velmora
