#include <gtest/gtest.h>

#include "engine/tween.h"
#include "fixture.h"

namespace enginetest {
namespace {

class TickTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    box("dot", 4, 4);
  }
  std::shared_ptr<Clip> build(const std::string& sym, const std::string& name) {
    auto c = std::static_pointer_cast<Clip>(library().build(sym));
    c->setName(name);
    return c;
  }
};

// The order of one tick: tick listeners, advance, frame scripts, tweens.
TEST_F(TickTest, TraceOrderOfOneTick) {
  clipDef("Anim", 5);
  library().bind<TracedClip>("Anim");
  auto anim = build("Anim", "anim");
  stage->add(anim);
  auto mover = std::make_shared<Node>();
  stage->add(mover);
  auto tw = Tween::start(mover, Prop::X, easeNone, 0, 10, 0.04);
  tw->onFinish([this] { trace.push_back("tween done"); });
  anim->addListener(EventKind::Tick, ListenerKey::tag(this, 1), [this, &anim](Event&) {
    trace.push_back("tick sees frame " + std::to_string(anim->frame()));
  });
  trace.clear();
  stage->tick();
  EXPECT_EQ(join(trace), "tick sees frame 1 anim@2 tween done");
}

TEST_F(TickTest, ListenersAddedDuringATickWaitAndRemovedOnesAreNotCalled) {
  auto a = std::make_shared<Node>();
  auto b = std::make_shared<Node>();
  stage->add(a);
  stage->add(b);
  int aCalls = 0, bCalls = 0, lateCalls = 0;
  a->addListener(EventKind::Tick, ListenerKey::tag(this, 1), [&](Event&) {
    ++aCalls;
    b->removeListener(EventKind::Tick, ListenerKey::tag(this, 2));
    a->addListener(EventKind::Tick, ListenerKey::tag(this, 3), [&](Event&) { ++lateCalls; });
  });
  b->addListener(EventKind::Tick, ListenerKey::tag(this, 2), [&](Event&) { ++bCalls; });
  stage->tick();
  EXPECT_EQ(aCalls, 1);
  EXPECT_EQ(bCalls, 0);
  EXPECT_EQ(lateCalls, 0);
  stage->tick();
  EXPECT_EQ(lateCalls, 1);
}

TEST_F(TickTest, NodesOffTheStageGetNoTickAndDoNotAdvance) {
  clipDef("Screen", 5);
  auto screen = build("Screen", "instructions");
  stage->add(screen);
  int ticks = 0;
  screen->addListener(EventKind::Tick, ListenerKey::tag(this, 1), [&](Event&) { ++ticks; });
  stage->tick();
  stage->remove(screen.get());  // dropped, its tick listener never removed
  stage->tick();
  stage->tick();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(screen->frame(), 2);
}

TEST_F(TickTest, AClipMovedOrBuiltInTheTickEventsDoesNotAdvanceThatTick) {
  clipDef("Bubble2", 6);
  auto& def = clipDef("Bubble", 6);
  place(def, "inner", "Bubble2", 2, 6);
  auto bubble = build("Bubble", "hint");
  bubble->stop();
  stage->add(bubble);
  std::shared_ptr<Clip> made;
  bool once = true;
  stage->addListener(EventKind::Tick, ListenerKey::tag(this, 1), [&](Event&) {
    if (!once) return;
    once = false;
    bubble->playFrom(2);  // moved in step 1
    made = build("Bubble2", "made");
    stage->add(made);  // built in step 1
  });
  stage->tick();
  EXPECT_EQ(bubble->frame(), 2);
  EXPECT_EQ(made->frame(), 1);
  EXPECT_EQ(bubble->findAs<Clip>("inner")->frame(), 1);
  stage->tick();
  EXPECT_EQ(bubble->frame(), 3);
  EXPECT_EQ(made->frame(), 2);
  EXPECT_EQ(bubble->findAs<Clip>("inner")->frame(), 2);
}

TEST_F(TickTest, ChildrenBuiltByTheAdvanceDoNotAdvanceInTheSameTick) {
  clipDef("Kid", 5);
  auto& def = clipDef("Parent", 3);
  place(def, "kid", "Kid", 2, 3);
  auto p = build("Parent", "p");
  stage->add(p);
  stage->tick();  // parent 1 -> 2, kid built at 1
  ASSERT_NE(p->find("kid"), nullptr);
  EXPECT_EQ(p->findAs<Clip>("kid")->frame(), 1);
  stage->tick();
  EXPECT_EQ(p->findAs<Clip>("kid")->frame(), 2);
}

