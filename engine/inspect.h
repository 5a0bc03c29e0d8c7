#pragma once
// What a driver or a test may read and set on the running game by name: the game object's global
// state and the running level's fields, through a small table of names each class keeps.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Node;

class Inspectable {
 public:
  virtual ~Inspectable() = default;
  // The value of a field, by its own name, as text: true/false for flags, numbers as held.
  virtual std::optional<std::string> field(std::string_view name) const = 0;
  // Sets a field from text; false when there is no such field or the value does not fit it.
  virtual bool setField(std::string_view name, std::string_view value) = 0;
};

// Where the driver finds the host's root clip, the game object and the running level.
struct Roots {
  std::function<Node*()> host;
  std::function<Node*()> game;
  std::function<Node*()> level;
};
Roots& roots();

}  // namespace engine
