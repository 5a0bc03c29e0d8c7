#pragma once
// The game's outgoing web links. A portal code chosen at start decides which address each link
// uses; this build always chooses "GP".

#include <optional>
#include <string>

namespace velmora {

class URLHandler {
 public:
  static void setPortal(const std::string& p);
  static void openMainSiteURL() { open(mainsiteURL); }
  static void openAddMoreGames() { open(addgamesURL); }
  // Opens an address in the system browser; a refusal is swallowed.
  static void open(const std::optional<std::string>& url);

  static inline std::string PORTAL;
  static inline std::optional<std::string> mainsiteURL;
  static inline std::optional<std::string> addgamesURL;
};

}  // namespace velmora
