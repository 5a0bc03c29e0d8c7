/*
 * Checks how a clip's timeline behaves: gotos, labels, children that come and go with their spans,
 * key frames, and the order in which frame scripts run. Tests define symbols first, bind a class
 * where scripts matter, then build, because building already creates the first frame's children
 * and runs the frame-1 scripts. From there a clip is moved by a direct goto, which works off the
 * stage, or by stage ticks, which need the clip on the stage. Traced scripts write name@frame
 * entries to a shared trace, usually cleared after setup so that it holds just the steps under
 * test.
 */
#include <gtest/gtest.h>

#include "fixture.h"

namespace enginetest {
namespace {

class TimelineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    box("dot", 4, 4);
    clipDef("Leaf", 3);  // a small looping clip, traced
    library().bind<TracedClip>("Leaf");
  }
  // The cast is unchecked, so sym must name a clip symbol, not a box such as "dot". The result has
  // no place on the stage yet: ticks pass it by until the test adds it.
  std::shared_ptr<Clip> build(const std::string& sym) {
    return std::static_pointer_cast<Clip>(library().build(sym));
  }
};

TEST_F(TimelineTest, CurrentLabelIsTheLastAtOrBeforeTheFrame) {
  clipDef("Baby", 20, {{5, "apple"}, {10, "milk"}});
  auto baby = build("Baby");
  struct Case {
    int frame;
    const char* label;
  };
  // The rows sit on both sides of each label: 4 and 5 around "apple", 9 and 10 around "milk".
  // Before the first label the answer is an empty string, and the last label holds up to the final
  // frame.
  for (auto k : {Case{1, ""}, Case{4, ""}, Case{5, "apple"}, Case{9, "apple"}, Case{10, "milk"},
                 Case{20, "milk"}}) {
    baby->stopAt(k.frame);
    EXPECT_EQ(baby->label(), k.label) << "frame " << k.frame;
  }
  baby->stopAt("milk");
  EXPECT_EQ(baby->frame(), 10);
  EXPECT_FALSE(baby->playing());
  baby->playFrom("apple");
  EXPECT_TRUE(baby->playing());
}

TEST_F(TimelineTest, UnknownLabelOrFrameNamesClipAndLabel) {
  clipDef("Baby", 20, {{5, "apple"}});
  auto baby = build("Baby");
  baby->setName("baby");
  try {
    baby->stopAt("carrot");
    FAIL();
  } catch (const ArtError& e) {
    std::string m = e.what();
    // The instance is named "baby", so a match on the capital B proves that the message carries
    // the symbol's name.
    EXPECT_NE(m.find("Baby"), std::string::npos) << m;
    EXPECT_NE(m.find("carrot"), std::string::npos) << m;
  }
  // Frames count from 1, so a 20-frame clip accepts 1 to 20 and both neighbours of that range
  // throw.
  EXPECT_THROW(baby->stopAt(21), ArtError);
  EXPECT_THROW(baby->stopAt(0), ArtError);
}

TEST_F(TimelineTest, NextAndPreviousFrameStopAndNeverWrap) {
  clipDef("C", 3);
  auto c = build("C");
  c->nextFrame();
  EXPECT_EQ(c->frame(), 2);
  EXPECT_FALSE(c->playing());
  // From frame 2 the first call reaches 3 and the second has nowhere to go: it stays on 3 instead
  // of wrapping to 1. The three prevFrame calls below do the same at the other end.
  c->nextFrame();
  c->nextFrame();
  EXPECT_EQ(c->frame(), 3);
  c->prevFrame();
  c->prevFrame();
  c->prevFrame();
  EXPECT_EQ(c->frame(), 1);
}

