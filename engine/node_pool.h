#pragma once
// Memory for the display tree's small, short-lived blocks: nodes, their child lists and frame
// scripts. A clip that goes to a pose builds that pose's clip anew each time (its code must see a
// fresh clip), so a scene where the baby keeps changing mood would call the heap on many ticks.
// Freed blocks are kept by size instead and handed out again, so a steady scene's ticks reach the
// heap only when they hold more at once than any tick before.
//
// Per thread, unlocked; a block may be given back on another thread than took it. What a thread
// holds is never given back to the heap: it is the most that thread had in use at once, size by
// size (a few hundred kilobytes for the whole game). Under AddressSanitizer every block goes
// straight to the heap, so that a node used after it is gone is still caught.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine::pool {

// Blocks up to this size come from the pool; larger ones go to the heap as they come.
constexpr std::size_t kLargest = 512;

void* take(std::size_t bytes);
void give(void* p, std::size_t bytes) noexcept;
// What this thread holds free now, and all it holds, in bytes (tests, benches).
std::size_t keptBytes() noexcept;
std::size_t heldBytes() noexcept;
// Whether blocks are kept at all (false under AddressSanitizer).
bool keeps() noexcept;

template <class T>
struct Allocator {
  using value_type = T;
  Allocator() noexcept = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned types need their own new");
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(take(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const Allocator<U>&) const noexcept {
    return false;
  }
};

static_assert(alignof(std::max_align_t) <= 16, "pool blocks are 16-byte aligned");

// A shared T whose object and count live in one pooled block.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::allocate_shared<T>(Allocator<T>(), std::forward<Args>(args)...);
}

}  // namespace engine::pool
