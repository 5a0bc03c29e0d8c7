#pragma once
// Level 1, first half: the baby at home with her toys. She is given an apple, her milk and a
// carrot in a random order (the carrot then goes to her rabbit), is carried to the stool, eats
// nuts, is carried to the standing spot and laughs; the `bedroom` button then hands the clock, the
// score and the happy bar to the second half.

#include <string>
#include <vector>

#include "levels/common/care_level.h"

namespace velmora {

class Step1_Velmora : public CareLevel {
 public:
  Step1_Velmora();

  void showHint(const std::string& label) override;
  void showHintRandom() override;

  std::vector<std::string> hintArray;
  bool randomComplete = false;
  bool holdCarrot = false;
  bool hintShown = false;
  int mins1 = 0, secs1 = 0;

 protected:
  void initExtra() override;
  void setInitState() override;
  bool writesClockText() const override;
  void clockWritten(int mins, int secs) override;
  void firstRequest() override { showHintRandom(); }
  bool extraButton(const std::string& name) override;
  bool dropRules() override;
  bool neverFliesBack(const engine::Clip& copy) const override;
  void clickActivity(const std::string& name) override;
  void attachDragObject(engine::Node* pressed) override;
  void markTaken(engine::Clip& prop) override;
  bool isBabyLike(const engine::Clip& prop) const override;
  void wrongDropHand() override;
  std::optional<engine::Point> flyBackPoint(const engine::Clip& prop) const override;
  void restoreProp(engine::Clip& prop) override;
  void afterFlyBack(engine::Clip& prop, engine::Clip& copy) override;
  bool wrongDropMoodAllowed() const override { return hintShown; }
  void wrongDropMood() override;
  void idleAtT1() override;
  void idleAtT2() override;

 private:
  // A successful drop: the group of action sounds stopped, the copy put away, scored.
  void dropScored(const char* zoneName);
};

}  // namespace velmora
