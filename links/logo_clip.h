#pragma once
// The brand logo placed on the pre-level card, the pause overlay and every level: a click on its
// logo button opens the main site.

#include "engine/clip.h"

namespace velmora {

class ZQLogo_Velmora : public engine::Clip {
 public:
  ZQLogo_Velmora();

 private:
  void onClick(engine::Event& e);
};

}  // namespace velmora