// Children come and go with their spans; each row jumps from one frame to another.
TEST_F(TimelineTest, ChildrenFollowTheirSpansOnEveryFrameChange) {
  auto& def = clipDef("Scene", 10);
  place(def, "early", "Leaf", 1, 4);
  place(def, "middle", "Leaf", 3, 8);
  place(def, "late", "Leaf", 6, 10);
  struct Case {
    const char* what;
    int from, to;
    bool earlyKept, middleKept;
    const char* present;
  };
  // For 7 to 2: "middle" spans 3 to 8 and so leaves, "late" starts at 6 and leaves too, and
  // "early" (1 to 4) comes in. For 3 to 7, "middle" covers both ends and must survive as the same
  // node.
  Case cases[] = {
      {"forward goto", 3, 7, false, true, "middle,late"},
      {"backward goto before a child's first frame", 7, 2, false, false, "early"},
      {"goto inside both spans keeps both", 3, 4, true, true, "early,middle"},
      {"loop wrap from the last frame", 10, 1, false, false, "early"},
  };
  for (auto& k : cases) {
    auto scene = build("Scene");
    scene->stopAt(k.from);
    // Null when the child's span doesn't cover the starting frame, as for both children at frame
    // 10.
    Node* early = scene->find("early");
    Node* middle = scene->find("middle");
    if (middle) static_cast<Clip*>(middle)->stopAt(2);  // state that a kept child keeps
    scene->stopAt(k.to);
    std::string present;
    // Joined in child order, so the comparison checks the stacking as well as who is present.
    for (auto& c : scene->children()) present += (present.empty() ? "" : ",") + c->name();
    EXPECT_EQ(present, k.present) << k.what;
    if (k.earlyKept) {
      EXPECT_EQ(scene->find("early"), early) << k.what;
    }
    if (k.middleKept) {
      ASSERT_EQ(scene->find("middle"), middle) << k.what;
      // A freshly built Leaf would be playing on frame 1. Frame 2 and stopped can only be the
      // state set before the goto.
      EXPECT_EQ(static_cast<Clip*>(middle)->frame(), 2) << k.what;
      EXPECT_FALSE(static_cast<Clip*>(middle)->playing()) << k.what;
    }
    if (!k.earlyKept && scene->find("early") && early) {
      EXPECT_NE(scene->find("early"), early) << k.what << ": rebuilt fresh";
    }
  }
}

TEST_F(TimelineTest, LoopWrapKeepsAFullSpanChildAndRunsFrameOneAgain) {
  auto& def = clipDef("Loop", 3);
  place(def, "kid", "Leaf", 1, 3);
  library().bind<TracedClip>("Loop");
  auto loop = build("Loop");
  loop->setName("loop");
  stage->add(loop);
  Node* kid = loop->find("kid");
  trace.clear();
  for (int i = 0; i < 3; ++i) stage->tick();
  EXPECT_EQ(loop->frame(), 1);
  EXPECT_EQ(loop->find("kid"), kid);
  // The parent's script comes before the child's in each tick. The kid returns to frame 1 by its
  // own three-frame loop, not by being rebuilt, which the pointer check above confirms.
  EXPECT_EQ(join(trace), "loop@2 kid@2 loop@3 kid@3 loop@1 kid@1");
}

// Frame-by-frame drawings: the picture node is kept and re-pointed, unless something outside the
// timeline has a hold on it, in which case it goes and a new one comes as before.
TEST_F(TimelineTest, ASwapOfDrawingsKeepsThePictureNodeNobodyElseHolds) {
  box("open", 10, 10);
  box("shut", 10, 10);
  auto& def = clipDef("Blink", 2);
  place(def, "", "open", 1, 1, 5, 5);
  place(def, "", "shut", 2, 2, 7, 7);
  struct Case {
    const char* hold;
    bool kept;
  };
  // One row per kind of hold. With nothing attached the node is reused; a shared pointer, a
  // listener, a change made by code or the stage's focus each force a new node.
  for (auto c : {Case{"nothing", true}, Case{"a pointer", false}, Case{"a listener", false},
                 Case{"a transform", false}, Case{"the focus", false}}) {
    auto blink = build("Blink");
    stage->add(blink);
    std::shared_ptr<Node> held;
    Node* before = blink->childAt(0);
    std::weak_ptr<Node> was = before->weak_from_this();  // no hold, and its address stays taken
    std::string name = before->name();
    std::string hold = c.hold;
    if (hold == "a pointer") held = before->shared_from_this();
    if (hold == "a listener")
      before->addListener(EventKind::Press, ListenerKey::tag(this, 1), [](Event&) {});
    if (hold == "a transform") before->setAlpha(0.5);
    if (hold == "the focus") stage->setFocus(before);
    stage->tick();
    ASSERT_EQ(blink->count(), 1) << c.hold;
    Node* after = blink->childAt(0);
    // lock() gives null once the old node is freed, and the old node itself while somebody holds
    // it. Neither equals the new child, so the comparison is true just when the node was reused.
    EXPECT_EQ(after == was.lock().get(), c.kept) << c.hold;
    auto* pic = dynamic_cast<Picture*>(after);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->drawing()->name, "shut") << c.hold;
    // As a new node would be: the new key frame, fully opaque, under a new instance name.
    EXPECT_EQ(after->x(), 7) << c.hold;
    // Matters most in the transform row: the 0.5 set on the old node must not show up on its
    // replacement.
    EXPECT_EQ(after->alpha(), 1) << c.hold;
    EXPECT_NE(after->name(), name) << c.hold;
    if (held) {
      EXPECT_EQ(held->parent(), nullptr) << "the held one left the clip";
    }
    stage->remove(blink.get());
  }
}

