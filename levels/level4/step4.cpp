/*
 * Runs the level as a chain of requests: the label inside the bubble, read with inner(), names
 * what is wanted now, and picks, drops, taps and rubs are matched against it together with the
 * baby's pose and the pointing hand. attachDragObject chooses the copy to carry and the prop it
 * came from, dropRules applies a matching drop, and restoreProp with afterFlyBack undoes a pick-up
 * that led nowhere. A step that succeeds usually sets a new pose and raises the next request, so a
 * changed label or frame number has to be followed through the other tables here. The meal things
 * are found by index in foodArray and tableArray, which setInitState must fill before they are
 * used. Faint targets are kept in tarObj, and an alpha under 1 marks a target still waiting for
 * its thing.
 */
#include "levels/level4/step4.h"

#include <array>
#include <functional>
#include <tuple>
#include <utility>

#include "engine/stage.h"
#include "game/pointer.h"
#include "game/velmora.h"

namespace velmora {

using engine::Clip;
using S = SoundController_Velmora;

namespace {

// The trolley's things and their places on the bed table, paired by index; the placing rule
// knows the first six, the bottle has a place and no thing.
constexpr std::array<const char*, 7> kThings = {"banana", "cereal", "yogurt", "spoon",
                                                "tissue", "glass",  "sspoon"};
// A place's name is its thing's name with B in front. Code below cuts that letter off or adds it,
// so "Bbanana" leads to "banana" and on to the copy "Dbanana"; a new pair must keep to the
// pattern.
constexpr std::array<const char*, 8> kPlaces = {"Bbanana", "Bcereal", "Byogurt", "Bspoon",
                                                "Btissue", "Bglass",  "Bsspoon", "Bsyrup"};
// Covers indices 0 to 5. The sspoon at index 6 falls outside, so placingDrop and returnDrop pass
// it by and the rows in dropRules handle it.
constexpr int kMealThings = 6;

// Where a flown-back copy lands, by its prop's name; other props are flown to where they stand.
struct Home {
  // Compared with the prop's own name, so the same thing has two homes: a glass taken from the bed
  // table is "Bglass", one taken from the trolley is "glass".
  const char* prop;
  double x, y;
};
constexpr Home kHomes[] = {
    {"Bglass", 205.8, 339.5},    {"Bcereal", 228.85, 375.2}, {"Bsyrup", 268.85, 354.3},
    {"Bspoon", 282.15, 380.5},   {"Bsspoon", 315.9, 369.5},  {"Bbanana", 284.2, 354.05},
    {"Byogurt", 332.75, 377.45}, {"Btissue", 369, 345},      {"oil", 557, 189},
    {"syrup", 523, 190},         {"cereal", 487.6, 311.85},  {"banana", 536.4, 317.15},
    {"sspoon", 507, 336.75},     {"spoon", 567.85, 334.25},  {"yogurt", 622.55, 318.7},
    {"glass", 550.2, 287},       {"tissue", 534.45, 417.85}, {"pillow1", 536, 126.65},
    {"pillow2", 537.6, 139.7}};

// The names under the pointer that show a tooltip.
constexpr ToolTip kTips[] = {{"oil", "oil", 645.35, 125.05},    {"banana", "banana", 605, 258},
                             {"cereal", "cereal", 560, 266},    {"yogurt", "yogurt", 667, 290},
                             {"tissue", "tissue", 588, 348},    {"glass", "water", 635, 220},
                             {"syrup", "syrup", 611.95, 125.45}};

// The string_view makes this a comparison of text and not of pointers. An empty list gives false.
bool isOneOf(std::string_view s, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (s == n) return true;
  return false;
}

// Tests the pointer itself and not the box of a carried copy. A node without bounds or off the
// stage counts as not hit.
bool pointerInside(const engine::Node& n) {
  auto box = n.stageBounds();
  auto* st = n.stage();
  return box && st && box->contains(st->pointer());
}
}  // namespace

Step4_Velmora::Step4_Velmora() : CareLevel(kLevel4Column) {
  // The counters, the flag and the texts are handed over by address. The two computed fields look
  // at their pointers when asked and give "none" while these are null.
  extraFields.integer("playCount", &playCount)
      .integer("eatCount", &eatCount)
      .integer("cryingCount", &cryingCount)
      .integer("toyCount", &toyCount)
      .integer("noCount", &noCount)
      .integer("rthings", &rthings)
      .integer("kissCount", &kissCount)
      .integer("rubCount", &rubCount)
      .flag("isDone", &isDone)
      .text("prevOrd", &prevOrd)
      .text("prevHint", &prevHint)
      .computed("tarObj", [this] { return tarObj ? tarObj->name() : "none"; })
      .computed("targetObject",
                [this] { return targetObject ? targetObject->name() : std::string("none"); });
}

// Small helpers

void Step4_Velmora::parkTool() {
  clip("tool").setX(-300);
}

// Hiding comes last, so the bubble ends hidden whatever blanking the request does to it.
void Step4_Velmora::requestBlankHidden() {
  blankRequest();
  bubble().setShown(false);
}

// Moves to the next request by frame and not by label, so the order of frames in the inner clip is
// the order in which meal things are asked for. The bubble stays where showHint last placed it.
void Step4_Velmora::stepRequest() {
  bubbleInner().nextFrame();
  bubble().playFrom(2);
}

// Swaps the request without moving, showing or replaying the bubble. It is also used to set
// "blank", so that the old request stops matching while a pose plays.
void Step4_Velmora::setRequestNoReplay(const std::string& label) {
  bubbleInner().stopAt(label);
}

// Gives the position in kThings, which is also the position in foodArray. Unknown and empty names
// give -1, which callers must rule out before indexing.
int Step4_Velmora::foodIndex(std::string_view name) const {
  for (int i = 0; i < static_cast<int>(kThings.size()); ++i)
    if (name == kThings[i]) return i;
  return -1;
}

// Can return 7 for "Bsyrup", an index that foodArray does not have, so the result must not be used
// there.
int Step4_Velmora::tableIndex(std::string_view name) const {
  for (int i = 0; i < static_cast<int>(kPlaces.size()); ++i)
    if (name == kPlaces[i]) return i;
  return -1;
}

namespace {
// A place shown as what stands there now: opaque, pressed as a whole.
void showSolid(Clip& c) {
  c.setShown(true);
  // Needed as well as showing the clip: showFaint may have left it see-through, and wrongDropHand
  // leaves an unused target at alpha 0.
  c.setAlpha(1);
  c.setTakesPresses(true);
  c.setChildrenTakePresses(false);
}

// A drop place shown see-through while a copy is carried to it.
void showFaint(Clip& c, double alpha) {
  // Press flags are left as they are; a caller that needs the target to take presses sets them
  // itself. The alpha doubles as state, since later tests read a value under 1 as a target not yet
  // filled.
  c.setShown(true);
  c.setAlpha(alpha);
}
}  // namespace

// Start

void Step4_Velmora::setInitState() {
  showPointer();
  busy = false;
  baby().stopAt("tense_pain");
  playEffects("stomach");
  child("digiTime").setShown(false);
  child("digiClock").setShown(false);
  // Two clips share this name: the level's "pillow1" is the drop area, and inside it are children
  // "pillow1" and "pillow2". The pile that pillows are taken from is the separate clip "pillow".
  // Both children start hidden because attachDragObject reads a shown first child as a pillow
  // already laid.
  Clip& pillowPlaces = clip("pillow1");
  pillowPlaces.setShown(false);
  for (const char* n : {"pillow1", "pillow2"}) pillowPlaces.child(n).setShown(false);
  clip("lips").setTakesPresses(false);
  Clip& light = clip("light");
  // Frame 1 is the state set by the lamp tap, in which pick-ups and tooltips are refused, so the
  // level has to start on frame 2.
  light.stopAt(2);
  light.setTakesPresses(false);
  light.setChildrenTakePresses(false);
  for (const char* z : {"hitLamp", "hitBaby", "hitOil", "hitTable", "hitTable1"}) {
    // The zones start closed and are opened by the request or pick-up that needs them. Several are
    // shared between requests, so an open one must be closed again when its step is done.
    zone(z, false);
    clip(z).setChildrenTakePresses(false);
  }
  // Cleared first because a second start would otherwise append behind the old entries. The arrays
  // hold plain pointers to clips in the display tree and own nothing; their order must stay that
  // of kThings and kPlaces.
  foodArray.clear();
  tableArray.clear();
  for (const char* n : kThings) {
    Clip& thing = trolley().childAs<Clip>(n);
    thing.setTakesPresses(true);
    thing.setChildrenTakePresses(false);
    foodArray.push_back(&thing);
  }
  for (const char* n : kPlaces) {
    Clip& p = place(n);
    p.setShown(false);
    p.setTakesPresses(false);
    tableArray.push_back(&p);
  }
  // The spots are named from 1, so the loop runs up to and including kKissSpots.
  for (int n = 1; n <= kKissSpots; ++n) {
    Clip& spot = clip("lip" + std::to_string(n));
    spot.stopAt(1);
    spot.setTakesPresses(false);
  }
}

// Tick

void Step4_Velmora::tickCountdown() {
  // The digits are hidden at the start and shown by the lamp tap, so before that tap the
  // background is left alone here.
  if (child("digiTime").shown()) clip("bg").playFrom(2);
}

// Not while she is carried: her pose is then a copy's.
bool Step4_Velmora::endBlockRuns() const {
  return baby().parent() == this && CareLevel::endBlockRuns();
}

// Frame 2 readies the big hand for rubbing, and rubMove sets it back to 1 afterwards. showHand
// opens the baby's zone for this request while she is at "tense_pain", the pose set at the start.
void Step4_Velmora::firstRequest() {
  bighand().stopAt(2);
  showHint("rub_hand");
}

// storyRule and talkTimer share hintCount. The story rule runs first and zeroes the count when it
// acts, so the talk timer's wait of 20 is not met in the same pass.
void Step4_Velmora::levelTimers() {
  storyRule();
  talkTimer();
  bedTableRule();
  bookRule();
}

// Each story picture stands 10 ticks once the thought bubble is open; the third ends the stories.
void Step4_Velmora::storyRule() {
  // The thought bubble is part of the pose's body clip, so it is looked up afresh on each call,
  // and the rule simply waits when a clip is not there yet.
  Clip* b = body();
  if (baby().label() != "think" || !b || b->frame() < 6 || hintCount < 10) return;
  auto* thought = b->findAs<Clip>("bubble1");
  if (!thought || thought->frame() != 6) return;
  auto* picture = thought->findAs<Clip>("bubble");
  if (!picture) return;
  hintCount = 0;
  // Pictures on frames 1 and 2 lead to a laugh and the one on frame 3 to the yawn. The picture's
  // frame is read here and not advanced.
  if (picture->frame() < 3) {
    baby().stopAt("laugh_book");
    playEffects("laugh");
  } else {
    laughCount = 0;
    // Blanked before the yawn so that no earlier request can match while it plays.
    setRequestNoReplay("blank");
    baby().stopAt("yawning");
    playEffects("yawn");
  }
}

void Step4_Velmora::talkTimer() {
  // The same "talk1" label serves two moments, told apart by her pose: sad at the table it leads
  // to the yogurt spoon, in other poses to the request for the bed table.
  if (hintCount < 20 || inner() != "talk1" || !bubbleUp()) return;
  hintCount = 0;
  bubble().setShown(false);
  showHint(baby().label() == "sad_pain_table" ? "yspoon" : "table");
}

void Step4_Velmora::bedTableRule() {
  Clip* b = body();
  auto* table = b ? b->findAs<Clip>("table") : nullptr;
  if (!table) return;
  if (canAct() && inner() == "table1") {
    // While the table is being carried away, the one drawn in her body clip has to stay out of
    // sight. This is applied again on each pass, which also covers a body clip that has been
    // replaced meanwhile.
    if (dragObject && dragObject->name() == "Dtable") {
      table->setShown(false);
      table->setTakesPresses(false);
      stopSixSounds();
    } else {
      // Here the zone is where the table is picked up: attachDragObject accepts a press on
      // "hitTable" during "table1". During "table" the same zone is the drop target.
      zone("hitTable", true);
    }
  } else {
    table->setTakesPresses(false);
  }
}

void Step4_Velmora::bookRule() {
  Clip* b = body();
  // The book belongs to the pose's body clip, so a pose change can bring a new one. Setting the
  // flag on each pass keeps it pressable during "book1" and not at other times.
  if (auto* book = b ? b->findAs<Clip>("book") : nullptr)
    book->setTakesPresses(canAct() && inner() == "book1");
}

// The request bubble and the pointing hand

void Step4_Velmora::showHint(const std::string& label) {
  // Side and position follow from parts of the label, tested in this order. "Bsyrup" contains
  // "syrup" and goes to 207, 230 unmirrored; "lamp1" goes to 420, 214 mirrored; "sspoon" matches
  // neither test and takes the last position. The bubble is placed before the base class shows the
  // request.
  Clip& b = bubble();
  if (label == "pillow" || label == "oil" || hasPart(label, "syrup") || hasPart(label, "table")) {
    b.setScaleX(1);
    b.moveTo(207, 230);
  } else if (hasPart(label, "lamp")) {
    b.setScaleX(-1);
    b.moveTo(420, 214);
  } else {
    b.setScaleX(-1);
    b.moveTo(426.4, 200.75);
  }
  CareLevel::showHint(label);
}

void Step4_Velmora::showHand() {
  const std::string& request = inner();
  // False also when nothing is carried, so rows may use it without testing dragObject.
  auto held = [this](const char* name) { return dragObject && dragObject->name() == name; };
  // Rows of what fits and what it does, tried in order, the first that fits applied: a tuple of
  // lambdas, so that the table costs nothing to build.
  auto row = [](auto fits, auto apply) { return std::pair{fits, apply}; };
  // The returned test keeps a reference to the request but copies the names. That holds because
  // the rows are run before this method returns.
  auto is = [&request](auto... names) {
    return [&request, names...] { return ((request == names) || ...); };
  };
  // Order matters where rows share a request. For "oil" the first row is for empty hands, the
  // second for the carried oil, and the plain third one catches another copy being held and still
  // points at the bottle; placed first, it would hide the other two.
  const auto rows = std::make_tuple(
      row([&] { return request == "rub_hand" && baby().label() == "tense_pain"; },
          [&] { zone("hitBaby", true); }),
      row(is("lips"),
          [&] {
            clip("lips").setTakesPresses(true);
            clip("lips").setChildrenTakePresses(false);
          }),
      row(is("baby", "baby1", "baby2", "babySlp"),
          [&] {
            zone("hitBaby", true);
            pointHand("baby5");
          }),
      row(is("dress"),
          [&] {
            zone("hitOil", true);
            pointHand("dress");
          }),
      row(is("dress1"),
          [&] {
            zone("hitOil", true);
            pointHand("dress_down");
          }),
      row([&] { return request == "table" && clip("table").shown(); }, [&] { pointHand("table"); }),
      row([&] { return request == "table" && held("Dtable"); }, [&] { pointHand("table_drop"); }),
      row([&] { return request == "rub_hand1" && baby().label() == "sleep_final"; },
          [&] {
            zone("hitBaby", true);
            pointHand("baby5");
          }),
      row([&] { return request == "book" && clip("book").shown(); }, [&] { pointHand("book"); }),
      row([&] { return request == "book" && held("Dbook"); },
          [&] {
            pointHand("book1");
            zone("hitBaby", true);
          }),
      row(is("book1"), [&] { pointHand("book1"); }),
      row([&] { return request == "oil" && !dragObject; }, [&] { pointHand("oil"); }),
      row([&] { return request == "oil" && held("Doil"); },
          [&] {
            pointHand("oil_rub");
            zone("hitOil", true);
          }),
      row(is("oil"), [&] { pointHand("oil"); }),
      row([&] { return request == "toy" && clip("toy").shown(); }, [&] { pointHand("toy1"); }),
      row([&] { return request == "toy" && held("Dtoy"); }, [&] { zone("hitBaby", true); }),
      row(is("rub_oil"),
          [&] {
            // The pose is set before body() is read, so the flags land on the rubbing pose's own
            // clip, the one in which rubMove looks for "Boil1".
            baby().stopAt("rub_oil");
            baby().setChildrenTakePresses(true);
            if (Clip* b = body()) {
              b->setChildrenTakePresses(true);
              if (auto* oil = b->findAs<Clip>("Boil1")) oil->setChildrenTakePresses(false);
            }
          }),
      row(is("water"), [&] { pointHand("jug4"); }), row(is("syrup1"), [&] { pointHand("syrup5"); }),
      row(
          [&] {
            // pouringDone raises this request first and then steps the glass from frame 2 to 3, so
            // the row does not fit until the glass is on its filled frame.
            auto* glass = trolley().findAs<Clip>("glass");
            return request == "glass" && glass && glass->frame() == 3;
          },
          [&] { pointHand("glass4"); }),
      row(
          [&] {
            // markTaken hides the spoon on the bed table while its copy is carried, so the hand
            // does not point back at an empty spot.
            return isOneOf(request, {"cspoon", "yspoon", "bspoon"}) && place("Bspoon").shown();
          },
          [&] { pointHand("spoon"); }),
      row(is("Bglass1"), [&] { pointHand("Bglass"); }),
      row(is("syrup"), [&] { pointHand("syrup4"); }),
      row(is("sspoon"), [&] { pointHand("sspoon1"); }),
      row([&] { return hasPart(request, "lamp"); },
          [&] {
            pointHand("lamp");
            zone("hitLamp", true);
          }));
  // The fold tries the rows from left to right. The comma turns an applied row into true, which
  // ends the chain, so later rows are not even tested.
  std::apply([](auto&... r) { (void)((r.first() && (r.second(), true)) || ...); }, rows);
}

// Pick-up

void Step4_Velmora::attachDragObject(engine::Node*) {
  // Copies, because a hint raised further down changes what inner() returns while the choices here
  // must rest on the request at the time of the press.
  const std::string name = str;
  const std::string request = inner();
  if (request == "water" || clip("light").frame() == 1) return;
  Clip* copy = nullptr;
  Clip* prop = nullptr;
  bool propChosen = false;  // false: the prop is the level's child of the pressed name
  std::function<void()> also;
  // A null prop still counts as chosen. That keeps the lookup by name from running, which the bed
  // table relies on.
  auto pick = [&](const char* copyName, Clip* p) {
    copy = &clip(copyName);
    prop = p;
    propChosen = true;
  };
  // Things on the bed table use special copies that depend on the request. "Bspoon" and "Bglass"
  // are kept out of the general branch at the end of the chain, so pressing them at the wrong time
  // finds no copy there.
  if (name == "Bspoon" && isOneOf(request, {"cspoon", "yspoon", "bspoon"})) {
    pick("DBspoon", &place("Bspoon"));
  } else if (name == "Bglass" && isOneOf(request, {"Bglass1", "Bglass2"})) {
    pick("DBglass", &place("Bglass"));
    if (request == "Bglass2") copy->stopAt(3);
  } else if (name == "Btissue" && request == "Btissue1") {
    pick("Dtissue1", &place("Btissue"));
    // Turns the request from "Btissue1" into "rub_tissue" once the copy is held, so markTaken has
    // to accept both labels.
    also = [this] {
      pointHand("baby5");
      showHint("rub_tissue");
    };
  } else if (name == "Bsspoon" && request == "sspoon1") {
    pick("Dsspoon", &place("Bsspoon"));
    copy->stopAt(3);
    also = [this] { zone("hitBaby", true); };
  } else if (name == "hitTable" && request == "table1") {
    // The bed table belongs to the body clip, which the pose change below frees: it is not
    // kept as the prop (the copy never flies back during this request anyway).
    pick("Dtable", nullptr);
    also = [this] {
      zone("hitTable", false);
      stopSixSounds();
    };
  } else if (name == "pillow" && clip("pillow").shown()) {
    // A faint pillow is hidden again after a wrong drop, so a first place that is shown means a
    // pillow really lies there and the second is due.
    bool firstFree = !clip("pillow1").child("pillow1").shown();
    pick("Dpillow", &clip("pillow").childAs<Clip>(firstFree ? "pillow1" : "pillow2"));
  } else if (request != "water" && request != "syrup1" && name != "Bspoon" && name != "Bglass") {
    // Builds the copy's name from the pressed one, as in "oil" to "Doil". A name without such a
    // copy gives null, and the press is then dropped below.
    copy = findAs<Clip>("D" + name);
    if (copy && name == request && name != "baby") hand().setShown(false);
  }

  // Trolley things.
  if (int i = foodIndex(name); i >= 0) {
    copy = findAs<Clip>("D" + name);
    Clip& thing = *foodArray[i];
    if (copy) {
      if (name == "glass" && request != "glass") {
        if (thing.frame() == 1 || thing.frame() == 6) copy->stopAt(2);
      } else {
        // The copy's frame tells the two directions of travel apart: placingDrop accepts frame 1
        // and returnDrop frame 2. The trolley's "back_obj" label marks that the things are on
        // their way back.
        copy->stopAt(trolley().label() == "back_obj" ? 2 : 1);
      }
    }
    prop = &thing;
    propChosen = true;
    int f = requestFrame();
    // Frames 12 to 17 are the six requests for meal things. Something pressed out of turn can
    // still be carried but gets no faint target, and the trolley does not advance.
    if (copy && f >= 12 && f <= 17 && request == name) {
      // restoreProp steps the trolley back under the same frame range and name test. The two
      // conditions must change together, or a failed drop would leave the trolley a frame off.
      trolley().nextFrame();
      Clip& p = *tableArray[i];
      showFaint(p, 0.7);
      p.setTakesPresses(true);
      tarObj = &p;
      hand().setShown(false);
    }
  }

  // Return requests: the place that the request names gives its thing's copy.
  int f = requestFrame();
  // The frames of the requests that send things back. Here the pressed name carries the B, as in
  // "Bbanana", and must equal the request.
  bool returnFrame = (f >= 27 && f <= 31) || (f >= 35 && f <= 37);
  if (returnFrame && name == request && tableIndex(name) >= 0) {
    std::string thingName = name.substr(1);
    if (auto* c = findAs<Clip>("D" + thingName)) {
      copy = c;
      if (thingName == "glass") {
        copy->stopAt(3);
        if (trolley().label() == "back_obj") copy->stopAt(2);
      } else {
        copy->stopAt(2);
      }
      prop = &place(name);
      propChosen = true;
      prop->setShown(false);
      // The syrup bottle lives on the level itself and the other things on the trolley, so its
      // faint home has to be fetched from another parent.
      Clip& faint = name == "Bsyrup" ? clip("syrup") : trolley().childAs<Clip>(thingName);
      showFaint(faint, 0.4);
      faint.setTakesPresses(true);
      tarObj = &faint;
    }
  }

  if (!copy) return;
  // Without a chosen prop, the base class resolves the pressed name and the result is read back
  // from targetObject. With one, that exact clip is handed over, which matters where it is not a
  // direct child of the level.
  if (!propChosen) {
    takeUpByName(name);
    prop = targetObject;
  } else {
    takeUp(*copy, prop);
  }
  parkTool();
  if (also) also();

  const std::string& c = copy->name();
  const std::string& req = inner();  // the tissue press has asked for the rub by now
  bool up = canAct();
  if (c == "Dtable" && req == "table" && up) {
    pointHand("table_drop");
    zone("hitTable", true);
  } else if (c == "Dtable" && req == "table1" && up) {
    if (Clip* b = body())
      if (auto* table = b->findAs<Clip>("table")) {
        // Hidden at once, so the table is not seen both on her lap and under the pointer.
        table->setShown(false);
        table->setTakesPresses(false);
      }
    pointHand("table");
    zone("hitTable1", true);
    // Must follow the last use of the table pointer, since that table belongs to the body clip
    // this pose change replaces.
    baby().stopAt("normal");
  } else if (c == "DBglass" && isOneOf(req, {"Bglass1", "Bglass2"}) && up) {
    pointHand("baby5");
    zone("hitBaby", true);
  } else if (c == "Dpillow" && req == "pillow" && up) {
    Clip& places = clip("pillow1");
    places.setShown(true);
    Clip& first = places.childAs<Clip>("pillow1");
    // For the first pick pillow1 is still hidden, so it becomes the faint target at 0.8. For the
    // second it is in view with a pillow on it, so pillow2 is used.
    Clip& faint = first.shown() ? places.childAs<Clip>("pillow2") : first;
    showFaint(faint, 0.8);
    tarObj = &faint;
  } else if (c == "DBspoon") {
    // The hand's label is state as well as a pointer, because the drop rows test it. With "yspoon"
    // it has to stand at the yogurt bowl before the spoon can be filled; attachSpoon then moves it
    // to "baby5" for the feeding.
    if (req == "cspoon")
      pointHand("baby5");
    else if (req == "yspoon")
      pointHand("Byogurt");
    else if (req == "bspoon")
      pointHand("Bbanana");
  } else if (c == "Dsspoon" && req == "sspoon" && up) {
    Clip& faint = place("Bsspoon");
    showFaint(faint, 0.4);
    tarObj = &faint;
    targetObject = &trolley().childAs<Clip>("sspoon");
    prop = targetObject;
  } else if (c == "Dsyrup" && req == "syrup" && up) {
    Clip& faint = place("Bsyrup");
    showFaint(faint, 0.4);
    tarObj = &faint;
  } else if (c == "Dbook" && req == "book" && up) {
    pointHand("book1");
    zone("hitBaby", true);
  } else if (c == "Dbook" && req == "book1" && up) {
    pointHand("book");
    baby().stopAt("without_book");
  } else if (c == "Doil" && req == "oil" && up) {
    pointHand("oil_rub");
  }
  if (prop) markTaken(*prop);
}

// The prop's look while its copy is carried; props go on taking presses (the used tissue must
// stay pressable for its return).
void Step4_Velmora::markTaken(Clip& prop) {
  // What is done to the prop here has its reverse in restoreProp, so a new look needs an undo
  // there too. The trolley has already advanced by now if the thing was the one asked for.
  const std::string& n = prop.name();
  const std::string& request = inner();
  Clip& glass = trolley().childAs<Clip>("glass");
  int trolleyFrame = trolley().frame();
  if (&prop == &place("Btissue") && isOneOf(request, {"rub_tissue", "Btissue1"})) {
    // The tissue stays in view on its second frame and is not hidden, since it must still be
    // pressed when it is sent back.
    prop.stopAt(2);
  } else if (n == "oil" || n == "lips") {
    prop.stopAt(2);
  } else if (&prop == &glass && (trolleyFrame < 3 || (trolleyFrame < 4 && request != "glass"))) {
    // While the trolley is on an early frame the glass changes to frame 5 and stays in view. When
    // it is carried for the "glass" request with the trolley on frame 3 or later, it falls through
    // to the last branch and is hidden.
    prop.stopAt(5);
  } else if (hasPart(n, "pillow")) {
    // The pile is one clip with a frame for each state, so taking a pillow means stepping it, and
    // a failed drop steps it back.
    clip("pillow").nextFrame();
  } else {
    prop.setShown(false);
  }
}

// Gives the player a copy that was not picked up by a press, so no prop is linked to it. The move
// follows the take-up so that these coordinates are the ones that stand.
void Step4_Velmora::holdCopy(Clip& copy, double x, double y) {
  takeUp(copy, nullptr);
  copy.moveTo(x, y);
}

// Second half of filling a spoon: bowlTap put the empty spoon away and set busy, and this hands
// over a full one near that bowl. A name that is neither bowl returns before busy is cleared.
void Step4_Velmora::attachSpoon(const std::string& bowlName) {
  if (bowlName == "Bbanana")
    holdCopy(clip("Dbspoon"), 356, 318);
  else if (bowlName == "Byogurt")
    holdCopy(clip("Dyspoon"), 414, 329);
  else
    return;
  busy = false;
  pointHand("baby5");
  zone("hitBaby", true);
}

// Drops

bool Step4_Velmora::dropRules() {
  // Needs a copy in hand, since dragObject is used without a test. Laying or returning a meal
  // thing gives true; kisses and the row table give false, whether or not a row was applied.
  Clip& held = *dragObject;
  const std::string& request = inner();
  if (held.name() == "Dlips") {
    kisses();
    return false;
  }
  // Meal things have no rows below, so their two rules come first. One needs the copy on frame 1
  // and the other on frame 2, so they cannot both accept the same drop.
  if (placingDrop(held)) return true;
  if (returnDrop(held, str)) return true;

  auto hits = [this](Clip& copy, const char* zoneName) { return meets(copy, child(zoneName)); };
  auto toPose = [this](const char* pose) {
    baby().setShown(true);
    baby().stopAt(pose);
  };
  // The held copy goes on the baby: her zone no longer takes presses, the bubble and hand go.
  auto onBaby = [this] {
    zone("hitBaby", false);
    bubble().setShown(false);
    hand().setShown(false);
  };
  // Plays the filling inside the bowl from one frame past where it last stopped: a fill resting on
  // frame 4 goes on from 5, so repeated spoonfuls continue it. The carried spoon is put away
  // meanwhile, and busy stays set until attachSpoon.
  auto bowlTap = [this](const char* bowl) {
    hand().setShown(false);
    bubble().setShown(false);
    Clip& b = place(bowl);
    b.stopAt(2);
    Clip& fill = b.childAs<Clip>("c1");
    fill.playFrom(fill.frame() + 1);
    busy = true;
    isDone = true;
    putAway();
  };
  // A row holds the copies it serves, the requests it answers, its test and its effect. The
  // lambdas refer to locals of this method, so the table must not outlive the call.
  const DropRow rows[] = {
      {{"Doil"},
       {"oil"},
       [&](Clip& c) { return canAct() && hits(c, "hitOil"); },
       [&] {
         responseTime = 0;
         zone("hitOil", false);
         toPose("drop_oil");
         handDown();
         requestBlankHidden();
         stopActionSounds();
         putAway();
         updateScoreBar();
       }},
      {{"Dtoy"},
       {"toy"},
       [&](Clip& c) { return canAct() && hits(c, "hitBaby"); },
       [&] {
         responseTime = 0;
         ++toyCount;
         zone("hitBaby", false);
         baby().setShown(true);
         // The number of refused spoons picks the pose: none gives the hug in bed, two the hug at
         // the table. Another count leaves her pose as it is.
         if (noCount == 0)
           baby().stopAt("toy");
         else if (noCount == 2)
           baby().stopAt("toy_table");
         handDown();
         requestBlankHidden();
         stopActionSounds();
         playEffects("toy");
         putAway();
         updateScoreBar();
       }},
      {{"Dtable"},
       {"table"},
       [&](Clip& c) { return canAct() && hits(c, "hitTable"); },
       [&] {
         responseTime = 0;
         zone("hitTable", false);
         toPose("sad_pain_table");
         // Looked up after the pose change, because the table belongs to the new body clip. It
         // takes no presses until it is to be cleared away.
         if (Clip* b = body())
           if (auto* table = b->findAs<Clip>("table")) {
             table->setTakesPresses(false);
             table->setChildrenTakePresses(false);
           }
         handDown();
         requestBlankHidden();
         stopSounds({S::SOUND_WATCH, S::SOUND_TENSED, S::SOUND_SOB, S::SOUND_LAUGH});
         putAway();
         showHint("banana");
         updateScoreBar();
       }},
      {{"Dtable"},
       {"table1"},
       [&](Clip& c) { return canAct() && hits(c, "hitTable1"); },
       [&] {
         responseTime = 0;
         zone("hitTable1", false);
         Clip& table = clip("table");
         table.stopAt(1);
         showSolid(table);
         toPose("normal");
         handDown();
         bubble().setShown(false);
         stopActionSounds();
         putAway();
         showHint("toy");
         updateScoreBar();
       }},
      {{"DBspoon"},
       {"cspoon"},
       [&](Clip& c) { return canAct() && hits(c, "hitBaby") && handAt("baby5"); },
       [&] {
         onBaby();
         ++noCount;
         // The first empty spoon gives "no_table" and "talk2", the second "no_table_pain" and
         // "talk3"; a higher count changes neither pose nor request. Blanking first keeps "cspoon"
         // from matching again in between.
         if (noCount == 1) {
           setRequestNoReplay("blank");
           baby().stopAt("no_table");
           showHint("talk2");
         } else if (noCount == 2) {
           setRequestNoReplay("blank");
           baby().stopAt("no_table_pain");
           showHint("talk3");
         }
         stopActionSounds();
         playEffects("no");
         putAway();
         showSolid(place("Bspoon"));
         updateScoreBar();
       }},
      {{"DBspoon"},
       {"yspoon"},
       [&](Clip&) {
         // Dipping the spoon is judged by where the pointer is, not by the copy's box. Requiring
         // the hand at the bowl ends this row once attachSpoon has moved the hand to the baby.
         return canAct() && pointerInside(place("Byogurt")) && handAt("Byogurt") && hand().shown();
       },
       [&] { bowlTap("Byogurt"); }},
      {{"DBspoon"},
       {"bspoon"},
       [&](Clip&) {
         return canAct() && pointerInside(place("Bbanana")) && handAt("Bbanana") && hand().shown();
       },
       [&] { bowlTap("Bbanana"); }},
      {{"Dyspoon", "Dbspoon"},
       {"yspoon", "bspoon"},
       [&](Clip& c) { return hits(c, "hitBaby") && handAt("baby5") && hand().shown() && canAct(); },
       [&] {
         // One row serves both foods, since the copies differ but the steps do not. The request
         // picks the eating pose.
         zone("hitBaby", false);
         hand().setShown(false);
         baby().stopAt(request == "yspoon" ? "eat_yogurt" : "eat_banana");
         stopActionSounds();
         busy = true;
         ++eatCount;
         putAway();
         updateScoreBar();
       }},
      {{"DBglass"},
       {"Bglass1", "Bglass2"},
       [&](Clip& c) { return canAct() && hits(c, "hitBaby") && handAt("baby5"); },
       [&] {
         onBaby();
         baby().stopAt("water_table");
         stopActionSounds();
         playEffects("drink");
         putAway();
         updateScoreBar();
       }},
      {{"Dsyrup"},
       {"syrup"},
       [&](Clip& c) { return meets(c, place("Bsyrup")) && canAct(); },
       [&] {
         responseTime = 0;
         baby().stopAt("normal_table");
         stopActionSounds();
         hand().setShown(false);
         showSolid(place("Bsyrup"));  // also when it was taken before its request stood
         putAway();
         showHint("sspoon");
         updateScoreBar();
       }},
      {{"Dsyrup"},
       {"Bsyrup"},
       [&](Clip& c) { return meets(c, clip("syrup")) && canAct() && clip("syrup").alpha() < 1; },
       [&] {
         responseTime = 0;
         baby().stopAt("normal_table");
         stopActionSounds();
         // The pick-up set the bottle's home to 0.4, and this row's test asks for an alpha under
         // 1, so restoring it also ends the return.
         clip("syrup").setAlpha(1);
         putAway();
         showHint("Bsspoon");
         updateScoreBar();
       }},
      {{"Dsspoon"},
       {"sspoon"},
       [&](Clip& c) { return meets(c, place("Bsspoon")) && canAct(); },
       [&] {
         responseTime = 0;
         baby().stopAt("normal_table");
         stopActionSounds();
         hand().setShown(false);
         showSolid(place("Bsspoon"));  // also when it was taken before its request stood
         putAway();
         showHint("syrup1");
         updateScoreBar();
       }},
      {{"Dsspoon"},
       {"sspoon1"},
       [&](Clip& c) { return hits(c, "hitBaby") && canAct(); },
       [&] {
         onBaby();
         baby().stopAt("syrup");
         stopActionSounds();
         putAway();
         updateScoreBar();
       }},
      {{"Dsspoon"},
       {"Bsspoon"},
       [&](Clip& c) {
         Clip& spoon = trolley().childAs<Clip>("sspoon");
         return meets(c, spoon) && canAct() && spoon.alpha() < 1;
       },
       [&] {
         // Undoes the 0.4 given when the spoon was picked up for its return.
         trolley().childAs<Clip>("sspoon").setAlpha(1);
         baby().stopAt("normal_table");
         stopActionSounds();
         putAway();
         showHint("Bglass");
         updateScoreBar();
       }},
      {{"Dbook"},
       {"book"},
       [&](Clip& c) { return hits(c, "hitBaby") && handAt("book1") && canAct(); },
       [&] {
         zone("hitBaby", false);
         handDown();
         bubble().setShown(false);
         baby().stopAt("book");
         stopActionSounds();
         putAway();
         updateScoreBar();
       }},
      {{"Dbook"},
       {"book1"},
       [&](Clip& c) { return meets(c, clip("book")) && handAt("book") && canAct(); },
       [&] {
         handDown();
         bubble().setShown(false);
         clip("book").setShown(true);
         putAway();
         showHint("pillow");
         updateScoreBar();
       }},
      {{"Dpillow"},
       {"pillow"},
       [&](Clip& c) { return meets(c, clip("pillow1")) && canAct(); },
       [&] {
         Clip& places = clip("pillow1");
         Clip& first = places.childAs<Clip>("pillow1");
         Clip& second = places.childAs<Clip>("pillow2");
         // Alpha tells which pillow this is. On the first drop pillow1 goes from 0.8 to 1 and the
         // request stays; on the second pillow1 is already at 1, so pillow2 is made solid, the
         // pile is hidden and "babySlp" follows.
         if (first.alpha() < 1) {
           showFaint(first, 1);
           second.setShown(false);
           putAway();
         } else if (second.alpha() < 1) {
           showFaint(second, 1);
           clip("pillow").setShown(false);
           bubble().setShown(false);
           putAway();
           showHint("babySlp");
           updateScoreBar();
         }
       }},
  };
  applyFirstDrop(rows, held);
  return false;
}

// A trolley thing put on its faint place on the bed table.
bool Step4_Velmora::placingDrop(Clip& copy) {
  // Cuts the leading D, so "Dbanana" gives index 0, while "DBspoon" and "Dyspoon" leave names that
  // are not in kThings and give -1. The length test covers names too short to cut.
  const std::string& c = copy.name();
  int i = c.size() > 1 ? foodIndex(std::string_view(c).substr(1)) : -1;
  if (i < 0 || i >= kMealThings) return false;
  Clip& p = *tableArray[i];
  // Frame 1 shuts out copies that are on their way back, which are on frame 2.
  if (inner() != kThings[i] || !bubbleUp() || copy.frame() != 1 || !meets(copy, p)) return false;
  responseTime = 0;
  hand().stopAt(1);
  showSolid(p);
  baby().stopAt("sad_pain_table");
  stopActionSounds();
  ++rthings;
  putAway();
  // With rthings at 1, 2, 4 or 5 the bubble steps to the next thing, at 3 the water has to be
  // poured first, and at 6 the table is laid. The reset matters because returnDrop counts with the
  // same field.
  if (rthings == kMealThings) {
    rthings = 0;
    bubble().setShown(false);
    // The request is set without bringing the bubble back, and the hand shows the way to the
    // spoon.
    setRequestNoReplay("cspoon");
    pointHand("spoon");
  } else if (rthings == 3) {
    showHint("water");
  } else {
    stepRequest();
  }
  updateScoreBar();
  return true;
}

// A thing from the bed table put back on its see-through self on the trolley.
bool Step4_Velmora::returnDrop(Clip& copy, const std::string& pressed) {
  const std::string& c = copy.name();
  int i = c.size() > 1 ? foodIndex(std::string_view(c).substr(1)) : -1;
  if (i < 0 || i >= kMealThings) return false;
  const std::string thing = kThings[i];
  // A copy, because the steps below change the request and this one is still compared afterwards.
  const std::string request = inner();
  if (!bubbleUp() || copy.frame() != 2 || request != "B" + thing || pressed != thing) return false;
  responseTime = 0;
  baby().stopAt("normal_table");
  stopActionSounds();
  showSolid(*foodArray[i]);
  ++rthings;
  putAway();
  // The glass is the last thing to go back, recognised by name and not by the count. After it the
  // bed table itself is to be removed; before it the bubble steps to the next thing.
  if (request == "Bglass") {
    rthings = 0;
    showHint("table1");
    if (Clip* b = body())
      if (auto* table = b->findAs<Clip>("table")) table->setTakesPresses(true);
  } else {
    stepRequest();
  }
  updateScoreBar();
  return true;
}

void Step4_Velmora::kisses() {
  if (inner() != "lips") return;
  CareLevel::kissPress({"lips", kKissSpots, kKissesNeeded,
                        [this] {
                          // Tested first so that a further kiss does not set the normal pose again
                          // while it already stands.
                          if (baby().label() != "normal") baby().stopAt("normal");
                          stopSixSounds();
                        },
                        [this] {
                          clip("lips").setTakesPresses(false);
                          baby().stopAt("normal");
                          showHint("baby");
                        }},
                       kissCount);
}

bool Step4_Velmora::neverFliesBack(const Clip& copy) const {
  // Some copies are exempt just for one request: the bed table flies back while it is being
  // brought ("table") but not while it is cleared away ("table1"), when it has no prop. The tissue
  // has to stay in hand because rubMove wipes with it.
  const std::string& n = copy.name();
  const std::string& request = inner();
  return n == "Dlips" || n == "Dtissue1" || (n == "Dtable" && request == "table1") ||
         (n == "Dbook" && request == "book1") || (n == "Dglass" && request == "glass");
}

// Fly-back

void Step4_Velmora::wrongDropHand() {
  // tarObj may still point at a place filled earlier. Its alpha is then 1, so it stays in view; a
  // target still faint is hidden again.
  if (tarObj && tarObj->alpha() < 1) {
    tarObj->setAlpha(0);
    tarObj->setShown(false);
  }
}

std::optional<engine::Point> Step4_Velmora::flyBackPoint(const Clip& prop) const {
  for (auto& h : kHomes)
    if (prop.name() == h.prop) return engine::Point{h.x, h.y};
  return std::nullopt;
}

void Step4_Velmora::restoreProp(Clip& prop) {
  // Reverses what attachDragObject and markTaken did to the prop, so the branches mirror theirs
  // and the order of the tests counts.
  const std::string& n = prop.name();
  const std::string& request = inner();
  Clip* copy = dragObject;
  bool sspoonBack = copy && copy->name() == "Dsspoon" && copy->frame() == 3 &&
                    &prop == &place("Bsspoon") && request == "sspoon1";
  bool glassBack =
      copy && copy->name() == "DBglass" && isOneOf(request, {"Bglass1", "Bglass2"}) && canAct();
  // Picking up these two opened the baby's zone as a drop target, so it is closed again once the
  // copy is back.
  if (sspoonBack || glassBack) zone("hitBaby", false);

  Clip& trolleyGlass = trolley().childAs<Clip>("glass");
  int f = requestFrame();
  // Same range and name test as at the pick-up, where the trolley was stepped forward.
  if (f >= 12 && f <= 17 && request == n) {
    trolley().prevFrame();
    prop.setShown(true);
  } else if (hasPart(n, "pillow")) {
    clip("pillow").prevFrame();
  } else if (&prop == &place("Btissue") && request == "Btissue1") {
    prop.setShown(true);
    prop.stopAt(1);
  } else if (n == "oil") {
    prop.setShown(true);
    prop.stopAt(1);
  } else if (&prop == &trolleyGlass && trolley().frame() < 4 && request != "glass") {
    // Takes the glass back from frame 5, the look it had while its copy was away.
    prop.stopAt(1);
    prop.setShown(true);
  } else if (n == "book" && request == "book") {
    prop.setShown(true);
    pointHand("book");
  } else if (n == "toy" && hasPart(request, "toy")) {
    prop.setShown(true);
    pointHand("toy1");
  } else {
    prop.setShown(true);
  }
  // Pressable again for another try, with the children off so that a press lands on the prop
  // itself and gives the name the rules compare.
  prop.setTakesPresses(true);
  prop.setChildrenTakePresses(false);
}

void Step4_Velmora::afterFlyBack(Clip&, Clip&) {
  // Turns the hand back from the drop target to the thing to pick up, for instance from "Byogurt"
  // to "spoon" during "yspoon". Labels in the first group already point at the source and just
  // need showing. The request is tested so that a hand left over from another step is not moved.
  const std::string& request = inner();
  auto restoreAt = [this](const char* label) { pointHand(label); };
  if (isOneOf(hand().label(),
              {"toy1", "table", "jug4", "sspoon1", "spoon", "sspoon", "syrup4", "lamp"})) {
    hand().setShown(true);
  } else if (handAt("book1")) {
    if (request == "book") restoreAt("book");
  } else if (handAt("oil_rub")) {
    if (request == "oil") restoreAt("oil");
  } else if (handAt("table_drop")) {
    if (hasPart(request, "table")) restoreAt("table");
  } else if (handAt("baby5")) {
    if (isOneOf(request, {"cspoon", "yspoon", "bspoon"}))
      restoreAt("spoon");
    else if (request == "Bglass1")
      restoreAt("Bglass");
    else if (request == "Bglass2" && !hasPart(baby().label(), "glass"))
      restoreAt("Bglass");
  } else if (handAt("Byogurt")) {
    if (request == "yspoon") restoreAt("spoon");
  } else if (handAt("Bbanana")) {
    if (request == "bspoon") restoreAt("spoon");
  }
}

// Mood

void Step4_Velmora::wrongDropMood() {
  // Built once, on the first call, and needs at least four rows from the base ladder. At the
  // table, wrong drops lead from normal_table to watch_table, tense_table and then sob_table,
  // which names no further pose.
  static const auto steps = [] {
    auto ladder = wrongDropLadder("baby");
    return joinSteps(
        std::array<MoodStep, 1>{ladder[0]},
        std::array<MoodStep, 1>{{{"baby", "normal_table", "watch_table", -1, "watch"}}},
        std::array<MoodStep, 3>{ladder[1], ladder[2], ladder[3]},
        std::array<MoodStep, 3>{{
            {"baby", "watch_table", "tense_table", S::SOUND_WATCH, "tense"},
            {"baby", "tense_table", "sob_table", S::SOUND_TENSED, "sob"},
            {"baby", "sob_table", nullptr},
        }});
  }();
  wrongDropStep(steps);
}

void Step4_Velmora::idleAtT1() {
  // Has rows for the two calm poses, in bed and at the table; other poses match nothing here and
  // are left alone.
  static const MoodStep steps[] = {{"baby", "normal", "watch", -1, "watch"},
                                   {"baby", "normal_table", "watch_table", -1, "watch"}};
  applyFirst(steps);
}

void Step4_Velmora::idleAtT2() {
  // Differs from the wrong-drop steps at the end: sob_table leads back to tense_table, so a long
  // wait at the table swings between the two.
  static const auto steps = joinSteps(
      idleLadder("baby"), std::array<MoodStep, 3>{{
                              {"baby", "watch_table", "tense_table", S::SOUND_WATCH, "tense"},
                              {"baby", "tense_table", "sob_table", S::SOUND_TENSED, "sob"},
                              {"baby", "sob_table", "tense_table", S::SOUND_SOB, "tense"},
                          }});
  applyFirst(steps);
}

// Taps

void Step4_Velmora::clickActivity(const std::string& name) {
  // A press made while something is carried belongs to the drag and must not count as a tap as
  // well.
  if (dragObject) return;
  // Hides the current request, so callers raise the next one after this and not before.
  auto onBabyTap = [this](const char* pose) {
    parkTool();
    zone("hitBaby", false);
    hideRequest();
    baby().stopAt(pose);
    stopActionSounds();
  };
  // The baby's zone is shared by four requests. Asking for the hand at "baby5" as well means a tap
  // counts once the hand is pointing at her.
  auto babyTest = [this] { return pointerInside(child("hitBaby")) && handAt("baby5"); };
  // Rows with the same zone differ by request: "hitOil" serves both "dress" and "dress1", and
  // "hitLamp" both lamp steps.
  const TapRow rows[] = {
      {{"hitBaby"},
       {"baby"},
       babyTest,
       [&] {
         onBabyTap("sleep");
         updateScoreBar();
         showHint("dress");
       }},
      {{"hitOil"},
       {"dress"},
       [&] { return handAt("dress"); },
       [&] {
         parkTool();
         zone("hitOil", false);
         hideRequest();
         baby().stopAt("dress_up");
         stopActionSounds();
         updateScoreBar();
       }},
      {{"hitOil"},
       {"dress1"},
       [&] { return handAt("dress_down") && baby().label() == "dress_down"; },
       [&] {
         parkTool();
         zone("hitOil", false);
         hideRequest();
         // Her pose is already "dress_down", as the test requires, so the tap runs that pose's
         // body clip instead of choosing a new pose.
         if (Clip* b = body()) b->playFrom(2);
         updateScoreBar();
       }},
      {{"hitBaby"},
       {"baby1"},
       babyTest,
       [&] {
         responseTime = 0;
         onBabyTap("normal");
         updateScoreBar();
         showHint("toy");
       }},
      {{"glass"},
       {"water"},
       [&] { return canAct() && handAt("jug4"); },
       [&] {
         responseTime = 0;
         Clip& glass = trolley().childAs<Clip>("glass");
         glass.stopAt(2);
         // Keeps a second tap from starting the water again; pouringDone makes the glass pressable
         // once more.
         glass.setTakesPresses(false);
         parkTool();
         glass.childAs<Clip>("w1").playFrom(2);
         stopActionSounds();
         // Also a signal: pouringDone does nothing while the bubble is shown, so without this the
         // glass would not move on.
         bubble().setShown(false);
         hand().stopAt(1);
         updateScoreBar();
       }},
      {{"Bsyrup"},
       {"syrup1"},
       [&] { return canAct() && handAt("syrup5"); },
       [&] {
         parkTool();
         responseTime = 0;
         baby().stopAt("normal_table");
         stopActionSounds();
         Clip& bottle = place("Bsyrup");
         bottle.stopAt(3);
         bottle.childAs<Clip>("c1").playFrom(2);
         bubble().setShown(false);
         hand().stopAt(1);
         updateScoreBar();
       }},
      {{"hitBaby"},
       {"babySlp"},
       babyTest,
       [&] {
         responseTime = 0;
         onBabyTap("sleep_final");
         bighand().stopAt(2);
         // Raised after the pose is "sleep_final", because the row in showHand for this request
         // tests for that pose.
         showHint("rub_hand1");
         updateScoreBar();
       }},
      {{"hitBaby"},
       {"baby2"},
       babyTest,
       [&] {
         parkTool();
         responseTime = 0;
         zone("hitBaby", false);
         busy = true;
         bubble().setShown(false);
         hand().stopAt(1);
         baby().stopAt("normal");
         updateScoreBar();
       }},
      {{"hitLamp"},
       {"lamp"},
       [&] { return canAct() && clip("lamp").frame() == 1; },
       [&] {
         parkTool();
         zone("hitLamp", false);
         responseTime = 0;
         hideRequest();
         // Lamp and light change in opposite directions: here the lamp goes from frame 1 to 2 and
         // the light to 1, which blocks pick-ups and tooltips. The "lamp1" row sets both back.
         clip("lamp").nextFrame();
         Clip& light = clip("light");
         light.setShown(true);
         light.stopAt(1);
         clip("clock").stopAt(2);
         child("digiTime").setShown(true);
         child("digiClock").setShown(true);
         updateScoreBar();
       }},
      {{"hitLamp"},
       {"lamp1"},
       [&] { return canAct() && clip("lamp").frame() == 2; },
       [&] {
         parkTool();
         responseTime = 0;
         hideRequest();
         clip("lamp").prevFrame();
         Clip& light = clip("light");
         light.setShown(false);
         // Hiding the light is not enough, since the other methods read its frame to decide
         // whether things can be picked up.
         light.stopAt(2);
         showHint("baby2");
         updateScoreBar();
       }},
  };
  applyFirstTap(rows, name);
}

// Pointer moves: the hover names, then the rubs.

void Step4_Velmora::onMove(engine::Event& e) {
  CareLevel::onMove(e);
  if (!dragObject && clip("light").frame() != 1 && !busy) {
    showToolTip(kTips, *e.target);
  }
  // Runs even while a copy is carried, because wiping with the tissue is a rub done during a drag.
  rubMove();
}

void Step4_Velmora::rubMove() {
  if (!canAct()) return;
  const std::string& request = inner();
  // A counted move; true at every third, which is a step of the rub.
  auto counted = [this] {
    // Two moves give false, the third resets the count and gives true. Callers ask after their
    // contact tests, so moves away from the target are not counted.
    if (++rubCount < 3) return false;
    rubCount = 0;
    return true;
  };
  Clip* b = body();
  if (request == "rub_hand" || request == "rub_hand1") {
    // Both rubs with the bare hand share this branch: the first eases her tummy and the second
    // puts her to sleep. The flag is taken before showHint can change the request.
    bool first = request == "rub_hand";
    if (!babyAt(first ? "tense_pain" : "sleep_final") || !meets(bighand(), child("hitBaby")))
      return;
    if (!counted()) return;
    bubble().setShown(false);
    if (!first) hand().setShown(false);
    // Leaving the pose tested above makes further moves fail that test, so the rub scores once.
    baby().stopAt(first ? "laugh" : "sleep1");
    bighand().stopAt(1);
    stopSounds({S::SOUND_CRY, S::SOUND_STOMACH});
    if (first) {
      playEffects("laugh");
      zone("hitBaby", false);
    } else {
      zone("hitTable", false);
      showHint("lamp");
    }
    updateScoreBar();
  } else if (request == "rub_oil") {
    // Only while the bubble shows: the rub's end hides it, so the rub scores once.
    auto* oil = b ? b->findAs<Clip>("Boil1") : nullptr;
    if (!bubble().shown() || !babyAt("rub_oil") || !oil || !meets(bighand(), *oil)) return;
    if (!counted()) return;
    // Every third move advances the rub by five frames until it reaches 17. From frame 2, say, it
    // goes to 7, 12 and 17, which takes nine counted moves; the clip then plays on by itself.
    b->stopAt(b->frame() + 5);
    stopSounds({S::SOUND_CRY, S::SOUND_STOMACH});
    if (b->frame() < 17) return;
    zone("hitOil", false);
    bubble().setShown(false);
    updateScoreBar();
    b->play();
    bighand().stopAt(1);
  } else if (request == "rub_tissue") {
    auto* mess = b ? b->findAs<Clip>("m1") : nullptr;
    if (!babyAt("messy_mouth") || !dragObject || dragObject->name() != "Dtissue1" || !mess ||
        !meets(*dragObject, *mess))
      return;
    hand().setShown(false);
    if (!counted()) return;
    // A mess at alpha 1 goes to about 0.7, 0.4, 0.1 and then below zero, so it takes four steps,
    // or twelve counted moves, to wipe it off.
    mess->setAlpha(mess->alpha() - 0.3);
    if (mess->alpha() > 0) return;
    responseTime = 0;
    bubble().setShown(false);
    putAway();
    updateScoreBar();
    showHint("Bbanana");
    baby().stopAt("normal_table");
    stopSounds({S::SOUND_CRY, S::SOUND_STOMACH});
    // Marks the change from laying to clearing: from here on attachDragObject puts the copies on
    // frame 2, which returnDrop requires.
    trolley().stopAt("back_obj");
    // The six things now stand on the bed table, so their trolley selves are hidden until a return
    // shows them faintly. The sspoon at index 6 is left as it is.
    for (int i = 0; i < kMealThings; ++i) foodArray[i]->setShown(false);
  }
}

void Step4_Velmora::pouringDone() {
  // The tap that started the water hid the bubble, so a shown bubble means that no pouring is
  // under way.
  if (bubble().shown()) return;
  inActivity = false;
  hintCount = 0;
  responseTime = 0;
  showHint("glass");
  Clip& glass = trolley().childAs<Clip>("glass");
  glass.setTakesPresses(true);
  // From frame 2, set by the tap, to frame 3, on which showHand starts pointing at the glass.
  glass.nextFrame();
}

void Step4_Velmora::leaveWon() {
  // Raised before startGame so that the game starts with the new level number. Without a game to
  // be found nothing is started, but the number stays raised.
  Velmora::currentLevel += 1;
  if (auto* game = Velmora::of(this)) game->startGame();
}

}  // namespace velmora
