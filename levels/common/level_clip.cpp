/*
 * Ties a scripted clip to its level and figure once, then gives its frame callbacks shortcuts that
 * do nothing when either is absent.
 */
#include "levels/common/level_clip.h"

#include "game/velmora.h"

namespace velmora {

LevelClip::LevelClip() {
  onFrame(1, [this] {
    // A later visit to frame 1 binds only if no level was found before.
    if (level_) return;
    level_ = ancestor<CareLevel>();
    figure_ = dynamic_cast<engine::Clip*>(parent());
  });
}

void LevelClip::figureTo(const char* label) {
  if (inFigure()) figure_->stopAt(label);
}

void LevelClip::stopSound(int id) {
  if (Velmora::soundController) Velmora::sounds().stopSound(id);
}

void LevelClip::stopSounds(std::initializer_list<int> ids) {
  for (int id : ids) stopSound(id);
}

engine::Clip* LevelClip::scene(std::string_view name) const {
  return level_ ? level_->findAs<engine::Clip>(name) : nullptr;
}

}  // namespace velmora
