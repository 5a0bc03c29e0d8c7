#pragma once
// The bathroom countdown that several levels run while the baby is in the bathroom: the small
// digital clock shows 05 down to 01, six ticks each, and the wait ends at the 36th tick.

#include "engine/drawables.h"

namespace velmora {

struct BathroomCountdown {
  int timeCounter2 = 5;  // the value shown next
  int timeCounter3 = 0;  // ticks within one step

  // One tick of the countdown; true on the tick the wait is over (the value is back at 5 and,
  // unless `keepText`, the text at "05", for the level to hide the clock and let the baby out).
  bool getTime(engine::Text& digiTime, bool keepText = false);
};

}  // namespace velmora
