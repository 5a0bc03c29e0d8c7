#include "audio/sound_toggles.h"

namespace velmora {

namespace {
// The volume a toggle gives its channel when it is switched on again.
constexpr int kOnVolume = 70;
}  // namespace

SoundToggle::SoundToggle(ToggleChannel channel, const char* offChild, const char* onChild)
    : channel_(channel), offChild_(offChild), onChild_(onChild) {
  for (int f : {1, 2})
    onFrame(f, [this, f] {
      stop();
      setHandCursor(true);
      if (f == 1 && !created_) {
        // Created with its screen or level: show the mute state of this moment.
        created_ = true;
        listen(engine::EventKind::Click, this, &SoundToggle::onClick);
        if (*channel_.off) stopAt(2);
      }
    });
}

void SoundToggle::onClick(engine::Event& e) {
  const std::string& name = e.target->name();
  if (name == offChild_) {
    stopAt(2);
    channel_.setVolume(0);
    *channel_.off = true;
  } else if (name == onChild_) {
    stopAt(1);
    channel_.setVolume(kOnVolume);
    *channel_.off = false;
  }
}

}  // namespace velmora
