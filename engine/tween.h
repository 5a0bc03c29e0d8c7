#pragma once
// Tweens of a numeric property over time, with easing and a completion callback.

#include <functional>
#include <memory>

#include "node.h"

namespace engine {

// Easing functions: t time so far, b start value, c change, d duration.
using Easing = double (*)(double t, double b, double c, double d);
double easeNone(double t, double b, double c, double d);
double easeOutQuad(double t, double b, double c, double d);
double easeOutBack(double t, double b, double c, double d);  // overshoot 1.70158

enum class Prop : uint8_t { X, Y, Alpha, ScaleX, ScaleY, Rotation };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  // A tween starts as it is made. `owner` lets a level stop every tween it made at its teardown.
  static std::shared_ptr<Tween> start(std::shared_ptr<Node> node, Prop prop, Easing easing,
                                      double from, double to, double seconds,
                                      const void* owner = nullptr);
  void stop();
  void restart();                              // from the beginning, with the same values
  void continueTo(double to, double seconds);  // from the current value towards a new end
  bool playing() const { return playing_; }
  double value() const { return value_; }
  double finish() const { return to_; }
  Node* node() const { return node_.get(); }
  const void* owner() const { return owner_; }
  void onFinish(std::function<void()> fn) { onFinish_ = std::move(fn); }

  // Called by the stage, step 4 of the tick.
  static void stepAll(double seconds);
  static void stopAllOwnedBy(const void* owner);
  static void stopAll();

 private:
  void step(double seconds);
  void apply();
  void activate();
  std::shared_ptr<Node> node_;
  Prop prop_;
  Easing easing_;
  double from_, to_, duration_, time_ = 0, value_;
  const void* owner_;
  bool playing_ = false;
  std::function<void()> onFinish_;
};

}  // namespace engine
