#pragma once
// The two sides of the host and the game module meet here: the host creates the game object by
// its class name and calls it through HostedGame; the game reads the host's state through
// HostState. Neither side includes the other's headers.

#include <string>

namespace engine {

class HostedGame {
 public:
  virtual ~HostedGame() = default;
  virtual void setPortal(const std::string& pType) = 0;
  virtual void Main() = 0;
  virtual void pauseGame() = 0;
};

class HostState {
 public:
  virtual ~HostState() = default;
  // "menu" until the game object has been started, then "play".
  virtual const std::string& hostGameState() const = 0;
};

}  // namespace engine
