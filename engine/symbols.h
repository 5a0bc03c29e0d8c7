#pragma once
// What the art library says about each symbol: clips with their timelines, drawings and text
// styles. The loader (art_library.h) fills these in from the art files.

#include <cstdint>
#include <string>
#include <vector>

#include "geometry.h"

namespace engine {

struct KeyFrame {
  int frame = 1;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool tweenToNext = false;  // interpolate towards the next key frame
};

enum class SymbolKind : uint8_t { Clip, Drawing, Text };

struct ClipDef;
struct Drawing;
struct TextStyle;

struct SymbolRef {
  SymbolKind kind = SymbolKind::Clip;
  const ClipDef* clip = nullptr;
  const Drawing* drawing = nullptr;
  const TextStyle* text = nullptr;
  const std::string& name() const;
};

struct Placement {
  std::string name;  // instance name; empty: the timeline names it "instance" + a number
  SymbolRef symbol;
  int first = 1, last = 1;     // frame span, inclusive
  std::vector<KeyFrame> keys;  // sorted by frame, first key at `first`
  std::string text;            // initial text of a text field
  bool hasText = false;
  bool shown = true;
  int line = 0;  // where the art file defines it

  bool covers(int frame) const { return frame >= first && frame <= last; }
  // The transform at `frame`: the key at or before it, interpolated towards the next if asked.
  KeyFrame at(int frame) const;
};

struct Label {
  int frame;
  std::string name;
};

struct ClipDef {
  std::string name;
  int frames = 1;
  std::vector<Label> labels;          // sorted by frame
  std::vector<Placement> placements;  // in depth order, bottom first
  bool childrenTakePresses = true;
  bool takesPresses = true;
  // False for clips whose frames are states the code chooses (a bottle full or empty, a door
  // open or shut): such a clip is built standing on its frame 1 instead of playing.
  bool plays = true;
  std::string file;  // art file and line, for messages
  int line = 0;
};

enum class DrawingKind : uint8_t { Svg, Png, Emoji, Box };

// A number no other drawing of this process has, so a renderer can key what it keeps by drawing
// without copying its path or trusting an address that a cleared library may hand out again.
uint64_t newDrawingId();

struct Drawing {
  uint64_t id = newDrawingId();
  std::string name;
  DrawingKind kind = DrawingKind::Box;
  std::string path;          // absolute path of the file (SVG, PNG)
  std::string relativePath;  // the same, as the art file names it (inside the art folder)
  std::string file;          // art file and line of the file's name, for messages
  int line = 0;
  std::string glyph;    // UTF-8 of the emoji
  Box image;            // where the picture is drawn, in local coordinates
  Box hit;              // its bounds and hit box (the image box unless declared)
  uint32_t colour = 0;  // fill of a Box drawing (0xRRGGBBAA; alpha 0: invisible)
};

enum class Align : uint8_t { Left, Centre, Right };

struct TextStyle {
  std::string name;
  double size = 20;
  uint32_t colour = 0x5B4636FF;  // 0xRRGGBBAA
  bool bold = true;
  Align align = Align::Left;
  Box box{0, 0, 100, 30};
};

}  // namespace engine
