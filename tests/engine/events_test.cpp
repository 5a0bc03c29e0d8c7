/*
 * Builds small scenes, feeds presses, moves and keys straight to the stage, and checks which node
 * answers and which listeners run. Hit tests compare the name of the node the stage returns, while
 * order tests have listeners append strings to a vector that is joined at the end. Listeners
 * capture locals by reference, so input is sent while those locals are in scope. Scenes are mostly
 * containers around one 100x100 square, so hits can be worked out from their offsets.
 */
#include <gtest/gtest.h>

#include "fixture.h"

namespace enginetest {
namespace {

using Ptr = std::shared_ptr<Node>;

class EventsTest : public EngineTest {
 public:
  void SetUp() override {
    // The base call clears the library, so the square must be registered after it or button()
    // would find no drawing.
    EngineTest::SetUp();
    box("square", 100, 100);
  }
  // A container at (x, y) holding a 100x100 square.
  std::shared_ptr<Container> button(const std::string& name, double x, double y,
                                    Container* into = nullptr) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    c->moveTo(x, y);
    auto sq = std::make_shared<Picture>(library().drawing("square"));
    // The shape has its own name, so a test can tell a press taken by the container from one taken
    // by the picture inside it.
    sq->setName(name + "_shape");
    c->add(sq);
    (into ? *into : static_cast<Container&>(*stage)).add(c);
    return c;
  }
};

TEST_F(EventsTest, PressTargetCases) {
  // The scenes capture nothing and get the fixture as an argument, so each runs only when the loop
  // below reaches it.
  struct Case {
    const char* what;
    std::function<void(EventsTest&)> scene;
    const char* target;
  };
  Case cases[] = {
      {"a container takes the press for its shape", [](EventsTest& t) { t.button("zone", 0, 0); },
       "zone"},
      {"the topmost of two overlapping",
       [](EventsTest& t) {
         t.button("under", 0, 0);
         // Covers 10 to 110 on both axes, so the probe at (20, 20) lies in both squares and the
         // one added later wins.
         t.button("over", 10, 10);
       },
       "over"},
      {"a drag copy on top taking no presses lets the press through to the zone",
       [](EventsTest& t) {
         t.button("hitBaby", 0, 0);
         auto copy = t.button("Dapple", 10, 10);
         // Both switches are needed: the first covers the container itself, the second the square
         // inside it.
         copy->setTakesPresses(false);
         copy->setChildrenTakePresses(false);
       },
       "hitBaby"},
      {"a container whose children take no presses takes it under its own name",
       [](EventsTest& t) {
         auto outer = t.button("btnNext", 0, 0);
         t.button("inner", 0, 0, outer.get());
         outer->setChildrenTakePresses(false);
       },
       "btnNext"},
      {"the outermost ancestor whose children take none",
       [](EventsTest& t) {
         // This container has no shape of its own and can only be hit through its descendants. Two
         // nested ancestors then close their children off, and the outer one must win.
         auto box = std::make_shared<Container>();
         box->setName("scoreBox");
         t.stage->add(box);
         auto b = t.button("btnNext", 0, 0, box.get());
         t.button("deep", 0, 0, b.get());
         box->setChildrenTakePresses(false);
         b->setChildrenTakePresses(false);
       },
       "scoreBox"},
      {"an alpha-0 backdrop blocks the screen beneath",
       [](EventsTest& t) {
         t.button("BtnPlay", 0, 0);
         // Alpha 0 still counts as a hit, unlike setShown(false) in a later case.
         t.button("blackPatch", 0, 0)->setAlpha(0);
       },
       "blackPatch"},
      {"a control that takes no presses and whose children take none lets it through",
       [](EventsTest& t) {
         t.button("BtnPlay", 0, 0);
         auto c = t.button("decor", 0, 0);
         c->setTakesPresses(false);
         c->setChildrenTakePresses(false);
       },
       "BtnPlay"},
      {"hidden nodes are never hit",
       [](EventsTest& t) {
         t.button("BtnPlay", 0, 0);
         t.button("hidden", 0, 0)->setShown(false);
       },
       "BtnPlay"},
      {"nothing there: the stage", [](EventsTest& t) { t.button("far", 500, 300); }, "stage"},
      {"hit boxes are per leaf, not the clip's union box",
       [](EventsTest& t) {
         t.button("back", 0, 0);
         // The squares span x -200 to -100 and 100 to 200. Their union contains x = 20, but
         // neither square does, so the press falls to the node behind.
         auto two = t.button("twoSquares", -200, 0);
         auto sq = std::make_shared<Picture>(library().drawing("square"));
         sq->moveTo(300, 0);
         two->add(sq);  // the union spans the point, neither square does
       },
       "back"},
  };
  for (auto& k : cases) {
    // Empties the stage so that nodes of the previous case can't be hit in this one.
    stage->removeAllChildren();
    k.scene(*this);
    Node* t = stage->pressTarget({20, 20});
    EXPECT_EQ(t->name(), k.target) << k.what;
  }
}

TEST_F(EventsTest, ATextFieldTakesThePressItselfUnlessToldNot) {
  TextStyle& st = library().addText("caption");
  // The point (10, 10) is inside both this box and the holder's square, so only the text's own
  // switch decides the target.
  st.box = Box{0, 0, 100, 30};
  auto holder = button("holder", 0, 0);
  auto txt = std::make_shared<Text>(&st);
  txt->setName("txtTime");
  holder->add(txt);
  EXPECT_EQ(stage->pressTarget({10, 10})->name(), "txtTime");
  txt->setTakesPresses(false);
  EXPECT_EQ(stage->pressTarget({10, 10})->name(), "holder");
}

TEST_F(EventsTest, PressesBubbleAlongThePathFixedAtTheStart) {
  auto level = button("level", 0, 0);
  auto prop = button("apple", 0, 0, level.get());
  std::vector<std::string> seen;
  // Writes "target>current": the first name stays the same along the path, the second changes at
  // each step.
  auto rec = [&](Event& e) { seen.push_back(e.target->name() + ">" + e.current->name()); };
  prop->addListener(EventKind::Press, ListenerKey::tag(this, 1), [&](Event& e) {
    rec(e);
    stage->remove(level.get());  // the level goes, the press still reaches it
  });
  level->addListener(EventKind::Press, ListenerKey::tag(this, 2), rec);
  stage->addListener(EventKind::Press, ListenerKey::tag(this, 3), rec);
  auto t = stage->press({10, 10});
  EXPECT_EQ(t->name(), "apple");
  EXPECT_EQ(join(seen), "apple>apple apple>level apple>stage");
}

TEST_F(EventsTest, ClickNeedsPressAndReleaseOnTheSameNode) {
  auto a = button("s1", 0, 0);
  auto b = button("other", 200, 0);
  int clicks = 0;
  a->addListener(EventKind::Click, ListenerKey::tag(this, 1), [&](Event&) { ++clicks; });
  stage->press({10, 10});
  // x = 210 is on the other button, which spans 200 to 300, so press and release have different
  // targets.
  stage->release({210, 10});  // released off it
  EXPECT_EQ(clicks, 0);
  stage->press({10, 10});
  // The release point differs from the press point, but the node is the same, and that is what
  // makes a click.
  stage->release({20, 20});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, OutGoesToTheOldTargetAndOverToNewlyEnteredNodes) {
  auto level = button("level", 0, 0);
  auto a = button("a", 0, 0, level.get());
  auto b = button("b", 200, 0, level.get());
  std::vector<std::string> seen;
  // Returns a listener that holds its label by value and the shared vector by reference.
  auto rec = [&](const char* what) {
    return [&seen, what](Event& e) {
      seen.push_back(std::string(what) + ":" + e.target->name() + "@" + e.current->name());
    };
  };
  level->addListener(EventKind::Out, ListenerKey::tag(this, 1), rec("out"));
  level->addListener(EventKind::Over, ListenerKey::tag(this, 2), rec("over"));
  // Over does not bubble: if it did, entering b would also log "over:b@level" through the level's
  // own listener. Out does bubble, as "out:a@level" shows.
  b->addListener(EventKind::Over, ListenerKey::tag(this, 3), rec("over"));
  stage->move({10, 10});   // enters level and a
  stage->move({210, 10});  // a -> b: out bubbles from a to level; b is newly entered
  EXPECT_EQ(join(seen), "over:level@level out:a@level over:b@b");
}

TEST_F(EventsTest, APressMovesTheDraggedNodeToThePressPointWithoutAMoveEvent) {
  auto zone = button("hitBaby", 300, 300);
  auto copy = button("Dapple", 0, 0);
  // The dragged copy sits under the pointer at each press, so it must let presses through for the
  // zone to be found.
  copy->setTakesPresses(false);
  copy->setChildrenTakePresses(false);
  int moves = 0;
  stage->addListener(EventKind::Move, ListenerKey::tag(this, 1), [&](Event&) { ++moves; });
  stage->press({10, 10});
  stage->startDrag(*copy);
  EXPECT_EQ(copy->x(), 10);           // centred on the pointer
  auto t = stage->press({350, 360});  // a tap elsewhere: the pointer jumps
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(copy->x(), 350);
  EXPECT_EQ(copy->y(), 360);
  EXPECT_EQ(t->name(), "hitBaby");
  // A real move both fires the Move event and carries the copy along.
  stage->move({100, 100});
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(copy->x(), 100);
  stage->stopDrag();
  stage->move({5, 5});
  EXPECT_EQ(copy->x(), 100);
}

TEST_F(EventsTest, DragFollowsThePointerInTheParentsCoordinates) {
  auto parent = std::make_shared<Container>();
  parent->moveTo(100, 0);
  parent->setScaleX(2);
  stage->add(parent);
  auto n = std::make_shared<Node>();
  parent->add(n);
  stage->startDrag(*n);
  // The stage point is turned into the parent's space: x = (140 - 100) / 2 = 20, while y has no
  // offset or scale and stays 50.
  stage->move({140, 50});
  EXPECT_DOUBLE_EQ(n->x(), 20);
  EXPECT_DOUBLE_EQ(n->y(), 50);
  EXPECT_EQ(stage->dragged(), n.get());
}

// The two methods add different amounts, so the total shows which one ran and how often.
struct Owner {
  int calls = 0;
  void handle(Event&) { ++calls; }
  void other(Event&) { calls += 100; }
};

TEST_F(EventsTest, ListenersAreAddedOnlyIfAbsentAndCanBeRemoved) {
  auto n = button("n", 0, 0);
  Owner o;
  n->listen(EventKind::Press, &o, &Owner::handle);
  // The same object and method again adds nothing, so the press below counts 1, not 2.
  n->listen(EventKind::Press, &o, &Owner::handle);
  EXPECT_TRUE(n->listens(EventKind::Press, &o, &Owner::handle));
  // A match needs the method as well as the object, whereas hasListener asks only about the event
  // kind.
  EXPECT_FALSE(n->listens(EventKind::Press, &o, &Owner::other));
  EXPECT_TRUE(n->hasListener(EventKind::Press));
  EXPECT_FALSE(n->hasListener(EventKind::Move));
  stage->press({1, 1});
  EXPECT_EQ(o.calls, 1);
  n->unlisten(EventKind::Press, &o, &Owner::handle);
  stage->press({1, 1});
  EXPECT_EQ(o.calls, 1);
}

TEST_F(EventsTest, AHandlerMayRemoveListenersAndNodesWhileDispatching) {
  struct Level : public Container {
    int presses = 0;
  };
  auto holder = std::make_shared<Container>();
  stage->add(holder);
  auto level = std::make_shared<Level>();
  holder->add(level);
  auto sq = std::make_shared<Picture>(library().drawing("square"));
  level->add(sq);
  Level* raw = level.get();
  std::weak_ptr<Level> watch = level;
  // Leaves the holder as the level's only owner. With this pointer kept, the level could not
  // expire at the end.
  level.reset();
  int later = 0;
  raw->addListener(EventKind::Press, ListenerKey::tag(this, 1), [&, raw](Event&) {
    // A key made again from the same object and number finds the listener. It was still due in
    // this dispatch, so its counter must stay 0.
    raw->removeListener(EventKind::Press, ListenerKey::tag(this, 2));
    stage->remove(holder.get());
    holder.reset();  // the level's last holder is gone
    raw->presses++;  // still valid until the handler returns
  });
  raw->addListener(EventKind::Press, ListenerKey::tag(this, 2), [&](Event&) { ++later; });
  stage->press({10, 10});
  EXPECT_EQ(later, 0);
  EXPECT_TRUE(watch.expired());
}

TEST_F(EventsTest, KeysAndLifecycle) {
  auto game = button("game", 0, 0);
  stage->setFocus(game.get());
  std::vector<std::string> seen;
  game->addListener(EventKind::KeyDown, ListenerKey::tag(this, 1), [&](Event& e) {
    seen.push_back("game:" + std::to_string(e.key));
    // Preventing the default makes key() return true but does not stop the bubbling, so the stage
    // still logs this key.
    if (e.key == KeyBack) e.preventDefault();
  });
  stage->addListener(EventKind::KeyDown, ListenerKey::tag(this, 2),
                     [&](Event&) { seen.push_back("stage"); });
  EXPECT_TRUE(stage->key(KeyBack));
  EXPECT_FALSE(stage->key(65));
  EXPECT_EQ(join(seen), "game:16777238 stage game:65 stage");
  seen.clear();
  stage->addListener(EventKind::Deactivate, ListenerKey::tag(this, 3),
                     [&](Event&) { seen.push_back("host"); });
  stage->addListener(EventKind::Deactivate, ListenerKey::tag(this, 4),
                     [&](Event&) { seen.push_back("game"); });
  // The two listeners on one node run in the order they were added. Activating logs nothing,
  // because only Deactivate is listened to.
  stage->deactivate();
  stage->activate();
  EXPECT_EQ(join(seen), "host game");
}

TEST_F(EventsTest, PointerAndHandCursor) {
  stage->hidePointer();
  stage->hidePointer();
  // One show undoes two hides.
  stage->showPointer();
  EXPECT_TRUE(stage->pointerShown()) << "no nesting count";
  auto b = button("BtnPlay", 0, 0);
  b->setHandCursor(true);
  button("plain", 200, 0);
  stage->move({10, 10});
  EXPECT_TRUE(stage->wantsHandCursor());
  // The hand cursor follows the node now under the pointer, and the plain button never asked for
  // one.
  stage->move({210, 10});
  EXPECT_FALSE(stage->wantsHandCursor());
}

}  // namespace
}  // namespace enginetest
