// Drawing the display tree: transforms, alpha, visibility, text and SVG through the PNG snapshot,
// and subtrees drawn into bitmaps through a render target.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/drawables.h"
#include "engine/stage.h"
#include "platform/sdl/shot.h"
#include "platform/sdl/stage_renderer.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Holds colour only: Pixels::at drops the alpha byte, so two pixels that differ just in alpha
// compare as equal.
struct Rgb {
  int r, g, b;
};

// Pixels of an ARGB8888 surface.
class Pixels {
 public:
  // Converts into a surface of its own, so the caller still owns `s` and may free it or draw on it
  // again without changing these pixels.
  explicit Pixels(SDL_Surface* s) : s_(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) {}
  // A moved-from object holds null here, which SDL_FreeSurface accepts.
  ~Pixels() { SDL_FreeSurface(s_); }
  static Pixels load(const std::string& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    Pixels p(loaded);
    SDL_FreeSurface(loaded);
    return p;
  }
  // Nulls the source so that the surface is freed once. Declaring this move also removes the
  // implicit copy, which would have freed the surface twice.
  Pixels(Pixels&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
  int width() const { return s_->w; }
  int height() const { return s_->h; }
  Rgb at(int x, int y) const {
    // The pitch is in bytes and may exceed the width, so it is divided by 4 to step by rows of
    // 32-bit pixels. The position is not checked and must lie inside the surface. A value of
    // 0xFFBF8040 gives 191, 128, 64.
    uint32_t v = static_cast<const uint32_t*>(s_->pixels)[y * (s_->pitch / 4) + x];
    return {int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)};
  }

 private:
  SDL_Surface* s_;
};

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 3) {
  // The tolerance is inclusive and applies to each channel apart: with 3, a wanted 191 accepts 188
  // to 194. It absorbs rounding in blending.
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r << "," << got.g << "," << got.b << "), want (" << want.r << ","
         << want.g << "," << want.b << ")";
}

const Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

// The colour is read as 0xRRGGBBAA, so 0xFF0000FF is opaque red and 0x00000000 is fully
// transparent.
engine::Drawing boxDrawing(uint32_t colour, engine::Box box) {
  engine::Drawing d;
  d.kind = engine::DrawingKind::Box;
  d.colour = colour;
  d.image = d.hit = box;
  return d;
}

// The node is handed the drawing's address, so the drawing has to be a named object that outlives
// it. A temporary would bind to this parameter too, and its address would be stale after the
// statement. The tests declare their drawings before the stage, so these are destroyed after it.
std::shared_ptr<engine::Picture> picture(const engine::Drawing& d, double x, double y) {
  auto p = std::make_shared<engine::Picture>(&d);
  p->moveTo(x, y);
  return p;
}

class RenderTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("velmora_render_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  std::string file(const std::string& name) const { return (dir / name).string(); }
  // Goes out through the PNG file and back, so the checks see what was saved. Each call overwrites
  // shot.png, but Pixels returned earlier keep their own copy.
  Pixels shoot(const engine::Stage& stage) {
    std::string error;
    EXPECT_TRUE(saveStagePng(stage, file("shot.png"), error)) << error;
    return Pixels::load(file("shot.png"));
  }
};

