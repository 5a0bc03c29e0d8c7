#pragma once
// Level 3: at the doctor's. The doctor asks for most of what is done (the torch, lying down, the
// shirt, the tummy, the stethoscope lying and seated, the syringe, the bandage, a rub, the syrup
// and the spoon, the prescription); the baby asks for her rattle, the bathroom and her toy in a
// bubble of her own.

#include "levels/common/bathroom.h"
#include "levels/common/care_level.h"

namespace velmora {

class Step3_Velmora : public CareLevel {
 public:
  Step3_Velmora();

  void showHand() override;
  void showHintB(const std::string& label);
  void showHandB();
  void endLevel1();
  void onMove(engine::Event& e) override;
  // The doctor's next request: he says it when his talking clip reaches its frame 5.
  void doctorSays(const std::string& request);
  void doctorTo(const char* label);

  engine::Clip& babyBubble() const { return clip("hintB"); }
  const std::string& babyRequest() const {
    return babyBubble().childAs<engine::Clip>("hint").label();
  }
  bool babyCanAct() const { return babyBubble().label() == "canAct"; }

  std::string nextAction;
  bool startHintB = false;
  int responseTime1 = 0;
  int noCount = 0;
  bool flag = true;
  int cryCount = 0;
  int playCount = 0;
  int loopCnt = 0;
  int rubCount = 0;
  bool inBath = false;
  BathroomCountdown countdown;

 protected:
  void setInitState() override;
  void tickCountdown() override;
  void afterEndOfLevel() override;
  void afterBabyReaction() override;
  void afterControls() override;
  void firstRequest() override {}
  void levelTimers() override;
  bool dropRules() override;
  bool neverFliesBack(const engine::Clip& copy) const override;
  void clickActivity(const std::string& name) override;
  bool pickUpAllowed() const override;
  void attachDragObject(engine::Node* pressed) override;
  void markTaken(engine::Clip& prop) override;
  bool isBabyLike(const engine::Clip& prop) const override { return prop.name() == "baby"; }
  void wrongDropHand() override;
  void afterFlyBack(engine::Clip& prop, engine::Clip& copy) override;
  bool wrongDropMoodAllowed() const override { return !busy; }
  void wrongDropMood() override;
  bool idleSkipped() const override { return busy || inActivity; }
  void idleAtT1() override;
  void idleAtT2() override;

 private:
  // The copy is on the pointer; one flying back to its prop is not held.
  bool holds(const char* copy) const {
    return dragObject && dragObject->name() == copy && !(t1 && t1->playing());
  }
  // The baby's request answered: her bubble blank and hidden.
  void closeBabyRequest();
  bool babyTap();
  bool doorTaps();
  engine::Clip* stethoscopeAnim() const;
  // The baby's bubble facing the normal way, placed and hidden (she is being carried back).
  void unmirrorBubbleB(double x, double y);
};

}  // namespace velmora
