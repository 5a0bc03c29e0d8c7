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

#include <vector>

namespace engine {

// Numbers as the code holds them: integers without decimals, reals with up to 6 significant
// digits and no trailing zeros.
std::string formatNumber(double v);

// A table of named fields bound to variables, for implementing Inspectable without repeating
// the same conversions in every class.
class FieldTable {
 public:
  FieldTable& real(std::string name, double* v);
  FieldTable& integer(std::string name, int* v);
  // A whole number from `least` to `most`, kept in a double.
  FieldTable& whole(std::string name, double* v, int least, int most);
  FieldTable& flag(std::string name, bool* v);
  FieldTable& text(std::string name, std::string* v);
  // A field computed on reading (and not settable).
  FieldTable& computed(std::string name, std::function<std::string()> get);
  std::optional<std::string> get(std::string_view name) const;
  bool set(std::string_view name, std::string_view value) const;

 private:
  struct Field {
    std::string name;
    std::function<std::string()> get;
    std::function<bool(std::string_view)> set;
  };
  std::vector<Field> fields_;
};

}  // namespace engine