// A picture that leaves the timeline and comes back on a later frame (a tap ring looping in and
// out) is the same node again when nothing else held it, renewed as a new node would be.
TEST_F(TimelineTest, APictureBackOnALaterFrameIsTheOneThatLeftUnlessHeld) {
  box("ring", 10, 10);
  auto& def = clipDef("Ring", 3);
  place(def, "", "ring", 2, 2, 4, 4);
  // The clip loops 1, 2, 3, 1, 2, and the ring exists on frame 2 alone. Four ticks therefore show
  // it, drop it, pass frame 1 and show it again.
  for (bool holdIt : {false, true}) {
    auto ring = build("Ring");
    stage->add(ring);
    stage->tick();  // frame 2: the ring comes
    ASSERT_EQ(ring->count(), 1);
    Node* first = ring->childAt(0);
    std::weak_ptr<Node> was = first->weak_from_this();
    std::shared_ptr<Node> held = holdIt ? first->shared_from_this() : nullptr;
    std::string name = first->name();
    stage->tick();  // frame 3: gone
    EXPECT_EQ(ring->count(), 0);
    stage->tick();
    stage->tick();  // frame 2 again
    ASSERT_EQ(ring->count(), 1);
    Node* again = ring->childAt(0);
    EXPECT_EQ(again == was.lock().get(), !holdIt) << (holdIt ? "held" : "not held");
    EXPECT_EQ(again->x(), 4);
    EXPECT_NE(again->name(), name) << "under a new instance name, as a new node";
    if (held) {
      EXPECT_EQ(held->parent(), nullptr) << "the held one stays out of the clip";
    }
    stage->remove(ring.get());
  }
}

TEST_F(TimelineTest, KeyFramesMoveAChildUntilTheCodeDoes) {
  auto& def = clipDef("Slide", 5);
  auto& p = place(def, "dot", "dot", 1, 5, 0, 0);
  // Key frames are edited on the definition before any build. At frame 3 of 1 to 5 the tween is
  // halfway: 0 + 40 * (3 - 1) / (5 - 1) = 20.
  p.keys[0].tweenToNext = true;
  KeyFrame end;
  end.frame = 5;
  end.x = 40;
  p.keys.push_back(end);
  auto a = build("Slide");
  a->stopAt(3);
  EXPECT_DOUBLE_EQ(a->find("dot")->x(), 20);  // interpolated
  auto b = build("Slide");
  b->find("dot")->setY(99);  // the code takes it over
  b->stopAt(5);
  // The code touched y alone, yet x stays at 0 rather than reaching 40: one change by code
  // detaches the whole child from its key frames, not just the property changed.
  EXPECT_DOUBLE_EQ(b->find("dot")->x(), 0);
  EXPECT_DOUBLE_EQ(b->find("dot")->y(), 99);
}

TEST_F(TimelineTest, ChildrenAddedByCodeAreNeverRemovedByTheTimeline) {
  auto& def = clipDef("Scene", 10);
  place(def, "early", "Leaf", 1, 2);
  auto scene = build("Scene");
  auto mine = std::make_shared<Node>();
  mine->setName("mine");
  scene->add(mine);
  // Frame 9 is past the span of "early" and frame 1 is back inside it, so the timeline removes and
  // re-adds its own child while "mine" stays through both changes.
  scene->stopAt(9);
  scene->stopAt(1);
  EXPECT_EQ(scene->find("mine"), mine.get());
  EXPECT_NE(scene->find("early"), nullptr);
}

