/*
 * Checks that memory blocks given back to the pool are handed out again, first with raw blocks and
 * then through clips that a timeline drops and builds. The raw tests pass a size to both take and
 * give, because the size decides which blocks can stand in for each other. The clip test watches
 * the held bytes to see that they stop growing. Under AddressSanitizer the pool keeps nothing, so
 * the reuse checks on raw blocks are left out.
 */
#include "engine/node_pool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "fixture.h"

namespace enginetest {
namespace {

TEST(NodePool, AGivenBlockIsTakenAgainBySizeOnly) {
  if (!pool::keeps()) GTEST_SKIP() << "blocks go straight to the heap under AddressSanitizer";
  struct Case {
    std::size_t bytes, sameClass, otherClass;
  };
  // Sizes round up to steps of 16: 1 shares a step with 16 but not with 17, and 100 becomes 112,
  // while 96 is the step below.
  for (auto k : {Case{1, 16, 17}, Case{24, 32, 33}, Case{100, 112, 96}, Case{512, 497, 480}}) {
    void* p = pool::take(k.bytes);
    pool::give(p, k.bytes);
    // Taken while p is free: a pool that mixed sizes could hand p out here.
    void* other = pool::take(k.otherClass);
    EXPECT_NE(other, p) << k.bytes << " bytes";
    void* same = pool::take(k.sameClass);
    EXPECT_EQ(same, p) << k.bytes << " bytes";
    pool::give(same, k.sameClass);
    pool::give(other, k.otherClass);
  }
}

TEST(NodePool, HoldsOnlyWhatWasInUseAtOnce) {
  if (!pool::keeps()) GTEST_SKIP() << "blocks go straight to the heap under AddressSanitizer";
  std::vector<void*> blocks;
  for (int i = 0; i < 1000; ++i) blocks.push_back(pool::take(48));
  std::size_t held = pool::heldBytes();
  for (int round = 0; round < 3; ++round) {
    for (void* p : blocks) pool::give(p, 48);
    for (void*& p : blocks) p = pool::take(48);
    EXPECT_EQ(pool::heldBytes(), held) << "round " << round;
  }
  for (void* p : blocks) pool::give(p, 48);
  std::size_t largeHeld = pool::heldBytes();
  void* large = pool::take(pool::kLargest + 1);
  pool::give(large, pool::kLargest + 1);
  EXPECT_EQ(pool::heldBytes(), largeHeld) << "a large block is the heap's";
}

TEST(NodePool, ABlockMayBeGivenBackOnAnotherThread) {
  std::vector<void*> blocks;
  std::thread([&] {
    for (int i = 0; i < 300; ++i) blocks.push_back(pool::take(64));
  }).join();
  std::size_t kept = pool::keptBytes();
  for (void* p : blocks) pool::give(p, 64);
  if (pool::keeps()) {
    EXPECT_EQ(pool::keptBytes(), kept + 300 * 64);
  }
  for (auto& p : blocks) p = pool::take(64);  // this thread's now, and still sound
  for (void* p : blocks) pool::give(p, 64);
}

class NodePoolTree : public EngineTest {};

// A pose left and shown again is built anew in memory the pool kept: new clip, fresh state, its
// frame-1 script run again, and nothing more taken from the heap after the first round.
TEST_F(NodePoolTree, APoseShownAgainIsANewClipInKeptMemory) {
  box("dot", 4, 4);
  for (const char* pose : {"Happy", "Sad"}) {
    ClipDef& d = clipDef(pose, 4);
    for (int i = 0; i < 6; ++i) place(d, "part" + std::to_string(i), "dot", 1, 4, i * 5.0);
    library().bind<TracedClip>(pose);
  }
  ClipDef& baby = clipDef("Baby", 2);
  place(baby, "happy", "Happy", 1, 1);
  place(baby, "sad", "Sad", 2, 2);
  auto clip = std::static_pointer_cast<Clip>(library().build("Baby"));
  clip->stop();

  std::size_t held = 0;
  for (int round = 0; round < 4; ++round) {
    clip->stopAt(2);
    clip->stopAt(1);
    auto& happy = clip->child("happy");
    EXPECT_EQ(happy.alpha(), 1.0) << "round " << round;
    happy.setAlpha(0.25);  // must not reach the next round's clip
    // Read in round 1, once both poses have been dropped and rebuilt; rounds 2 and 3 must match
    // it.
    if (round == 1) held = pool::heldBytes();
    if (round > 1) {
      EXPECT_EQ(pool::heldBytes(), held) << "round " << round;
    }
  }
  // One happy@1 from the build, then sad@1 and happy@1 in each of the 4 rounds: 9 entries.
  EXPECT_EQ(join(trace), "happy@1 sad@1 happy@1 sad@1 happy@1 sad@1 happy@1 sad@1 happy@1");
}

}  // namespace
}  // namespace enginetest
