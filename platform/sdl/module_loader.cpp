/*
 * Opens a module's shared object, at most one kept handle per name, and calls its registration
 * function. load() queues the work, which first takes any handle that preload() began opening on a
 * thread, and otherwise opens the file itself. Both meet in the shared State, whose maps are
 * touched by the calling code only; a preload thread writes just its own Ahead entry, read after
 * the join.
 */
#include "platform/sdl/module_loader.h"

#include <SDL.h>

namespace platform {

namespace {
constexpr const char* kRegister = "velmora_register_classes";

// A name is a file name, not a path: nothing may lead the loader out of its directory.
bool isModuleName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos;
}
}  // namespace

void* SdlModules::State::takeAhead(const std::string& name) {
  auto it = ahead.find(name);
  if (it == ahead.end()) return nullptr;
  // The join comes before the handle is read, since the thread may still be writing it.
  if (it->second.thread) SDL_WaitThread(it->second.thread, nullptr);
  void* handle = it->second.handle;
  ahead.erase(it);
  return handle;
}

SdlModules::State::~State() {
  for (auto& [name, a] : ahead) {
    if (a.thread) SDL_WaitThread(a.thread, nullptr);
    if (a.handle) SDL_UnloadObject(a.handle);  // never asked for: none of its classes are bound
  }
}

void SdlModules::preload(const std::string& name) {
  if (!isModuleName(name) || state_->dir.empty() || state_->loaded.count(name) ||
      state_->ahead.count(name))
    return;
  // The thread keeps a pointer to this entry; std::map leaves it valid while other names come and
  // go.
  Ahead& a = state_->ahead[name];  // stays where it is until taken
  a.path = pathOf(name);
  a.thread = SDL_CreateThread(
      [](void* data) {
        auto* ahead = static_cast<Ahead*>(data);
        ahead->handle = SDL_LoadObject(ahead->path.c_str());
        return 0;
      },
      "velmora-module", &a);
}

SdlModules::SdlModules(std::string dir) : state_(std::make_shared<State>()) {
  state_->dir = std::move(dir);
}

std::string SdlModules::pathOf(const std::string& name) const {
  return state_->dir + "/" + name + ".so";
}

void SdlModules::load(const std::string& name, std::function<void()> done,
                      std::function<void(const std::string&)> failed) {
  std::string path = pathOf(name);
  // Even a bad name is answered from in here, so neither callback runs inside load().
  engine::later([state = state_, name, path, done = std::move(done), failed = std::move(failed)] {
    auto fail = [&](const std::string& message) {
      if (failed) failed(message);
    };
    if (state->loaded.count(name)) {
      if (done) done();
      return;
    }
    if (!isModuleName(name)) {
      fail("'" + name + "' is not a module name");
      return;
    }
    if (state->dir.empty()) {
      fail("no module directory is set");
      return;
    }
    void* handle = state->takeAhead(name);
    // SDL keeps errors per thread, so this second try also puts the reason where SDL_GetError
    // below finds it.
    if (!handle) handle = SDL_LoadObject(path.c_str());
    if (!handle) {
      fail(SDL_GetError());
      return;
    }
    auto registerClasses = reinterpret_cast<void (*)()>(SDL_LoadFunction(handle, kRegister));
    if (!registerClasses) {
      // Copied before the unload, which could overwrite SDL's error text.
      std::string message = SDL_GetError();
      SDL_UnloadObject(handle);
      fail(message);
      return;
    }
    state->loaded.emplace(name, handle);
    registerClasses();
    if (done) done();
  });
}

}  // namespace platform
