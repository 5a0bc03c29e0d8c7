/*
 * Checks the display tree itself: child order, parent links, lookup by name and type, and
 * conversion between local and stage coordinates. Most nodes are made by hand and linked with add,
 * without timelines. Shared pointers own the nodes while lookups return raw pointers, so the tests
 * hold the owners and compare addresses. Coordinate and bounds checks put the nodes on the
 * fixture's stage first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"

namespace enginetest {
namespace {

using Ptr = std::shared_ptr<Node>;

// Lists the children from index 0 upwards, so the last name is the topmost child.
std::string names(const Container& c) {
  std::string s;
  for (auto& n : c.children()) s += (s.empty() ? "" : ",") + n->name();
  return s;
}

// The node is really a Container although it is returned as a Node, which is what makes the static
// casts to Container in the tests below valid.
Ptr named(const std::string& n) {
  auto p = std::make_shared<Container>();
  p->setName(n);
  return p;
}

class TreeTest : public EngineTest {};

TEST_F(TreeTest, UnnamedNodesAreNamedInstanceAndANumber) {
  auto a = std::make_shared<Node>();
  auto b = std::make_shared<Node>();
  // rfind with position 0 can match only at the very start, so this is a prefix test. The number
  // behind it is left open.
  EXPECT_EQ(a->name().rfind("instance", 0), 0u);
  EXPECT_NE(a->name(), b->name());
}

// Each row: a sequence of operations on a container holding a, b, c, and the order it leaves.
TEST_F(TreeTest, ChildOrderOperations) {
  struct Case {
    const char* what;
    std::function<void(Container&, Node&, Node&, Node&)> op;
    const char* order;
  };
  // Indexes refer to the resulting order: moving a to 2 in a,b,c gives b,c,a. An index past the
  // end, such as 99, is accepted by addAt and means the top.
  Case cases[] = {
      {"add on top", [](Container&, Node&, Node&, Node&) {}, "a,b,c"},
      {"re-adding a child moves it to the top",
       [](Container& p, Node& a, Node&, Node&) { p.add(a.shared_from_this()); }, "b,c,a"},
      {"add at an index", [](Container& p, Node&, Node&, Node&) { p.addAt(named("d"), 1); },
       "a,d,b,c"},
      {"add at an index past the end goes on top",
       [](Container& p, Node&, Node&, Node&) { p.addAt(named("d"), 99); }, "a,b,c,d"},
      {"remove", [](Container& p, Node&, Node& b, Node&) { p.remove(&b); }, "a,c"},
      {"remove of a non-child does nothing",
       [](Container& p, Node&, Node&, Node&) {
         auto x = named("x");
         p.remove(x.get());
       },
       "a,b,c"},
      {"remove at an index", [](Container& p, Node&, Node&, Node&) { p.removeAt(0); }, "b,c"},
      {"move to an index", [](Container& p, Node&, Node&, Node& c) { p.moveChild(&c, 0); },
       "c,a,b"},
      {"move to the top", [](Container& p, Node& a, Node&, Node&) { p.moveChild(&a, 2); }, "b,c,a"},
  };
  for (auto& k : cases) {
    auto p = std::make_shared<Container>();
    // These pointers keep the nodes alive, so an operation that removes a child does not destroy
    // it while the row still runs.
    auto a = named("a"), b = named("b"), c = named("c");
    p->add(a);
    p->add(b);
    p->add(c);
    k.op(*p, *a, *b, *c);
    EXPECT_EQ(names(*p), k.order) << k.what;
  }
}

TEST_F(TreeTest, AddingANodeWithAnotherParentDetachesItFirst) {
  auto p1 = named("p1"), p2 = named("p2"), n = named("n");
  auto& c1 = static_cast<Container&>(*p1);
  auto& c2 = static_cast<Container&>(*p2);
  c1.add(n);
  c2.add(n);
  // A node has at most one parent, so the second add must also take it out of the first
  // container's list.
  EXPECT_EQ(c1.count(), 0);
  EXPECT_EQ(n->parent(), &c2);
  EXPECT_EQ(c2.indexOf(n.get()), 0);
}

TEST_F(TreeTest, LookupByNameIsAmongDirectChildrenOnly) {
  // A bubble `hint` that holds an inner clip also named `hint`.
  auto outer = std::make_shared<Container>();
  auto bubble = std::make_shared<Container>();
  bubble->setName("hint");
  auto inner = std::make_shared<Container>();
  inner->setName("hint");
  bubble->add(inner);
  outer->add(bubble);
  EXPECT_EQ(outer->find("hint"), bubble.get());
  EXPECT_EQ(static_cast<Container&>(*outer->find("hint")).find("hint"), inner.get());
  EXPECT_EQ(outer->find("nothing"), nullptr);
  // contains searches at any depth, unlike find, which stops at direct children.
  EXPECT_TRUE(outer->contains(inner.get()));
  EXPECT_FALSE(bubble->contains(outer.get()));
  EXPECT_EQ(outer->childAt(0), bubble.get());
  // An index out of range gives null, not an exception.
  EXPECT_EQ(outer->childAt(5), nullptr);
}

TEST_F(TreeTest, MissingChildFailsLoudlyNamingClipAndChild) {
  auto& def = clipDef("Welcome_Test", 1);
  (void)def;
  auto w = library().build("Welcome_Test");
  w->setName("welcome");
  try {
    // child is the strict form of find: a missing name throws, and the message must carry the
    // symbol, the instance name and the name asked for.
    static_cast<Container&>(*w).child("BtnPlay");
    FAIL() << "no error";
  } catch (const ArtError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("Welcome_Test"), std::string::npos) << m;
    EXPECT_NE(m.find("welcome"), std::string::npos) << m;
    EXPECT_NE(m.find("BtnPlay"), std::string::npos) << m;
  }
}

// Adds nothing to Container but a distinct type for the ancestor search to match.
class Level : public Container {};

TEST_F(TreeTest, TypedAncestorAndStage) {
  auto level = std::make_shared<Level>();
  auto mid = std::make_shared<Container>();
  auto leaf = std::make_shared<Node>();
  level->add(mid);
  mid->add(leaf);
  // mid is a plain Container, so the search passes over it and goes on to the next parent.
  EXPECT_EQ(leaf->ancestor<Level>(), level.get());
  EXPECT_EQ(level->ancestor<Level>(), nullptr);  // not the node itself
  EXPECT_FALSE(leaf->onStage());
  stage->add(level);
  EXPECT_EQ(leaf->stage(), stage.get());
}

TEST_F(TreeTest, TransformsBetweenLocalAndStage) {
  struct Case {
    double x, y, sx, sy, rot;
    Point local, onStage;
  };
  // In the second row x is 100 + 10*2 = 120 and y is 50 + 10*3 = 80. With a scale of -1 the same x
  // lands at 100 - 10 = 90.
  Case cases[] = {
      {100, 50, 1, 1, 0, {10, 10}, {110, 60}},
      {100, 50, 2, 3, 0, {10, 10}, {120, 80}},
      {100, 50, -1, 1, 0, {10, 10}, {90, 60}},  // mirrored
      {0, 0, 1, 1, 90, {10, 0}, {0, 10}},       // clockwise on screen
  };
  for (auto& k : cases) {
    auto parent = std::make_shared<Container>();
    parent->moveTo(k.x, k.y);
    parent->setScaleX(k.sx);
    parent->setScaleY(k.sy);
    parent->setRotation(k.rot);
    auto child = std::make_shared<Node>();
    parent->add(child);
    stage->add(parent);
    Point s = child->localToStage(k.local);
    // A tolerance is needed because the sine and cosine of a right angle are not exact in floating
    // point.
    EXPECT_NEAR(s.x, k.onStage.x, 1e-9);
    EXPECT_NEAR(s.y, k.onStage.y, 1e-9);
    Point back = child->stageToLocal(s);
    EXPECT_NEAR(back.x, k.local.x, 1e-9);
    EXPECT_NEAR(back.y, k.local.y, 1e-9);
  }
}

TEST_F(TreeTest, BoundsMeetsAndInside) {
  box("square", 10, 10);
  auto make = [](double x, double y, double sx) {
    auto c = std::make_shared<Container>();
    c->add(std::make_shared<Picture>(library().drawing("square")));
    c->moveTo(x, y);
    c->setScaleX(sx);
    return c;
  };
  auto a = make(0, 0, 1);
  // A negative scale swaps the edges: 30 - 2*10 = 10 becomes the left one, and the box is still
  // reported with its smaller x first.
  auto mirrored = make(30, 0, -2);  // covers x 10..30
  auto far = make(100, 100, 1);
  auto empty = std::make_shared<Container>();
  for (auto* n : {&a, &mirrored, &far}) stage->add(*n);
  stage->add(empty);
  auto b = *mirrored->stageBounds();
  EXPECT_EQ(b, (Box{10, 0, 30, 10}));
  // Bounds are optional, so a node without any cannot meet anything.
  auto meets = [](Node& p, Node& q) {
    auto bp = p.stageBounds(), bq = q.stageBounds();
    return bp && bq && bp->overlaps(*bq);
  };
  EXPECT_TRUE(meets(*a, *mirrored));  // touching edges meet
  EXPECT_FALSE(meets(*a, *far));
  EXPECT_FALSE(empty->stageBounds().has_value());  // an empty clip has no bounds
  a->setShown(false);
  EXPECT_TRUE(meets(*a, *mirrored));  // whatever the visibility
  EXPECT_TRUE(far->stageBounds()->contains({105, 105}));
  EXPECT_FALSE(far->stageBounds()->contains({99, 105}));
}

TEST_F(TreeTest, PointerInAnyNodesCoordinates) {
  auto c = std::make_shared<Container>();
  c->moveTo(100, 100);
  c->setScaleX(2);
  stage->add(c);
  stage->move({120, 130});
  Point p = c->pointerHere();
  // The conversion undoes the move and then the scale: (120 - 100) / 2 = 10, while y is unscaled
  // and gives 130 - 100 = 30.
  EXPECT_DOUBLE_EQ(p.x, 10);
  EXPECT_DOUBLE_EQ(p.y, 30);
}

}  // namespace
}  // namespace enginetest