TEST_F(TimelineTest, NewTimelineChildrenGoUnderCodeChildrenInDepthOrder) {
  auto& def = clipDef("Scene", 3);
  place(def, "back", "dot", 1, 3);
  place(def, "front", "dot", 2, 3);
  auto scene = build("Scene");
  auto mine = std::make_shared<Node>();
  mine->setName("mine");
  scene->add(mine);
  scene->stopAt(2);
  std::string order;
  for (auto& c : scene->children()) order += c->name() + " ";
  // "front" arrives after "mine" but is slotted in directly above "back". Appending it at the end
  // would cover what the code had put on top.
  EXPECT_EQ(order, "back front mine ");
}

class SelfStopper : public Clip {
 public:
  SelfStopper() {
    // frames() already answers inside the constructor, so the class fits a clip of any length. For
    // "Once" the script lands on frame 4.
    onFrame(frames(), [this] { stop(); });
  }
};

TEST_F(TimelineTest, PlayingStoppingAndHiddenClips) {
  clipDef("Once", 4);
  library().bind<SelfStopper>("Once");
  auto& def = clipDef("Parent", 4);
  place(def, "kid", "Leaf", 1, 4);
  auto once = build("Once");
  auto parent = build("Parent");
  stage->add(once);
  stage->add(parent);
  parent->stop();  // stopping a parent does not stop its children
  parent->setShown(false);
  auto* kid = static_cast<Clip*>(parent->find("kid"));
  kid->setName("kid");
  trace.clear();
  for (int i = 0; i < 6; ++i) stage->tick();
  // Three ticks reach frame 4, whose script stops the clip; the other three leave it there.
  EXPECT_EQ(once->frame(), 4) << "stopped on its last frame, no wrap";
  EXPECT_FALSE(once->playing());
  EXPECT_EQ(parent->frame(), 1);
  EXPECT_EQ(kid->frame(), 1);  // 1 -> 2 -> 3 -> 1 -> 2 -> 3 -> 1
  EXPECT_EQ(join(trace), "kid@2 kid@3 kid@1 kid@2 kid@3 kid@1") << "hidden clips run scripts";
}

TEST_F(TimelineTest, AClipOfStatesIsBuiltStandingOnItsFirstFrame) {
  // plays belongs to the definition, so an instance placed by a parent starts out stopped without
  // needing a frame-1 script.
  clipDef("Bottle", 3).plays = false;  // full, taken, empty
  auto& def = clipDef("Table", 2);
  place(def, "milk", "Bottle", 1, 2);
  auto table = build("Table");
  stage->add(table);
  stage->tick();
  stage->tick();
  // Two ticks take the two-frame table from 1 to 2 and back to 1, while the bottle, which spans
  // both frames, doesn't move.
  EXPECT_EQ(table->frame(), 1) << "the table plays";
  auto* milk = table->findAs<Clip>("milk");
  EXPECT_EQ(milk->frame(), 1);
  EXPECT_FALSE(milk->playing());
  milk->stopAt(3);
  stage->tick();
  EXPECT_EQ(milk->frame(), 3);
}

TEST_F(TimelineTest, GotoToTheCurrentFrameOnlyChangesPlaying) {
  clipDef("Stopped", 5);
  library().bind<TracedClip>("Stopped");
  auto c = build("Stopped");
  c->setName("c");
  c->stopAt(3);
  trace.clear();
  c->playFrom(3);  // "play" on a clip stopped at the frame it is sent to
  EXPECT_TRUE(c->playing());
  // No script runs again, because the frame didn't change. Only the playing flag did, and the next
  // tick moves on from 3 to 4.
  EXPECT_EQ(join(trace), "");
  stage->add(c);
  stage->tick();
  EXPECT_EQ(c->frame(), 4);
}

// A clip whose frame 1 stops it, and a scene that places two of them.
class StopsOnOne : public Clip {
 public:
  // Static because the library constructs the clips and the constructor takes no arguments. It
  // must point at a trace before the first build, since the frame-1 script already writes to it.
  static std::vector<std::string>* log;
  StopsOnOne() {
    onFrame(1, [this] {
      stop();
      log->push_back(name() + "@1 stop");
    });
    onFrame(2, [this] { log->push_back(name() + "@2"); });
  }
};
std::vector<std::string>* StopsOnOne::log = nullptr;

