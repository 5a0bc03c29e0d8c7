#include "engine/node_pool.h"

#include <cstdint>

namespace engine::pool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeeps = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeeps = false;
#else
constexpr bool kKeeps = true;
#endif
#else
constexpr bool kKeeps = true;
#endif

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = kLargest / kStep;
// A size with no free block takes this much from the heap at once and cuts it into blocks.
constexpr std::size_t kChunk = 4096;

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, so a thread's lists need no destructor. Chunks are never given back: what the pool
// holds is the most its thread ever had in use at once, block size by block size.
struct Lists {
  FreeBlock* head[kClasses];
  std::size_t kept;
  std::size_t held;
};
thread_local Lists lists{};

std::size_t classOf(std::size_t bytes) {
  return (bytes + kStep - 1) / kStep - 1;
}

void refill(std::size_t c) {
  std::size_t size = (c + 1) * kStep;
  std::size_t count = kChunk / size;
  auto* chunk = static_cast<unsigned char*>(::operator new(count* size));
  for (std::size_t i = count; i-- > 0;) {
    auto* b = reinterpret_cast<FreeBlock*>(chunk + i * size);
    b->next = lists.head[c];
    lists.head[c] = b;
  }
  lists.kept += count * size;
  lists.held += count * size;
}

}  // namespace

void* take(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (!kKeeps || bytes > kLargest) return ::operator new(bytes);
  std::size_t c = classOf(bytes);
  if (!lists.head[c]) refill(c);
  FreeBlock* b = lists.head[c];
  lists.head[c] = b->next;
  lists.kept -= (c + 1) * kStep;
  return b;
}

void give(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes == 0) bytes = 1;
  if (!kKeeps || bytes > kLargest) return ::operator delete(p);
  std::size_t c = classOf(bytes);
  auto* b = static_cast<FreeBlock*>(p);
  b->next = lists.head[c];
  lists.head[c] = b;
  lists.kept += (c + 1) * kStep;
}

std::size_t keptBytes() noexcept {
  return lists.kept;
}

std::size_t heldBytes() noexcept {
  return lists.held;
}

bool keeps() noexcept {
  return kKeeps;
}

}  // namespace engine::pool
