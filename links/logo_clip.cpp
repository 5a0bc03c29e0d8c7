/*
 * Halts on its first frame and from there listens for clicks, opening the main site when btnLogo
 * is hit.
 */
#include "links/logo_clip.h"

#include "links/url_handler.h"

namespace velmora {

ZQLogo_Velmora::ZQLogo_Velmora() {
  onFrame(1, [this] {
    stop();
    listen(engine::EventKind::Click, this, &ZQLogo_Velmora::onClick);
  });
}

void ZQLogo_Velmora::onClick(engine::Event& e) {
  if (e.target->name() == "btnLogo") URLHandler::openMainSiteURL();
}

}  // namespace velmora