TEST_F(RenderTest, TransformsAlphaAndVisibility) {
  // Each drawing lies right of and below its origin, so mirroring and rotation show.
  const engine::Box wide{0, 0, 40, 20};
  auto red = boxDrawing(0xFF0000FF, wide), blue = boxDrawing(0x0000FFFF, wide),
       green = boxDrawing(0x00FF00FF, wide), black = boxDrawing(0x000000FF, {0, 0, 40, 40}),
       zone = boxDrawing(0x00000000, {0, 0, 40, 40}),
       small = boxDrawing(0x00FF00FF, {0, 0, 10, 10});
  auto stage = std::make_shared<engine::Stage>();
  stage->add(picture(red, 100, 100));
  auto mirrored = picture(blue, 300, 100);
  // Scaling by -1 about the origin moves the box from x 300..340 to 260..300.
  mirrored->setScaleX(-1);
  stage->add(mirrored);
  auto turned = picture(green, 500, 100);
  turned->setRotation(90);  // clockwise: the box now hangs down, left of its origin
  stage->add(turned);
  // Both the parent and the child are half transparent, to show that alphas multiply down the
  // tree: 255 * (1 - 0.25) is about 191, while one factor alone would leave about 128.
  auto faded = std::make_shared<engine::Container>();
  faded->setAlpha(0.5);
  faded->moveTo(100, 300);
  auto fadedChild = picture(black, 0, 0);
  fadedChild->setAlpha(0.5);
  faded->add(fadedChild);
  stage->add(faded);
  auto hidden = picture(black, 300, 300);
  hidden->setShown(false);
  stage->add(hidden);
  stage->add(picture(zone, 500, 300));
  auto stretched = picture(small, 600, 300);
  stretched->setScaleX(2);
  stretched->setScaleY(3);
  stage->add(stretched);

  Pixels px = shoot(*stage);
  // ASSERT rather than EXPECT, because the reads below do no range check and must not run on a
  // picture of another size.
  ASSERT_EQ(px.width(), 800);
  ASSERT_EQ(px.height(), 480);
  EXPECT_TRUE(near(px.at(120, 110), kRed));
  EXPECT_TRUE(near(px.at(95, 110), kWhite));
  EXPECT_TRUE(near(px.at(280, 110), kBlue));   // mirrored to the left of x 300
  EXPECT_TRUE(near(px.at(320, 110), kWhite));  // where it would be unmirrored
  EXPECT_TRUE(near(px.at(490, 130), kGreen));  // x 480..500, y 100..140
  EXPECT_TRUE(near(px.at(520, 110), kWhite));
  EXPECT_TRUE(near(px.at(120, 320), {191, 191, 191}));  // 0.5 * 0.5 of black over white
  EXPECT_TRUE(near(px.at(320, 320), kWhite));           // hidden
  EXPECT_TRUE(near(px.at(520, 320), kWhite));           // an invisible hit zone
  EXPECT_TRUE(near(px.at(615, 325), kGreen));           // 20 by 30
  // This pixel would be green if the two scale factors were swapped, making the box 30 by 20; the
  // next one lies just below the bottom edge at y 330.
  EXPECT_TRUE(near(px.at(625, 305), kWhite));
  EXPECT_TRUE(near(px.at(605, 335), kWhite));
}

TEST_F(RenderTest, SvgIsRasterisedAtTheDrawnScale) {
  std::ofstream(file("mark.svg"))
      << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
         "<rect width='10' height='10' fill='#0000ff'/><rect x='5' width='5' height='10' "
         "fill='#ff0000'/></svg>";
  engine::Drawing svg;
  svg.kind = engine::DrawingKind::Svg;
  svg.path = file("mark.svg");
  // The image box, not the file's own 10 by 10, sets the size on the stage: 40 units times the
  // scale of 3 gives 120 pixels.
  svg.image = svg.hit = {0, 0, 40, 40};
  auto stage = std::make_shared<engine::Stage>();
  auto big = picture(svg, 100, 100);
  big->setScaleX(3);
  big->setScaleY(3);  // 120 by 120: left half blue, right half red
  stage->add(big);
  Pixels px = shoot(*stage);
  EXPECT_TRUE(near(px.at(110, 160), kBlue));
  // This pixel and the next lie 5 px either side of the colour edge at x 160. A 10 by 10 raster
  // smoothly stretched twelve times would blend the two colours over about 12 px there and fail
  // both checks.
  EXPECT_TRUE(near(px.at(155, 160), kBlue));
  EXPECT_TRUE(near(px.at(165, 160), kRed));
  EXPECT_TRUE(near(px.at(215, 215), kRed));
  EXPECT_TRUE(near(px.at(225, 160), kWhite));
  EXPECT_TRUE(near(px.at(160, 225), kWhite));
}

