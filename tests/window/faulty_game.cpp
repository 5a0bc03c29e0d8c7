// Stands in for the game module in the tick-fault test: the host loads it when Start is clicked,
// as it loads the real one, and its game object fails inside its third tick, as a game whose frame
// script looks for something its art lacks would.

#include "engine/clip.h"
#include "engine/event.h"
#include "engine/hosted.h"
#include "engine/library.h"
#include "engine/node.h"

namespace {

class FaultyGame : public engine::Clip, public engine::HostedGame {
 public:
  void setPortal(const std::string&) override {}
  void pauseGame() override {}
  void Main() override { listen(engine::EventKind::Tick, this, &FaultyGame::onTick); }

 private:
  void onTick(engine::Event&) {
    if (++ticks_ == 3) throw engine::ArtError("FaultyGame 'game' has no child 'btnPause'");
  }
  int ticks_ = 0;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void velmora_register_classes() {
  engine::library().bind<FaultyGame>("Velmora");
}
