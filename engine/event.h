#pragma once
// Events and listeners. A listener is identified by (kind, owner object, member function), so
// registering the same handler twice has no further effect, as the game's "only if absent" rules
// expect.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "geometry.h"

namespace engine {

class Node;

enum class EventKind : uint8_t {
  Tick,        // every frame tick, to listeners on nodes that are on the stage
  Press,       // pointer pressed (bubbles)
  Release,     // pointer released (bubbles)
  Click,       // press and release on the same node (bubbles)
  Move,        // pointer moved (bubbles)
  Out,         // the pointer left the node it was over (bubbles)
  Over,        // the pointer entered a node (does not bubble)
  KeyDown,     // a key, to the focus node and up to the stage
  Activate,    // the application came to the front (stage listeners, in registration order)
  Deactivate,  // the application went to the back
};

// Key codes the game knows.
enum Key : int { KeyBack = 16777238, KeyEscape = 27 };

struct Event {
  EventKind kind = EventKind::Tick;
  Node* target = nullptr;   // the touched node (pointer events), or the node itself
  Node* current = nullptr;  // the node whose listener is running
  Point stagePos;           // pointer position on the stage
  int key = 0;
  bool defaultPrevented = false;

  void preventDefault() { defaultPrevented = true; }
  // The pointer position in the target's own coordinates.
  Point localPos() const;
};

using Handler = std::function<void(Event&)>;

// Identity of a listener: who registered it and with which member function (or tag).
struct ListenerKey {
  const void* owner = nullptr;
  std::array<unsigned char, 16> fn{};
  bool operator==(const ListenerKey&) const = default;

  template <class T, class F>
  static ListenerKey of(const T* owner, F member) {
    static_assert(sizeof(F) <= 16, "member function pointer too large");
    ListenerKey k;
    k.owner = owner;
    std::memcpy(k.fn.data(), &member, sizeof(F));
    return k;
  }
  static ListenerKey tag(const void* owner, uintptr_t tag) {
    ListenerKey k;
    k.owner = owner;
    std::memcpy(k.fn.data(), &tag, sizeof(tag));
    return k;
  }
};

struct Listener {
  EventKind kind;
  ListenerKey key;
  Handler fn;
  bool removed = false;
};

}  // namespace engine
