#include "levels/common/bathroom.h"

#include <cstdio>

namespace velmora {

bool BathroomCountdown::getTime(engine::Text& digiTime, bool keepText) {
  if (++timeCounter3 < 6) return false;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", timeCounter2);
  digiTime.setText(buf);
  timeCounter3 = 0;
  if (--timeCounter2 != -1) return false;
  // "00" is written and replaced in the same tick, so it never shows.
  timeCounter2 = 5;
  if (!keepText) digiTime.setText("05");
  return true;
}

}  // namespace velmora
