#pragma once
// What the game asks of the device. The platform (SDL or headless) implements these and installs
// them with setServices(); the engine holds only the interfaces.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Sound {
 public:
  virtual ~Sound() = default;
  // Loads a sound asset by its class name; returns a handle, or -1 when there is no such asset.
  virtual int create(std::string_view assetClass) = 0;
  // Plays a sound from its start, `repeats` times in all (>= 1); returns the channel, or -1.
  virtual int play(int sound, int repeats) = 0;
  // Volume of a channel: 1 is the asset as recorded; up to 5 must work.
  virtual void setVolume(int channel, double volume) = 0;
  virtual double volume(int channel) const = 0;
  // Milliseconds the channel has played: 0 at its start, above 0 once sound has played.
  virtual double position(int channel) const = 0;
  virtual bool playing(int channel) const = 0;
  virtual void stop(int channel) = 0;
  virtual void stopAll() = 0;
};

class Links {
 public:
  virtual ~Links() = default;
  // Opens a URL in the system browser; a refused or failed open is not reported.
  virtual void open(const std::string& url) = 0;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual bool supported() const = 0;
  virtual void screenView(const std::string& property, const std::string& name) = 0;
};

struct ScreenSize {
  int width = 0, height = 0;
};

class Device {
 public:
  virtual ~Device() = default;
  virtual ScreenSize screen() const = 0;
  virtual std::string architecture() const = 0;
  virtual void keepAwake() = 0;
  virtual void exit() = 0;
  virtual void collectMemory() = 0;
  // The part of the host's coordinate space shown on the screen, stretched to fill it.
  virtual void setViewport(int width, int height) = 0;
};

// Loads the game module by name (the platform adds its directory and file extension). A loaded
// module binds its classes into the one class registry (engine::library()) through its exported
// function `extern "C" void velmora_register_classes()`; classes are then looked up by name there.
// The result arrives later, on the main thread (engine::later), as one of the two callbacks; a
// failure carries the loader's message.
class Modules {
 public:
  virtual ~Modules() = default;
  virtual void load(const std::string& name, std::function<void()> done,
                    std::function<void(const std::string&)> failed) = 0;
};

struct Services {
  Sound* sound = nullptr;
  Links* links = nullptr;
  Analytics* analytics = nullptr;
  Device* device = nullptr;
  Modules* modules = nullptr;
};

void setServices(const Services& s);
const Services& services();

// Work to run on the main thread in a later loop iteration (asynchronous completions).
void later(std::function<void()> fn);
// Runs the work queued so far (work queued meanwhile waits for the next call). Returns how many.
int runLater();

}  // namespace engine