TEST_F(RenderTest, TextIsDrawnInsideItsBox) {
  engine::TextStyle style;
  style.size = 28;
  style.colour = 0x000000FF;
  style.align = engine::Align::Centre;
  // The box is relative to the text's position: around (400, 240) it covers x 340..460 and y
  // 222..258, the bounds used in the counts below.
  style.box = {-60, -18, 60, 18};
  auto stage = std::make_shared<engine::Stage>();
  auto text = std::make_shared<engine::Text>(&style);
  text->setText("88:88");
  text->moveTo(400, 240);
  stage->add(text);
  Pixels px = shoot(*stage);
  // The scan reaches at least 20 px beyond the box on every side, so glyphs that spill over are
  // counted as outside.
  int inside = 0, outside = 0;
  for (int y = 200; y < 280; ++y)
    for (int x = 320; x < 480; ++x) {
      bool dark = px.at(x, y).r < 128;
      bool inBox = x >= 340 && x < 460 && y >= 222 && y < 258;
      (inBox ? inside : outside) += dark;
    }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
  // Centred: as much ink left of the middle as right of it, roughly.
  int left = 0, right = 0;
  for (int y = 222; y < 258; ++y)
    for (int x = 340; x < 460; ++x) (x < 400 ? left : right) += px.at(x, y).r < 128;
  // "88:88" has the same digits on both sides of the colon, so centred ink splits evenly. The
  // slack is a fifth of the total: 500 dark pixels allow a difference of 100.
  EXPECT_NEAR(left, right, (left + right) / 5);
}

