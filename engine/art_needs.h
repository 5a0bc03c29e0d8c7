#pragma once
// What the code needs of the art: the instances it finds by name, the labels and frame counts it
// goes to, the symbols it expects where, the clips it moves frame by frame itself. Each screen and
// level keeps its table next to the code that drives the art; the program checks the whole
// library against every table once the art is loaded, so art that lacks something stops the
// start with its file and line instead of failing inside a level.
//
// A path names a clip or an instance: a symbol, then instance names, each one the child of the
// clip before it as that clip stands on its frame 1, or on the frame given after an '@' (a number
// or a label). "Step2_Velmora.swing@sleep.baby1" is the `baby1` inside the `swing` of
// Step2_Velmora, with the swing standing on its label `sleep`. A requirement about the children
// of a clip looks at the frame its last segment names.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ArtNeed {
  enum class Kind : uint8_t {
    Children,          // names: the children on the path's frame
    Labels,            // names: labels of the clip
    LabelOn,           // names[0] is the label of frame `frames`
    FramesAtLeast,     // the clip has at least `frames` frames
    Frames,            // exactly `frames` frames
    Is,                // the instance is of symbol names[0]
    TextField,         // the instance is a text field
    StandsStill,       // the clip does not play by itself (`plays: false`, or one frame)
    HitZone,           // the clip holds nothing but undrawn rects, and at least one
    TakesNoPresses,    // no press reaches the clip or a clip or text in it (it lies over what does)
    Holds,             // on the path's frame the clip holds names[0] as a child or grandchild
    SameOnEveryFrame,  // names: children on every frame of the clip, each one instance throughout
    ChildrenNamedExactly,  // names: on the path's frame, the children whose names start with
                           // `prefix` are exactly these
  };
  Kind kind;
  std::string path;
  std::vector<std::string> names;
  int frames = 0;
  std::string prefix = {};  // ChildrenNamedExactly: the start of the names it looks at
};

// Shorthands for writing the tables.
namespace need {
inline ArtNeed children(std::string path, std::vector<std::string> names) {
  return {ArtNeed::Kind::Children, std::move(path), std::move(names)};
}
inline ArtNeed labels(std::string path, std::vector<std::string> names) {
  return {ArtNeed::Kind::Labels, std::move(path), std::move(names)};
}
inline ArtNeed labelOn(std::string path, std::string label, int frame) {
  return {ArtNeed::Kind::LabelOn, std::move(path), {std::move(label)}, frame};
}
inline ArtNeed framesAtLeast(std::string path, int frames) {
  return {ArtNeed::Kind::FramesAtLeast, std::move(path), {}, frames};
}
inline ArtNeed frames(std::string path, int frames) {
  return {ArtNeed::Kind::Frames, std::move(path), {}, frames};
}
inline ArtNeed is(std::string path, std::string symbol) {
  return {ArtNeed::Kind::Is, std::move(path), {std::move(symbol)}};
}
inline ArtNeed textField(std::string path) {
  return {ArtNeed::Kind::TextField, std::move(path), {}};
}
inline ArtNeed standsStill(std::string path) {
  return {ArtNeed::Kind::StandsStill, std::move(path), {}};
}
inline ArtNeed hitZone(std::string path) {
  return {ArtNeed::Kind::HitZone, std::move(path), {}};
}
inline ArtNeed takesNoPresses(std::string path) {
  return {ArtNeed::Kind::TakesNoPresses, std::move(path), {}};
}
inline ArtNeed holds(std::string path, std::string symbol) {
  return {ArtNeed::Kind::Holds, std::move(path), {std::move(symbol)}};
}
// The code keeps a pointer to each of these across the clip's frames.
inline ArtNeed sameOnEveryFrame(std::string path, std::vector<std::string> names) {
  return {ArtNeed::Kind::SameOnEveryFrame, std::move(path), std::move(names)};
}
// The code walks the children named `prefix`...: a stray one would be missed, a missing one used.
inline ArtNeed childrenNamedExactly(std::string path, std::string prefix,
                                    std::vector<std::string> names) {
  return {ArtNeed::Kind::ChildrenNamedExactly, std::move(path), std::move(names), 0,
          std::move(prefix)};
}
}  // namespace need

// One screen's or level's table. Defined as a static object in the file of its own, it adds
// itself to the tables the program checks.
class ArtNeeds {
 public:
  ArtNeeds(std::string owner, std::vector<ArtNeed> needs);
  ~ArtNeeds();
  ArtNeeds(const ArtNeeds&) = delete;
  ArtNeeds& operator=(const ArtNeeds&) = delete;

  const std::string& owner() const { return owner_; }
  const std::vector<ArtNeed>& needs() const { return needs_; }

  // Every table defined in the program, in the order they were made.
  static const std::vector<const ArtNeeds*>& all();

 private:
  static std::vector<const ArtNeeds*>& registry();
  std::string owner_;
  std::vector<ArtNeed> needs_;
};

// One message a problem, "FILE:LINE: what is missing" (the art file and line of the clip that
// lacks it); none when library() has all a table asks for.
std::vector<std::string> checkArtNeeds(const ArtNeeds& table);
// Every registered table.
std::vector<std::string> checkArtNeeds();

}  // namespace engine
