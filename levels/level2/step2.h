#pragma once
// Level 2: at home with the mother. She asks for her phone, calls the doctor, talks to the baby
// and walks away; then the player looks after the baby alone: a tummy rub, three kisses, a glass
// of water, the swing and a rub that lulls her to sleep, the bathroom when she wakes in pain, the
// bed, a rub, the heating pad and a last rub, after which she sleeps and the score box comes up.

#include "levels/common/bathroom.h"
#include "levels/common/care_level.h"

namespace velmora {

class Step2_Velmora : public CareLevel {
 public:
  Step2_Velmora();

  void showHand() override;
  void comeOutDone() override;
  void onMove(engine::Event& e) override;

  bool rubFlag = false;
  int rubCount = 0;
  int kissCount = 0;
  int cryCount = 0;
  int talkCount = 0;
  int swingCount = 0;
  bool inBath = false;
  BathroomCountdown countdown;

  static constexpr int kKissSpots = 53;
  static constexpr int kKissesNeeded = 3;

 protected:
  void setInitState() override;
  void tickEarly() override;
  void tickCountdown() override;
  void firstRequest() override;
  void levelTimers() override;
  bool dropRules() override;
  bool neverFliesBack(const engine::Clip& copy) const override;
  void clickActivity(const std::string& name) override;
  void attachDragObject(engine::Node* pressed) override;
  void markTaken(engine::Clip& prop) override;
  std::optional<engine::Point> flyBackPoint(const engine::Clip& prop) const override;
  void afterFlyBack(engine::Clip& prop, engine::Clip& copy) override;
  bool wrongDropMoodAllowed() const override { return !busy && !inActivity && !rubFlag; }
  void wrongDropMood() override;
  bool idleSkipped() const override { return busy || inActivity || rubFlag; }
  void idleAtT1() override;
  void idleAtT2() override;

 private:
  engine::Clip& momBubble() const { return clip("hintM"); }
  const std::string& momRequest() const;
  void showMomBubble(const char* label);
  void kiss();
  void doorTap();
  // One qualifying move of a rub; at the third the rub is done.
  bool rubbed() { return ++rubCount >= 3; }
};

}  // namespace velmora