TEST_F(TimelineTest, GotoRunsTheTargetScriptThenTheNewChildrensFrameOneBeforeReturning) {
  StopsOnOne::log = &trace;
  clipDef("Pose", 4);
  library().bind<StopsOnOne>("Pose");
  auto& def = clipDef("Figure", 3, {{2, "apple"}});
  place(def, "pose", "Pose", 2, 3);
  library().bind<TracedClip>("Figure");
  auto fig = build("Figure");
  fig->setName("fig");  // built but not on the stage
  trace.clear();
  fig->stopAt("apple");
  EXPECT_EQ(join(trace), "fig@2 pose@1 stop");
  auto* pose = fig->findAs<Clip>("pose");
  ASSERT_NE(pose, nullptr) << "the caller's next statement can address the new child";
  // The child's frame-1 stop has to run inside stopAt above. If it were put off until later, it
  // would undo this call and leave the pose stopped.
  pose->playFrom(2);  // wins over the child's frame-1 stop
  EXPECT_TRUE(pose->playing());
  EXPECT_EQ(pose->frame(), 2);
}

// Frame scripts that jump: a script's goto applies at once, the target's script runs nested.
class Jumper : public Clip {
 public:
  static std::vector<std::string>* log;
  static std::function<void(Jumper&)> onSix;
  Jumper() {
    // f is captured by value so that each script keeps its own frame number. The entry is logged
    // before any jump, so an outer script shows up ahead of the one nested in it.
    for (int f = 1; f <= frames(); ++f)
      onFrame(f, [this, f] {
        log->push_back(name() + "@" + std::to_string(f));
        if (f == 6 && onSix) onSix(*this);
        if (f == 16) playFrom(2);
      });
  }
};
std::vector<std::string>* Jumper::log = nullptr;
std::function<void(Jumper&)> Jumper::onSix;

TEST_F(TimelineTest, ScriptsThatJump) {
  Jumper::log = &trace;
  clipDef("Sob", 16);
  library().bind<Jumper>("Sob");
  auto& other = clipDef("Other", 10, {{8, "eight"}});
  (void)other;
  library().bind<TracedClip>("Other");
  struct Case {
    const char* what;
    std::function<void(Jumper&)> onSix;
    int startAt;
    const char* trace;
  };
  // Declared outside the loop because a row's lambda captures it by reference, while each pass
  // puts a new clip in it.
  std::shared_ptr<Clip> o;
  Case cases[] = {
      {"self-goto at 16 plays from 2, its script nested", nullptr, 16, "sob@16 sob@2"},
      {"a goto on another clip from a script", [&](Jumper&) { o->stopAt("eight"); }, 6,
       "sob@6 o@8"},
      {"a goto whose target frame's script makes another goto", [](Jumper& j) { j.stopAt(16); }, 6,
       "sob@6 sob@16 sob@2"},
  };
  // The last row traced: stopAt(6) logs sob@6, its hook jumps to 16 and logs sob@16, and that
  // script plays from 2 and logs sob@2, all before the first stopAt returns.
  for (auto& k : cases) {
    o = build("Other");
    o->setName("o");
    auto sob = build("Sob");
    sob->setName("sob");
    Jumper::onSix = k.onSix;
    trace.clear();
    sob->stopAt(k.startAt);
    EXPECT_EQ(join(trace), k.trace) << k.what;
  }
  // The static hook outlives this test, and a stored lambda may refer to the local o, so it is
  // emptied before o goes away.
  Jumper::onSix = nullptr;
}

TEST_F(TimelineTest, ScriptsOfSkippedFramesNeverRun) {
  clipDef("Long", 8);
  library().bind<TracedClip>("Long");
  auto c = build("Long");
  c->setName("c");
  trace.clear();
  c->stopAt(6);
  c->stopAt(2);
  // Neither the jump forward over 2 to 5 nor the one back over 5 to 3 leaves an entry for the
  // frames between.
  EXPECT_EQ(join(trace), "c@6 c@2");
}