TEST_F(RenderTest, TheSnapshotHasTheStagesSizeAndFailsWithAMessage) {
  auto red = boxDrawing(0xFF0000FF, {0, 0, 10, 10});
  auto stage = std::make_shared<engine::Stage>(800, 600);
  // The box fills the last 10 by 10 pixels of the 800 by 600 stage, so a picture cut at the usual
  // 480 rows would miss it.
  stage->add(picture(red, 790, 590));
  Pixels px = shoot(*stage);
  EXPECT_EQ(px.height(), 600);
  EXPECT_TRUE(near(px.at(795, 595), kRed));
  std::string error;
  EXPECT_FALSE(saveStagePng(*stage, "/nonexistent-dir/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}

// A software renderer over a surface, as the window would have one.
class SurfaceRenderer {
 public:
  SurfaceRenderer(int w, int h)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)) {
    TTF_Init();
    std::string error;
    auto fonts = findFonts(error);
    EXPECT_TRUE(fonts) << error;
    painter_ = std::make_unique<StageRenderer>(renderer_, *fonts);
  }
  // Order matters. The static bitmap renderer is cleared before the painter goes, the painter goes
  // before the SDL renderer it was built on, and the renderer before the surface it draws to.
  // TTF_Quit comes last, after any font the painter holds.
  ~SurfaceRenderer() {
    engine::Bitmap::setRenderer(nullptr);
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    TTF_Quit();
  }
  StageRenderer& painter() { return *painter_; }
  Pixels draw(const engine::Stage& stage) {
    painter_->drawStage(stage);
    // SDL may queue draw commands, so without the flush the surface copied below could lack part
    // of the frame.
    SDL_RenderFlush(renderer_);
    painter_->endFrame();
    return Pixels(surface_);
  }

 private:
  // Declared before renderer_ because members are initialised in declaration order and the
  // renderer is created from this surface.
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<StageRenderer> painter_;
};

// Bitmap pixels are 0xRRGGBBAA in rows of exactly width() pixels, unlike the ARGB surface with a
// pitch that Pixels reads.
uint32_t pixel(const engine::Bitmap& b, int x, int y) {
  return b.pixels()[y * b.width() + x];
}

TEST(BitmapSnapshot, ASubtreeIsDrawnInItsOwnCoordinatesOverAWhiteFill) {
  SurfaceRenderer sr(800, 480);
  // Bitmap::draw works through this static hook, so `sr` has to stay alive for as long as the test
  // draws bitmaps.
  installBitmapRenderer(sr.painter());
  auto red = boxDrawing(0xFF0000FF, {0, 0, 40, 20}), blue = boxDrawing(0x0000FFFF, {0, 0, 20, 20}),
       black = boxDrawing(0x000000FF, {0, 0, 20, 20});
  auto level = std::make_shared<engine::Container>();
  level->moveTo(300, 200);  // its own place and scale do not matter to its picture
  level->setScaleX(2);
  auto redBox = picture(red, 10, 10);
  level->add(redBox);
  auto hidden = picture(blue, 100, 100);
  hidden->setShown(false);
  level->add(hidden);
  auto faded = picture(black, 200, 200);
  faded->setAlpha(0.5);
  level->add(faded);
  auto low = picture(red, 100, 600);  // below the stage's 480, inside the bitmap's 640
  level->add(low);

  auto bitmap = std::make_shared<engine::Bitmap>(800, 640, false, 0xFFFFFFFF);
  bitmap->draw(*level);
  EXPECT_EQ(bitmap->version(), 1u);
  EXPECT_EQ(pixel(*bitmap, 20, 15), 0xFF0000FFu);
  EXPECT_EQ(pixel(*bitmap, 5, 5), 0xFFFFFFFFu);
  // The red box covers x 10..50; with the level's scale of 2 it would reach x 100 and include this
  // pixel.
  EXPECT_EQ(pixel(*bitmap, 55, 15), 0xFFFFFFFFu);  // not stretched by the level's scale
  EXPECT_EQ(pixel(*bitmap, 110, 110), 0xFFFFFFFFu);
  uint32_t grey = pixel(*bitmap, 210, 210);
  EXPECT_NEAR(int(grey >> 24), 128, 3);
  EXPECT_EQ(grey & 0xFF, 0xFFu);  // opaque
  EXPECT_EQ(pixel(*bitmap, 110, 610), 0xFF0000FFu);

  // Shown as a node, and shown anew after it is drawn again.
  auto stage = std::make_shared<engine::Stage>();
  auto view = std::make_shared<engine::BitmapView>(bitmap);
  view->moveTo(0, 0);
  stage->add(view);
  EXPECT_TRUE(near(sr.draw(*stage).at(20, 15), kRed));
  redBox->moveTo(400, 10);
  // The second draw has to start from the white fill again, or the old red would remain at (20,
  // 15), and the view has to pick up the new pixels rather than show those of the first frame.
  bitmap->draw(*level);
  Pixels again = sr.draw(*stage);
  EXPECT_TRUE(near(again.at(20, 15), kWhite));
  EXPECT_TRUE(near(again.at(410, 15), kRed));
}

// What lies under an opaque item is skipped; only what it covers wholly, and only when it is
// opaque as drawn.
TEST(Covering, OnlyWhatAnOpaqueItemHidesWhollyIsLeftOut) {
  struct Case {
    const char* what;
    engine::Box cover;
    uint32_t colour;
    double alpha;
    bool redOnTop;
    Rgb want;  // at a pixel of the red box
  };
  const Case cases[] = {
      {"wholly covered", {0, 0, 200, 200}, 0x0000FFFF, 1, false, kBlue},
      {"partly covered", {0, 0, 70, 200}, 0x0000FFFF, 1, false, kRed},
      {"covered by a faded box", {0, 0, 200, 200}, 0x0000FFFF, 0.5, false, {128, 0, 128}},
      {"covered by a translucent box", {0, 0, 200, 200}, 0x0000FF80, 1, false, {127, 0, 128}},
      {"drawn over the opaque box", {0, 0, 200, 200}, 0x0000FFFF, 1, true, kRed},
  };
  for (const Case& c : cases) {
    SurfaceRenderer sr(800, 480);
    auto red = boxDrawing(0xFF0000FF, {50, 50, 80, 80});
    auto cover = boxDrawing(c.colour, c.cover);
    auto stage = std::make_shared<engine::Stage>();
    auto top = picture(cover, 0, 0);
    top->setAlpha(c.alpha);
    stage->add(picture(red, 0, 0));
    // Index 0 puts the cover beneath the red box already on the stage, index 1 above it.
    stage->addAt(top, c.redOnTop ? 0 : 1);
    Pixels px = sr.draw(*stage);
    EXPECT_TRUE(near(px.at(75, 60), c.want)) << c.what;
  }
}

engine::Drawing appleDrawing(engine::Box box) {
  engine::Drawing apple;
  apple.kind = engine::DrawingKind::Emoji;
  apple.glyph = "\xF0\x9F\x8D\x8E";
  apple.image = apple.hit = box;
  return apple;
}

TEST(TextureCache, CollectingMemoryDropsWhatTheLastFrameDidNotDraw) {
  SurfaceRenderer sr(800, 480);
  engine::Drawing apple = appleDrawing({-30, -30, 30, 30});
  engine::TextStyle style;
  auto stage = std::make_shared<engine::Stage>();
  auto pic = picture(apple, 100, 100);
  stage->add(pic);
  auto text = std::make_shared<engine::Text>(&style);
  text->setText("hello");
  stage->add(text);
  Pixels first = sr.draw(*stage);
  Rgb emoji = first.at(100, 100);
  EXPECT_GT(emoji.r, 150);  // the red apple, in colour
  EXPECT_LT(emoji.g, 120);
  EXPECT_EQ(sr.painter().textureCount(), 2u);
  text->setShown(false);
  // A frame without the text must be drawn before dropUnused, since the frame before it still
  // showed the text and would keep its texture.
  sr.draw(*stage);
  sr.painter().dropUnused();
  EXPECT_EQ(sr.painter().textureCount(), 1u);
  EXPECT_TRUE(near(sr.draw(*stage).at(100, 100), emoji));  // still drawn
}

TEST(TextureCache, WhatLiesWhollyOffTheStageIsNeverRasterised) {
  SurfaceRenderer sr(800, 480);
  engine::Drawing apple = appleDrawing({-30, -30, 30, 30});
  auto stage = std::make_shared<engine::Stage>();
  // The box reaches 30 either side of its origin, so at x -31 it spans -61..-1, wholly off the
  // stage; at -29 its right edge is at 1.
  auto pic = picture(apple, -31, 240);
  stage->add(pic);
  sr.draw(*stage);
  EXPECT_EQ(sr.painter().textureCount(), 0u);
  pic->moveTo(-29, 240);  // one pixel column on the stage
  sr.draw(*stage);
  EXPECT_EQ(sr.painter().textureCount(), 1u);
}

TEST(TextureCache, KeptCopiesStayWithinTheBudgetAndTheNewestAreKept) {
  SurfaceRenderer sr(800, 480);
  // 136 by 128 units at scale 8 make 1088 by 1024 pixels, about 4.5 MB at four bytes each.
  engine::Drawing apple = appleDrawing({-68, -64, 68, 64});
  auto stage = std::make_shared<engine::Stage>();
  auto pic = picture(apple, 400, 240);
  stage->add(pic);
  // Each scale is a copy of about 4 MB, kept for two frames: more than the budget in all.
  for (int i = 0; i < 16; ++i) {
    pic->setScaleX(8 + i * 0.1);
    pic->setScaleY(8 + i * 0.1);
    sr.draw(*stage);
    Pixels px = sr.draw(*stage);
    EXPECT_LE(sr.painter().textureBytes(), StageRenderer::kTextureBudget) << i;
    // A cache that kept nothing would pass the budget check alone; this rules it out.
    EXPECT_GE(sr.painter().copyCount(), 1u) << "what the frame drew is kept";
    EXPECT_GT(px.at(400, 240).r, 150) << i;  // the apple's red
  }
}

TEST(ScaleSteps, QuarterOctavesFromTheScaleUp) {
  struct Case {
    double scale, step;
  };
  // Steps are powers of 2^(1/4), and a scale goes to the smallest step not below it. For 3, log2
  // is about 1.585, or 6.34 quarters, which rounds up to 7: 2^(7/4) = 3.363586. Exact steps such
  // as 0.5 map to themselves, and scales below 1 round up too.
  const Case cases[] = {{1, 1},          {0.5, 0.5},    {2, 2},
                        {1.1, 1.189207}, {3, 3.363586}, {0.3, 0.353553}};
  for (const Case& c : cases) {
    EXPECT_NEAR(StageRenderer::scaleStep(c.scale), c.step, 1e-5) << c.scale;
    // The step is never below the scale, so a raster made at the step is shrunk when drawn, not
    // enlarged. The 1e-9 allows for floating-point rounding on exact steps.
    EXPECT_GE(StageRenderer::scaleStep(c.scale), c.scale - 1e-9);
  }
}

}  // namespace
}  // namespace platform
