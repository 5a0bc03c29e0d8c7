#pragma once
// Clips of the game frame placed in every level: the score box, its Next button, the pause
// button and its art, and the cursor hand. Their scripts only stop them, choose which of their
// parts take presses and show the system pointer.

#include "engine/clip.h"

namespace velmora {

class Levelup_186 : public engine::Clip {
 public:
  Levelup_186();
};

class levelupbtn_189 : public engine::Clip {
 public:
  levelupbtn_189();
};

class Mc_pausebuttoncopy11_180 : public engine::Clip {
 public:
  Mc_pausebuttoncopy11_180();
};

class _1stpausecopy11_181 : public engine::Clip {
 public:
  _1stpausecopy11_181();
};

class hand41_173 : public engine::Clip {
 public:
  hand41_173();
};

// The star rating of the score box and the result screens: it shows the frame it is sent to and
// stays there (levels that do not rate leave it on its first frame).
class Frame_Smiley : public engine::Clip {
 public:
  Frame_Smiley();
};

}  // namespace velmora