TEST_F(TimelineTest, SelfGotoFromAScriptDuringATick) {
  Jumper::log = &trace;
  clipDef("Sob", 16);
  library().bind<Jumper>("Sob");
  auto sob = build("Sob");
  sob->setName("sob");
  sob->stopAt(15);
  // stopAt left the clip stopped, and without play() the tick would not advance it to 16.
  sob->play();
  stage->add(sob);
  trace.clear();
  stage->tick();
  EXPECT_EQ(join(trace), "sob@16 sob@2");
  // The jump to 2 happens within the tick that entered 16, and the clip doesn't advance a second
  // time in that tick.
  EXPECT_EQ(sob->frame(), 2);
  stage->tick();
  EXPECT_EQ(sob->frame(), 3);
}

// A child whose script sends its own parent to another label, which removes the child.
class Leaver : public Clip {
 public:
  static std::vector<std::string>* log;
  Leaver() {
    onFrame(1, [this] {
      // The cast relies on the clip being placed inside another clip. The goto removes this clip
      // while its script still runs, so the object has to outlive the call for the log line after
      // it.
      auto* p = static_cast<Clip*>(parent());
      p->stopAt("gone");
      log->push_back("leaver finished, parent " + std::string(parent() ? "set" : "none"));
    });
  }
};
std::vector<std::string>* Leaver::log = nullptr;

TEST_F(TimelineTest, AScriptThatRemovesItsOwnClipFinishesAndNothingElseOfItRuns) {
  Leaver::log = &trace;
  clipDef("LeaverClip", 2);
  library().bind<Leaver>("LeaverClip");
  auto& def = clipDef("Holder", 3, {{3, "gone"}});
  auto& lp = place(def, "leaver", "LeaverClip", 2, 2);
  (void)lp;
  library().bind<TracedClip>("Holder");
  // The leaver holds a traced child whose frame-1 script is queued after the leaver's own.
  auto& ldef = library().addClip("LeaverClip");
  place(ldef, "inner", "Leaf", 1, 2);
  auto holder = build("Holder");
  holder->setName("holder");
  trace.clear();
  holder->stopAt(2);
  // holder@3 comes before the leaver's line because the goto runs nested in its script. The
  // absence of inner@1 shows that scripts queued for a removed clip's children are dropped as
  // well.
  EXPECT_EQ(join(trace), "holder@2 holder@3 leaver finished, parent none");
  EXPECT_EQ(holder->frame(), 3);
  EXPECT_EQ(holder->find("leaver"), nullptr);
}

// Building: the object first, then its children, then frame-1 scripts parent before children,
// so a child's script can call into its ancestors.
class Host : public Clip {
 public:
  virtual std::string greet() { return "base"; }
};
class DerivedHost : public Host {
 public:
  std::string greet() override { return "level"; }
};
class Caller : public Clip {
 public:
  static std::string heard;
  Caller() {
    onFrame(1, [this] {
      // The search climbs past clips of other classes, here the plain "Middle". It can succeed
      // only if the caller already hangs under its ancestors when its script runs.
      auto* h = ancestor<Host>();
      heard = h ? h->greet() : "nobody";
    });
  }
};
std::string Caller::heard;

TEST_F(TimelineTest, ClassBindingAndTwoPhaseBuild) {
  clipDef("CallerClip", 1);
  library().bind<Caller>("CallerClip");
  auto& deep = clipDef("Middle", 1);
  place(deep, "caller", "CallerClip", 1, 1);
  auto& lvl = clipDef("LevelClip", 1);
  place(lvl, "middle", "Middle", 1, 1);
  library().bind<DerivedHost>("LevelClip");
  Caller::heard = "";
  auto level = library().build("LevelClip");
  EXPECT_NE(dynamic_cast<DerivedHost*>(level.get()), nullptr);
  // "level" also proves that the outer object was fully constructed by then: a virtual call made
  // during the Host constructor would have answered "base".
  EXPECT_EQ(Caller::heard, "level");
  auto* middle = static_cast<Container&>(*level).find("middle");
  EXPECT_EQ(middle->className(), "Middle");
  EXPECT_EQ(dynamic_cast<Host*>(middle), nullptr) << "an unbound symbol is a plain clip";
  // make<T>: a clip symbol built as a given class.
  Caller::heard = "";
  // The class given here takes the place of the bound DerivedHost for this one build, hence
  // "base".
  auto host = library().make<Host>("LevelClip");
  EXPECT_EQ(Caller::heard, "base");
  EXPECT_THROW(library().build("NoSuchSymbol"), ArtError);
}

}  // namespace
}  // namespace enginetest
