#pragma once
// Level 4: in bed. The baby lies in bed with a tummy ache: the player comforts her (a rub, four
// kisses, the shirt, the oil, the toy), serves her a meal from the trolley on the bed table,
// takes the things back and gives her syrup, reads her three stories, puts her to sleep and
// switches the lamp off for the night and on again in the morning.

#include <string>
#include <string_view>
#include <vector>

#include "levels/common/care_level.h"

namespace velmora {

class Step4_Velmora : public CareLevel {
 public:
  Step4_Velmora();

  // Hooks the scene's clips call.
  void showHint(const std::string& label) override;
  void showHand() override;
  void pouringDone() override;
  void onMove(engine::Event& e) override;
  // The bowl clips hand over the full spoon of the bowl place named ("Bbanana", "Byogurt").
  void attachSpoon(const std::string& bowlName);
  // A copy put on the pointer at (x, y), centred, on top, with no prop: a missed drop keeps it.
  void holdCopy(engine::Clip& copy, double x, double y);
  // The request clip one frame on and the bubble replayed where it stands.
  void stepRequest();
  // The request set without replaying the bubble.
  void setRequestNoReplay(const std::string& label);
  // The pointing hand shown at a label.
  void showHandAt(const char* label) { pointHand(label); }

  // The scene.
  engine::Clip& baby() const { return clip("baby"); }
  // The body clip of the baby's pose, if the pose has one.
  engine::Clip* body() const { return baby().findAs<engine::Clip>("baby1"); }
  // A place on the bed table (a child of the baby).
  engine::Clip& place(std::string_view name) const { return baby().childAs<engine::Clip>(name); }
  engine::Clip& trolley() const { return clip("trolly"); }
  int requestFrame() const { return bubbleInner().frame(); }

  // Fields the clips read and write.
  int playCount = 0;
  int eatCount = 0;
  int cryingCount = 0;
  int toyCount = 0;
  int noCount = 0;
  int rthings = 0;
  int kissCount = 0;
  int rubCount = 0;
  bool isDone = false;
  std::string prevOrd;
  std::string prevHint;
  // The trolley's things and their places on the bed table, paired by index.
  std::vector<engine::Clip*> foodArray;
  std::vector<engine::Clip*> tableArray;
  // The faint place shown while a copy is carried (a place on the baby or a thing of the
  // trolley or the room; never a node of a body clip).
  engine::Clip* tarObj = nullptr;

  static constexpr int kKissSpots = 62;
  static constexpr int kKissesNeeded = 4;

 protected:
  void setInitState() override;
  void tickCountdown() override;
  bool endBlockRuns() const override;
  void firstRequest() override;
  void levelTimers() override;
  bool dropRules() override;
  bool neverFliesBack(const engine::Clip& copy) const override;
  void clickActivity(const std::string& name) override;
  void attachDragObject(engine::Node* pressed) override;
  void markTaken(engine::Clip& prop) override;
  void wrongDropHand() override;
  std::optional<engine::Point> flyBackPoint(const engine::Clip& prop) const override;
  void restoreProp(engine::Clip& prop) override;
  void afterFlyBack(engine::Clip& prop, engine::Clip& copy) override;
  bool wrongDropMoodAllowed() const override { return !busy; }
  void wrongDropMood() override;
  void idleAtT1() override;
  void idleAtT2() override;
  void leaveWon() override;

 private:
  bool bubbleUp() const { return canAct() && bubble().shown(); }
  bool babyAt(const char* pose) const { return baby().shown() && baby().label() == pose; }
  // A tap's or a pick-up's end of the hover name.
  void parkTool();
  void requestBlankHidden();
  bool placingDrop(engine::Clip& copy);
  bool returnDrop(engine::Clip& copy, const std::string& pressed);
  void kisses();
  void rubMove();
  void storyRule();
  void talkTimer();
  void bedTableRule();
  void bookRule();
  // The index of a trolley thing or a bed-table place; -1 when it is neither.
  int foodIndex(std::string_view name) const;
  int tableIndex(std::string_view name) const;
};

}  // namespace velmora
