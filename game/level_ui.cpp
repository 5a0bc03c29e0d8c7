/*
 * Each constructor ties small scripts to frame numbers; they run as the clip reaches those frames,
 * to hold it there or set which parts take presses.
 */
#include "game/level_ui.h"

#include "game/pointer.h"

namespace velmora {

Levelup_186::Levelup_186() {
  onFrame(1, [this] {
    stop();
    showPointer();
    setChildrenTakePresses(true);
    setTakesPresses(false);  // presses pass through the resting box's empty area
  });
  // At frame 15 the box itself takes presses again, undoing the pass-through set on frame 1.
  onFrame(15, [this] {
    stop();
    showPointer();
    setTakesPresses(true);
  });
}

levelupbtn_189::levelupbtn_189() {
  for (int f : {1, 2})
    onFrame(f, [this] {
      stop();
      setChildrenTakePresses(false);
    });
  onFrame(3, [this] { stop(); });
}

Mc_pausebuttoncopy11_180::Mc_pausebuttoncopy11_180() {
  onFrame(1, [this] {
    stop();
    setChildrenTakePresses(false);
    setHandCursor(true);
  });
}

_1stpausecopy11_181::_1stpausecopy11_181() {
  onFrame(1, [this] { setChildrenTakePresses(false); });
}

hand41_173::hand41_173() {
  onFrame(1, [this] {
    stop();
    // The hand takes no presses, so it cannot block what lies under it.
    setTakesPresses(false);
  });
}

Frame_Smiley::Frame_Smiley() {
  onFrame(1, [this] { stop(); });
}

}  // namespace velmora
