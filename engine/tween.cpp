/*
 * Moves node properties over time through a shared list of active tweens. Starting, restarting or
 * continuing a tween puts it on the list; stepAll() advances the listed ones, and each writes its
 * value to its node until it finishes or is stopped.
 */
#include "tween.h"

#include <algorithm>
#include <vector>

namespace engine {

double easeNone(double t, double b, double c, double d) {
  return c * t / d + b;
}

double easeOutQuad(double t, double b, double c, double d) {
  t /= d;
  // Halfway, t = 0.5 gives 0.75 of the change, so the motion slows towards its end.
  return -c * t * (t - 2) + b;
}

double easeOutBack(double t, double b, double c, double d) {
  const double s = 1.70158;
  t = t / d - 1;
  return c * (t * t * ((s + 1) * t + s) + 1) + b;
}

namespace {
std::vector<std::shared_ptr<Tween>>& active() {
  static std::vector<std::shared_ptr<Tween>> list;
  return list;
}
}  // namespace

std::shared_ptr<Tween> Tween::start(std::shared_ptr<Node> node, Prop prop, Easing easing,
                                    double from, double to, double seconds, const void* owner) {
  auto t = std::shared_ptr<Tween>(new Tween());
  t->node_ = std::move(node);
  t->prop_ = prop;
  t->easing_ = easing;
  t->from_ = from;
  t->to_ = to;
  t->duration_ = seconds;
  t->value_ = from;
  t->owner_ = owner;
  t->apply();
  t->activate();
  return t;
}

void Tween::activate() {
  playing_ = true;
  auto& list = active();
  // A second entry would let a tween started again while playing advance twice per tick.
  if (std::find(list.begin(), list.end(), shared_from_this()) == list.end())
    list.push_back(shared_from_this());
}

void Tween::stop() {
  playing_ = false;
  auto& list = active();
  list.erase(std::remove(list.begin(), list.end(), shared_from_this()), list.end());
}

void Tween::restart() {
  time_ = 0;
  value_ = from_;
  apply();
  activate();
}

void Tween::continueTo(double to, double seconds) {
  // Starting from the value reached so far avoids a jump when the tween is redirected midway.
  from_ = value_;
  to_ = to;
  duration_ = seconds;
  time_ = 0;
  activate();
}

void Tween::apply() {
  Node* n = node_.get();
  if (!n) return;
  switch (prop_) {
    case Prop::X:
      n->setX(value_);
      break;
    case Prop::Y:
      n->setY(value_);
      break;
    case Prop::Alpha:
      n->setAlpha(value_);
      break;
    case Prop::ScaleX:
      n->setScaleX(value_);
      break;
    case Prop::ScaleY:
      n->setScaleY(value_);
      break;
    case Prop::Rotation:
      n->setRotation(value_);
      break;
  }
}

void Tween::step(double seconds) {
  if (!playing_) return;
  time_ += seconds;
  // The tolerance absorbs rounding in the summed steps. A zero duration ends here too, before the
  // easing could divide by it.
  if (time_ >= duration_ - 1e-9) {
    value_ = to_;  // exactly at its end
    apply();
    // Stopping comes before the callback, so a restart made there stays active.
    stop();
    if (onFinish_) {
      auto fn = onFinish_;  // the callback may drop or restart this tween
      fn();
    }
    return;
  }
  value_ = easing_(time_, from_, to_ - from_, duration_);
  apply();
}

void Tween::stepAll(double seconds) {
  // A snapshot: completions may start or stop tweens.
  static std::vector<std::shared_ptr<Tween>> snapshot;
  snapshot = active();
  // A tween stopped by an earlier completion is skipped; one newly started waits for the next
  // call.
  for (auto& t : snapshot)
    if (t->playing_) t->step(seconds);
  snapshot.clear();
}

void Tween::stopAllOwnedBy(const void* owner) {
  if (!owner) return;
  // A copy, because stop() erases from the active list.
  auto list = active();
  for (auto& t : list)
    if (t->owner_ == owner) t->stop();
}

void Tween::stopAll() {
  auto list = active();
  for (auto& t : list) t->stop();
}

}  // namespace engine
