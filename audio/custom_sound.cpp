/*
 * Starts, stops and sets the volume of one mixer asset while holding at most one channel: channel_
 * is -1 when none is held, and a new start stops the old channel first. The mixer is fetched anew
 * for each call, and without one no call reaches it.
 */
#include "audio/custom_sound.h"

#include "engine/services.h"

namespace velmora {

namespace {
engine::Sound* mixer() {
  return engine::services().sound;
}
constexpr int kLoopRepeats = 9999;
}  // namespace

CustomSound::CustomSound(std::string assetClass) : assetClass_(std::move(assetClass)) {
  if (auto* m = mixer()) asset_ = m->create(assetClass_);
}

void CustomSound::playSound(double volume) {
  auto* m = mixer();
  if (!transformMade_) {
    transformMade_ = true;
    transformVolume_ = customVolumeMax;
  }
  transformVolume_ = volume * customVolumeMax;
  // A loop whose channel has begun playing runs on at the volume it has.
  if (isLooping && channel_ >= 0 && m && m->position(channel_) != 0) return;
  stopSound();
  if (!m || asset_ < 0) return;
  int ch = m->play(asset_, isLooping ? kLoopRepeats : 1);
  channel_ = ch >= 0 ? ch : -1;
  if (channel_ >= 0) m->setVolume(channel_, transformVolume_);
}

void CustomSound::stopSound() {
  if (channel_ < 0) return;
  if (auto* m = mixer()) m->stop(channel_);
  channel_ = -1;
}

void CustomSound::setVolume(double v) {
  if (channel_ < 0) return;
  // Percent times factor: 70 with a factor of 0.6 gives 0.42, the same scale that playSound(0.7)
  // reaches.
  transformVolume_ = v * customVolumeMax / 100.0;
  if (auto* m = mixer()) m->setVolume(channel_, transformVolume_);
}

}  // namespace velmora
