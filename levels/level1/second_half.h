#pragma once
// Level 1, second half: the baby's room. She eats her nuts, plays with the ball and on the bee
// rocker (in a random order), gets a stomach ache after each and is taken to the bathroom, drinks
// a glass of water, aches a third time, goes to the bathroom again and is put to bed: the level is
// won and the score box comes up.

#include <string>
#include <vector>

#include "levels/common/bathroom.h"
#include "levels/common/care_level.h"

namespace velmora {

class Step1A_Velmora : public CareLevel {
 public:
  Step1A_Velmora();

  void showHand() override;
  void showHintRandom() override;
  void comeOutDone() override;
  // The bubble, mirrored beside the bed, asks for it.
  void askForBed();
  static constexpr engine::Point kBedBubble{135, 230};

  std::vector<std::string> hintArray;
  bool randomComplete = false;
  int randomCount = 0;
  int bathCount = 0;
  bool inBath = false;
  int eatCount = 0;
  int playCount = 0;
  BathroomCountdown countdown;

 protected:
  void initExtra() override;
  void setInitState() override;
  void tickBeforeGate() override;
  void tickCountdown() override;
  bool atWinningPose() const override;
  bool heldBabyMatches(const std::string& copyName) const override;
  void timersBeforeFirstRequest() override;
  void levelTimers() override;
  void firstRequest() override { showHint("nuts"); }
  bool dropRules() override;
  bool neverFliesBack(const engine::Clip& copy) const override;
  void clickActivity(const std::string& name) override;
  void attachDragObject(engine::Node* pressed) override;
  void markTaken(engine::Clip& prop) override;
  std::optional<engine::Point> flyBackPoint(const engine::Clip& prop) const override;
  void restoreProp(engine::Clip& prop) override;
  void afterFlyBack(engine::Clip& prop, engine::Clip& copy) override;
  void wrongDropMood() override;
  bool idleSkipped() const override { return endLevel; }
  void idleAtT1() override;
  void idleAtT2() override;

 private:
  void doorTap();
  void carryIn();
  void carryBack();
};

}  // namespace velmora
