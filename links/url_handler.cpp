/*
 * Maps a portal code to link addresses and opens them through the links service.
 */
#include "links/url_handler.h"

#include "engine/services.h"
#include "links/settings.h"

namespace velmora {

void URLHandler::setPortal(const std::string& p) {
  PORTAL = p;
  if (p == "KVP") {
    addgamesURL = settings::KVPAddGames;
    mainsiteURL = settings::KVPLogo;
  } else if (p == "ZQW") {
    addgamesURL = settings::ZQWAddGames;
    mainsiteURL = settings::ZQWLogo;
  } else if (p == "GP" || p == "APPS" || p == "AZS") {
    // These codes leave addgamesURL as it was; while it is unset, openAddMoreGames() does nothing.
    mainsiteURL = settings::ZQWLogo;
  }
}

void URLHandler::open(const std::optional<std::string>& url) {
  if (!url) return;
  if (auto* links = engine::services().links) links->open(*url);
}

}  // namespace velmora
