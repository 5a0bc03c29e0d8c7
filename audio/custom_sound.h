#pragma once
// One sound asset of the art library with its volume factor, loop flag and the one channel it
// holds. It decides whether a start restarts the sound or leaves a running loop alone.

#include <string>

namespace velmora {

class CustomSound {
 public:
  // Loads the asset by its class name through the platform's sound service.
  explicit CustomSound(std::string assetClass);

  const std::string& assetClass() const { return assetClass_; }
  void setCustomVolume(double v = 1) { customVolumeMax = v; }
  void setLoop(bool flag) { isLooping = flag; }

  // Starts the sound at `volume` (the controller's music or sound volume, 1 = full) times the
  // factor; a loop that is already running goes on unchanged.
  void playSound(double volume);
  void stopSound();
  // `v` in percent; applied at once to the channel held, if any.
  void setVolume(double v);

  bool holdsChannel() const { return channel_ >= 0; }
  int channel() const { return channel_; }
  double factor() const { return customVolumeMax; }

  bool isLooping = false;
  double customVolumeMax = 1;

 private:
  std::string assetClass_;
  int asset_ = -1;
  int channel_ = -1;
  bool transformMade_ = false;
  double transformVolume_ = 1;
};

}  // namespace velmora
