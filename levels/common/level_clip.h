#pragma once
// The base of the scene's scripted clips: each is bound to its level (and its figure, the clip it
// is placed in) when it first arrives on its frame 1, so a clip whose own script takes it off its
// figure still finishes that script against the level it was bound to.

#include "engine/clip.h"
#include "levels/common/care_level.h"

namespace velmora {

class LevelClip : public engine::Clip {
 public:
  LevelClip();

 protected:
  CareLevel* level() const { return level_; }
  template <class T>
  T* levelAs() const {
    return dynamic_cast<T*>(level_);
  }
  engine::Clip* figure() const { return figure_; }
  // Is the clip still placed in the figure it was bound to?
  bool inFigure() const { return figure_ && parent() == figure_; }
  // Sends the figure to a label, if the clip is still in it.
  void figureTo(const char* label);
  void effect(const char* name) {
    if (level_) level_->playEffects(name);
  }
  void stopSound(int id);
  void stopSounds(std::initializer_list<int> ids);
  // A child of the level by name (none without a level).
  engine::Clip* scene(std::string_view name) const;

 private:
  CareLevel* level_ = nullptr;
  engine::Clip* figure_ = nullptr;
};

// Declares a scripted clip class whose constructor (in the level's clips file) sets its frame
// scripts.
#define VELMORA_CLIP(name)        \
  class name : public LevelClip { \
   public:                        \
    name();                       \
  };

}  // namespace velmora
