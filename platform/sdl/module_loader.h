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

struct SDL_Thread;

namespace platform {

class SdlModules : public engine::Modules {
 public:
  explicit SdlModules(std::string dir);
  // Loaded modules stay: the classes they bound are still in the registry.
  ~SdlModules() override = default;

  void load(const std::string& name, std::function<void()> done,
            std::function<void(const std::string&)> failed) override;

  // Reads the module `name` ahead, on a thread of its own: its file is mapped and linked, and
  // nothing of it runs but its static initialisers (which must touch nothing outside the module).
  // A later load() then only binds its classes, when it did before and with the same answers: a
  // failure here is not reported, load() tries again and says why. Once per name.
  void preload(const std::string& name);

  const std::string& dir() const { return state_->dir; }
  // The file a module name stands for.
  std::string pathOf(const std::string& name) const;

 private:
  struct Ahead {
    std::string path;
    SDL_Thread* thread = nullptr;  // an SDL thread, so that SDL frees what it keeps per thread
    void* handle = nullptr;        // the thread's, until it is joined
  };
  struct State {
    std::string dir;
    std::map<std::string, void*> loaded;  // name -> SDL object handle
    std::map<std::string, Ahead> ahead;   // read ahead, not yet asked for
    // The handle read ahead for `name`, waiting for its thread if need be; null if none.
    void* takeAhead(const std::string& name);
    ~State();
  };
  // Shared with the queued work, which may run after this object is gone.
  std::shared_ptr<State> state_;
};

}  // namespace platform
