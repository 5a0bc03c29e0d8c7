#pragma once
// Loads the game module with SDL_LoadObject from one fixed directory: `<dir>/<name>.so`, never a
// search path and never the current directory. The module binds its classes into the one class
// registry through its exported `velmora_register_classes`.
//
// The load happens in a later loop iteration (engine::later), and so does its answer, as the game
// expects of an asynchronous load. A module is loaded once; asking again just succeeds again.

#include <map>
#include <memory>
#include <string>

#include "engine/services.h"

namespace platform {

class SdlModules : public engine::Modules {
 public:
  explicit SdlModules(std::string dir);
  // Loaded modules stay: the classes they bound are still in the registry.
  ~SdlModules() override = default;

  void load(const std::string& name, std::function<void()> done,
            std::function<void(const std::string&)> failed) override;

  const std::string& dir() const { return state_->dir; }
  // The file a module name stands for.
  std::string pathOf(const std::string& name) const;

 private:
  struct State {
    std::string dir;
    std::map<std::string, void*> loaded;  // name -> SDL object handle
  };
  // Shared with the queued work, which may run after this object is gone.
  std::shared_ptr<State> state_;
};

}  // namespace platform