// A bubble sent to its frame 2 from the tick reaches its frame 3 one tick later: "shown at the
// tenth tick and ready one tick later".
class Bubble : public Clip {
 public:
  bool ready = false;
  Bubble() {
    onFrame(1, [this] { stop(); });
    onFrame(3, [this] { ready = true; });
  }
};

TEST_F(TickTest, ARequestShownFromTheTickIsReadyOneTickLater) {
  clipDef("BubbleClip", 5);
  library().bind<Bubble>("BubbleClip");
  auto bubble = std::static_pointer_cast<Bubble>(library().build("BubbleClip"));
  stage->add(bubble);
  int count = 0;
  int readyAt = 0;
  stage->addListener(EventKind::Tick, ListenerKey::tag(this, 1), [&](Event&) {
    ++count;
    if (count == 10) bubble->playFrom(2);
    if (bubble->ready && !readyAt) readyAt = count;
  });
  for (int i = 0; i < 12; ++i) stage->tick();
  // Shown in tick 10's events, frame 3 entered in tick 11's advance, seen by tick 12's events.
  EXPECT_EQ(bubble->frame(), 4);
  EXPECT_EQ(readyAt, 12);
}

TEST_F(TickTest, ABubbleSentToFrameTwoFromAPressIsReadyAfterOneTick) {
  clipDef("BubbleClip", 5);
  library().bind<Bubble>("BubbleClip");
  auto bubble = std::static_pointer_cast<Bubble>(library().build("BubbleClip"));
  stage->add(bubble);
  bubble->playFrom(2);  // as a press handler would, between ticks
  stage->tick();
  EXPECT_TRUE(bubble->ready);
}

// A clip that resets a counter on its last frame, and a tick handler that counts and acts at 2:
// it acts two ticks after the last frame was entered.
class Resetter : public Clip {
 public:
  int* counter = nullptr;
  Resetter() {
    onFrame(frames(), [this] {
      stop();
      *counter = 0;
    });
  }
};

TEST_F(TickTest, ACounterResetInALastFrameScriptIsCountedFromTheNextTick) {
  clipDef("Drink", 3);
  library().bind<Resetter>("Drink");
  auto drink = std::static_pointer_cast<Resetter>(library().build("Drink"));
  int counter = -100;
  drink->counter = &counter;
  stage->add(drink);
  int actedOnTick = 0;
  stage->addListener(EventKind::Tick, ListenerKey::tag(this, 1), [&](Event&) {
    ++counter;
    if (counter == 2 && !actedOnTick) actedOnTick = static_cast<int>(stage->ticks());
  });
  for (int i = 0; i < 6; ++i) stage->tick();
  // Frame 3 (last) entered in tick 2; counted by ticks 3 and 4.
  EXPECT_EQ(actedOnTick, 4);
}

TEST_F(TickTest, QueuedScriptsOfClipsMovedOrRemovedEarlierInThePhaseAreDropped) {
  clipDef("A", 5);
  clipDef("B", 5);
  library().bind<TracedClip>("B");
  // A's frame-2 script sends b elsewhere and removes c.
  struct Director : public Clip {
    std::function<void()> act;
    Director() {
      onFrame(2, [this] { act(); });
    }
  };
  library().bind<Director>("A");
  auto a = std::static_pointer_cast<Director>(library().build("A"));
  auto b = build("B", "b");
  auto c = build("B", "c");
  stage->add(a);
  stage->add(b);
  stage->add(c);
  a->act = [&] {
    b->stopAt(4);
    stage->remove(c.get());
  };
  trace.clear();
  stage->tick();
  EXPECT_EQ(join(trace), "b@4");  // b's queued frame-2 script dropped, c's too
}

TEST_F(TickTest, ATickHandlerThatTearsDownItsOwnContainerStaysSafe) {
  struct Level : public Container {
    std::string note = "alive";
  };
  auto holder = std::make_shared<Container>();
  auto level = std::make_shared<Level>();
  holder->add(level);
  stage->add(holder);
  Level* raw = level.get();
  std::weak_ptr<Level> watch = level;
  level.reset();
  bool aliveInHandler = false;
  raw->addListener(EventKind::Tick, ListenerKey::tag(this, 1), [&, raw](Event&) {
    stage->remove(holder.get());
    holder->removeAllChildren();                          // the level's last holder lets go
    raw->note = "still valid until the handler returns";  // the sanitizer build checks this
    aliveInHandler = !watch.expired();
  });
  stage->tick();
  EXPECT_TRUE(aliveInHandler);
  EXPECT_TRUE(watch.expired()) << "freed once the handler returned";
  stage->tick();
}

}  // namespace
}  // namespace enginetest
