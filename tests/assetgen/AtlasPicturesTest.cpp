#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "GeneratedSetFixture.h"
#include "art/ManifestPictures.h"
#include "core/Atlas.h"
#include "core/Manifest.h"
#include "core/PictureSurface.h"
#include "core/RectPacker.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"

namespace {

namespace fs = std::filesystem;
using engine::assets::AssetManager;
using engine::display::Image;
using runtime::make;
using runtime::Ref;

// Frames are laid out on a square stage of this size, each in a cell: the block of pixels the
// generator stored or drew for it and kMargin around them, checked whole. The transparent rest of
// a frame may overlap other cells.
constexpr int kCanvas = 2048;
constexpr int kMargin = 2;
// A colour no picture is filled with, so that a transparent part showing where paint should be
// (or paint where the picture is transparent) shows against it.
constexpr uint32_t kBackground = 0x2E6B57;
// The most a colour channel may differ by: frames stand on whole pixels at their own size, so the
// engine samples texel centres and only the blend's rounding may differ.
constexpr int kTolerance = 2;

// The pixel of the unturned picture that shows at (x, y) of the picture turned clockwise.
std::pair<int, int> beforeTurning(int x, int y, int width, int height, int turns) {
  switch (turns) {
    case 1:
      return {y, height - 1 - x};
    case 2:
      return {width - 1 - x, height - 1 - y};
    case 3:
      return {width - 1 - y, x};
    default:
      return {x, y};
  }
}

using SharedSurface = std::shared_ptr<cairo_surface_t>;

// A frame's picture in premultiplied ARGB, cairo's pixel format and what the engine blends with:
// the block of a surface that holds its pixels and where that block stands in the whole frame,
// transparent elsewhere. It is seen turned by `turns` quarter turns clockwise, as an image
// rotated by that many pi / 2.
struct FramePicture {
  std::string name;
  SharedSurface surface;
  assetgen::PixelBox stored;
  int offsetX;
  int offsetY;
  int frameWidth;
  int frameHeight;
  int turns = 0;

  bool across() const { return turns % 2; }
  int width() const { return across() ? frameHeight : frameWidth; }
  int height() const { return across() ? frameWidth : frameHeight; }

  // The turned picture's pixel.
  uint32_t at(int x, int y) const {
    const auto [frameX, frameY] = beforeTurning(x, y, frameWidth, frameHeight, turns);
    const int blockX = frameX - offsetX, blockY = frameY - offsetY;
    if (blockX < 0 || blockY < 0 || blockX >= stored.width || blockY >= stored.height) return 0;
    const unsigned char* row =
        cairo_image_surface_get_data(surface.get()) +
        size_t(stored.y + blockY) * cairo_image_surface_get_stride(surface.get());
    return reinterpret_cast<const uint32_t*>(row)[stored.x + blockX];
  }

  // The turned picture's block and kMargin around it: all that may show of it.
  assetgen::PixelBox cell() const {
    // Turning back the other way takes the frame's pixels to the turned picture's.
    const auto [x0, y0] = beforeTurning(offsetX, offsetY, width(), height(), (4 - turns) % 4);
    const auto [x1, y1] = beforeTurning(offsetX + stored.width - 1, offsetY + stored.height - 1,
                                        width(), height(), (4 - turns) % 4);
    return {std::min(x0, x1) - kMargin, std::min(y0, y1) - kMargin,
            std::abs(x1 - x0) + 1 + 2 * kMargin, std::abs(y1 - y0) + 1 + 2 * kMargin};
  }
};

SharedSurface shared(const assetgen::Surface& surface) {
  cairo_surface_flush(surface.get());
  return SharedSurface(cairo_surface_reference(surface.get()), cairo_surface_destroy);
}

// The frame as the generator recorded it: the pixels its own reader says the region stores on
// the page it packed, standing where the region's frame says.
FramePicture cutFromPage(const SharedSurface& page, const assetgen::AtlasRegion& region) {
  return {region.name,
          page,
          {region.x, region.y, region.width, region.height},
          region.offsetX(),
          region.offsetY(),
          region.fullWidth(),
          region.fullHeight()};
}

// The frame as the generator draws it, before any packing: its visible pixels.
FramePicture drawnByGenerator(const assetgen::Picture& picture) {
  const assetgen::Surface surface = assetgen::renderPicture(picture);
  const assetgen::PixelBox visible = assetgen::visibleBounds(surface.get(), 0);
  return {picture.name, shared(surface), visible,       visible.x,
          visible.y,    picture.width,   picture.height};
}

assetgen::Surface readPng(const fs::path& path) {
  assetgen::Surface page(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
  EXPECT_EQ(cairo_surface_status(page.get()), CAIRO_STATUS_SUCCESS) << path;
  EXPECT_EQ(cairo_image_surface_get_format(page.get()), CAIRO_FORMAT_ARGB32) << path;
  return page;
}

uint32_t channel(uint32_t argb, int shift) {
  return argb >> shift & 0xFF;
}

uint32_t overBackground(uint32_t argb) {
  const uint32_t uncovered = 255 - channel(argb, 24);
  uint32_t out = 0xFF000000;
  for (int shift : {0, 8, 16}) {
    const uint32_t value =
        channel(argb, shift) + (channel(kBackground, shift) * uncovered + 127) / 255;
    out |= std::min(value, 255u) << shift;
  }
  return out;
}

int difference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift : {0, 8, 16}) {
    most = std::max(most, std::abs(int(channel(a, shift)) - int(channel(b, shift))));
  }
  return most;
}

// A frame on a canvas: where the top-left corner of its turned picture stands.
struct Placed {
  size_t frame;
  int x;
  int y;
};
using Canvas = std::vector<Placed>;

// The cells packed by the generator's packer, as many canvases as they take.
std::vector<Canvas> layOut(const std::vector<FramePicture>& frames) {
  std::vector<assetgen::RectPacker::Size> sizes;
  for (const FramePicture& frame : frames) {
    sizes.push_back({frame.cell().width, frame.cell().height});
  }
  std::vector<Canvas> canvases;
  for (const assetgen::PackedPage& page : assetgen::RectPacker(0).packPages(sizes, kCanvas)) {
    Canvas& canvas = canvases.emplace_back();
    for (size_t i = 0; i < page.indices.size(); ++i) {
      const assetgen::PixelBox cell = frames[page.indices[i]].cell();
      canvas.push_back(
          {page.indices[i], page.page.positions[i].x - cell.x, page.page.positions[i].y - cell.y});
    }
  }
  return canvases;
}

// A stage's pixels read back as BGRA bytes, little-endian ARGB words.
struct Stage {
  std::vector<uint8_t> bgra;

  uint32_t at(int x, int y) const {
    uint32_t argb;
    std::memcpy(&argb, &bgra[(size_t(y) * kCanvas + x) * 4], 4);
    return argb | 0xFF000000;
  }
};

// Calls `each` with every canvas pixel of the placed frame's cell and what it should show.
template <class F>
void forEachInCell(const Placed& placed, const FramePicture& frame, F each) {
  const assetgen::PixelBox cell = frame.cell();
  for (int y = cell.y; y < cell.y + cell.height; ++y) {
    for (int x = cell.x; x < cell.x + cell.width; ++x) {
      each(placed.x + x, placed.y + y, overBackground(frame.at(x, y)));
    }
  }
}

struct Miss {
  std::string name;
  int pixels = 0;
  int worst = 0;
};

// The frames whose cells hold pixels that differ by more than the tolerance from their pictures,
// most differing pixels first.
std::vector<Miss> missesOf(const Canvas& canvas, const std::vector<FramePicture>& frames,
                           const Stage& seen) {
  std::vector<Miss> misses;
  for (const Placed& placed : canvas) {
    const FramePicture& frame = frames[placed.frame];
    Miss miss{frame.name};
    forEachInCell(placed, frame, [&](int x, int y, uint32_t expected) {
      const int by = difference(seen.at(x, y), expected);
      if (by <= kTolerance) return;
      miss.pixels++;
      miss.worst = std::max(miss.worst, by);
    });
    if (miss.pixels) misses.push_back(miss);
  }
  std::stable_sort(misses.begin(), misses.end(),
                   [](const Miss& a, const Miss& b) { return a.pixels > b.pixels; });
  return misses;
}

// The canvas as the frames' pictures make it in their cells.
Stage expectedStage(const Canvas& canvas, const std::vector<FramePicture>& frames) {
  Stage stage{std::vector<uint8_t>(size_t(kCanvas) * kCanvas * 4)};
  const uint32_t background = 0xFF000000 | kBackground;
  for (size_t i = 0; i < stage.bgra.size(); i += 4) std::memcpy(&stage.bgra[i], &background, 4);
  for (const Placed& placed : canvas) {
    forEachInCell(placed, frames[placed.frame], [&](int x, int y, uint32_t expected) {
      std::memcpy(&stage.bgra[(size_t(y) * kCanvas + x) * 4], &expected, 4);
    });
  }
  return stage;
}

// Red where the engine's picture differs, the expected picture dimmed elsewhere.
Stage differenceStage(const Stage& seen, const Stage& expected) {
  Stage stage{std::vector<uint8_t>(seen.bgra.size())};
  for (int y = 0; y < kCanvas; ++y) {
    for (int x = 0; x < kCanvas; ++x) {
      const int by = difference(seen.at(x, y), expected.at(x, y));
      const uint32_t pixel = by > kTolerance ? 0xFF000000 | uint32_t(std::max(by, 128)) << 16
                                             : 0xFF000000 | (expected.at(x, y) >> 2 & 0x3F3F3F);
      std::memcpy(&stage.bgra[(size_t(y) * kCanvas + x) * 4], &pixel, 4);
    }
  }
  return stage;
}

// The corner of the canvas its cells fill.
std::pair<int, int> extentOf(const Canvas& canvas, const std::vector<FramePicture>& frames) {
  int width = 1, height = 1;
  for (const Placed& placed : canvas) {
    const assetgen::PixelBox cell = frames[placed.frame].cell();
    width = std::max(width, placed.x + cell.x + cell.width);
    height = std::max(height, placed.y + cell.y + cell.height);
  }
  return {width, height};
}

void writePicture(const Stage& stage, std::pair<int, int> extent, const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::vector<uint8_t> opaque = stage.bgra;
  for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 0xFF;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      opaque.data(), CAIRO_FORMAT_ARGB32, extent.first, extent.second, kCanvas * 4);
  cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
}

// Names the worst frames and leaves the engine's picture, the expected one and their difference.
void report(const std::string& label, const std::vector<Miss>& misses, const Canvas& canvas,
            const std::vector<FramePicture>& frames, const Stage& seen) {
  const fs::path dir = fs::path(SCREENSHOT_DIR) / "atlas-pictures";
  const Stage expected = expectedStage(canvas, frames);
  const std::pair<int, int> extent = extentOf(canvas, frames);
  writePicture(seen, extent, dir / (label + "-seen.png"));
  writePicture(expected, extent, dir / (label + "-expected.png"));
  writePicture(differenceStage(seen, expected), extent, dir / (label + "-difference.png"));
  std::ostringstream text;
  text << label << ": " << misses.size() << " of " << canvas.size()
       << " frames differ from their pictures (see " << (dir / label).string()
       << "-*.png); the worst:";
  for (size_t i = 0; i < std::min<size_t>(misses.size(), 12); ++i) {
    text << "\n  " << misses[i].name << ": " << misses[i].pixels << " pixels, by up to "
         << misses[i].worst;
  }
  ADD_FAILURE() << text.str();
}

// Draws generated atlases' frames through the game's asset manager on a canvas-sized stage.
class AtlasPicturesTest : public testkit::GeneratedSetFixture {
 protected:
  void SetUp() override {
    GeneratedSetFixture::SetUp();
    nativeStage_->setSize(kCanvas, kCanvas);
    engine_->setViewPort(make<platform::geom::Rectangle>(0, 0, kCanvas, kCanvas));
    engine_->stage()->setStageWidth(kCanvas);
    engine_->stage()->setStageHeight(kCanvas);
    engine_->stage()->setColor(kBackground);
    engine_->render();  // takes the new view port
  }

  // Every frame drawn by the engine against its picture, one in four as it is and the others
  // turned by one, two or three quarter turns. The manager's textures are of `scale`, so each
  // image is scaled by it to show at its pixel size.
  void checkFrames(const std::string& label, const std::vector<FramePicture>& pictures,
                   double scale) {
    std::vector<FramePicture> frames = pictures;
    for (size_t i = 0; i < frames.size(); ++i) frames[i].turns = i % 4;
    const std::vector<Canvas> canvases = layOut(frames);
    for (size_t c = 0; c < canvases.size(); ++c) {
      const Stage seen = drawCanvas(canvases[c], frames, scale);
      ASSERT_EQ(seen.bgra.size(), size_t(kCanvas) * kCanvas * 4);
      const std::vector<Miss> misses = missesOf(canvases[c], frames, seen);
      if (!misses.empty()) {
        report(label + "-" + std::to_string(c + 1), misses, canvases[c], frames, seen);
      }
    }
  }

  // Each frame on the stage an image of the manager's texture of its name, pivoted about its
  // middle, turned and placed where the canvas puts it; what the stage shows. Every other image
  // is made for the frame before and then shown its own, resized to it, as a skeleton's display.
  Stage drawCanvas(const Canvas& canvas, const std::vector<FramePicture>& frames, double scale) {
    std::vector<Ref<Image>> images;
    Ref<engine::textures::Texture> before;
    for (const Placed& placed : canvas) {
      const FramePicture& frame = frames[placed.frame];
      const Ref<engine::textures::Texture> texture = assets_->getTexture(frame.name);
      if (!texture) {
        ADD_FAILURE() << frame.name << " is not among the loaded textures";
        continue;
      }
      Image& image = *images.emplace_back(make<Image>(before ? before : texture));
      if (before) {
        image.setTexture(texture);
        image.readjustSize();
      }
      before = before ? nullptr : texture;
      image.setPivotX(frame.frameWidth / 2.0 / scale);
      image.setPivotY(frame.frameHeight / 2.0 / scale);
      image.setScaleX(scale);
      image.setScaleY(scale);
      image.setRotation(frame.turns * std::numbers::pi / 2);
      image.setX(placed.x + frame.width() / 2.0);
      image.setY(placed.y + frame.height() / 2.0);
      root().addChild(&image);
    }
    Stage seen{drawStage()};
    root().removeChildren();
    return seen;
  }
};

std::vector<fs::path> sorted(const fs::path& dir, bool folders) {
  std::vector<fs::path> paths;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (folders ? entry.is_directory() : entry.path().extension() == ".xml") {
      paths.push_back(entry.path());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Every frame of every generated atlas, loaded as the game loads it, shows the pixels the
// generator packed for it, where its frame puts them. The set holds trimmed and whole frames on
// pages that are square and pages that are not; none is rotated, which the engine cannot draw.
TEST_F(AtlasPicturesTest, EveryGeneratedFrameShowsAsTheGeneratorPackedIt) {
  int trimmed = 0, whole = 0, notSquare = 0;
  for (const fs::path& folder : sorted(fs::path(ASSETGEN_APP_DIR) / "assets/textures/1x", true)) {
    assets_ = make<AssetManager>(1, false);
    load(folder.filename().string());
    std::vector<FramePicture> frames;
    for (const fs::path& xml : sorted(folder, false)) {
      const assetgen::AtlasFile atlas = assetgen::readAtlas(xml);
      const SharedSurface page = shared(readPng(folder / atlas.imagePath));
      notSquare +=
          cairo_image_surface_get_width(page.get()) != cairo_image_surface_get_height(page.get());
      for (const assetgen::AtlasRegion& region : atlas.regions) {
        EXPECT_FALSE(region.rotated)
            << region.name << " in " << xml << " is stored turned, which the engine does not draw";
        ASSERT_TRUE(region.offsetX() >= 0 && region.offsetY() >= 0 &&
                    region.offsetX() + region.width <= region.fullWidth() &&
                    region.offsetY() + region.height <= region.fullHeight())
            << region.name << " stores pixels outside its frame in " << xml;
        (region.trimmed() ? trimmed : whole)++;
        frames.push_back(cutFromPage(page, region));
      }
    }
    checkFrames(folder.filename().string(), frames, 1);
  }
  EXPECT_GT(trimmed, 0);
  EXPECT_GT(whole, 0);
  EXPECT_GT(notSquare, 0);
}

// A few of the generator's pictures, trimmed and whole.
constexpr const char* kUnevenPictures =
    "lemon   w=120 h=90  shape=lemon\n"
    "half    w=100 h=100 shape=lemon part=half\n"
    "drop    w=16  h=24  shape=drop\n"
    "shadow  w=150 h=40  shape=shadow\n"
    "pipette w=60  h=180 shape=pipette part=whole\n"
    "head    w=70  h=70  shape=stethoscopehead trim=0\n";

// The page cut to the regions it holds and the padding after them; its new size.
std::pair<int, int> cropToRegions(const fs::path& png,
                                  const std::vector<assetgen::AtlasRegion>& regions) {
  int width = 0, height = 0;
  for (const assetgen::AtlasRegion& region : regions) {
    width = std::max(width, region.x + region.width + assetgen::kAtlasPadding / 2);
    height = std::max(height, region.y + region.height + assetgen::kAtlasPadding / 2);
  }
  const assetgen::Surface page = readPng(png);
  const assetgen::Surface cut = assetgen::makeSurface(width, height);
  cairo_t* cr = cairo_create(cut.get());
  cairo_set_source_surface(cr, page.get(), 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  EXPECT_EQ(cairo_surface_write_to_png(cut.get(), png.c_str()), CAIRO_STATUS_SUCCESS) << png;
  return {width, height};
}

bool powerOfTwo(int n) {
  return (n & (n - 1)) == 0;
}

// A page the generator packs, cut to what it holds so that it is neither square nor of a power of
// two, loaded as a set of scale 2: the engine, in the game's constrained profile, pads its texture
// to a power of two, so every frame is a region of a region. Each frame shows as the generator
// drew the picture.
TEST_F(AtlasPicturesTest, FramesOfAnUnevenPageAtScaleTwoShowAsTheGeneratorDrewThem) {
  // The pictures draw from the manifest's entries.
  const assetgen::Manifest manifest = assetgen::Manifest::parse(kUnevenPictures, "uneven.txt");
  const std::vector<assetgen::Picture> pictures =
      assetgen::art::picturesByAtlas(manifest, assetgen::art::ShapeRegistry::all(), "uneven")
          .at("uneven");
  const fs::path dir = fs::path(testing::TempDir()) / "atlas_pictures";
  fs::remove_all(dir);
  const std::vector<assetgen::AtlasFile> pages =
      assetgen::writeAtlas(dir, "set", "uneven", pictures, 512);
  ASSERT_EQ(pages.size(), 1u);
  const auto [width, height] = cropToRegions(dir / "set" / pages[0].imagePath, pages[0].regions);
  EXPECT_NE(width, height);
  EXPECT_FALSE(powerOfTwo(width) && powerOfTwo(height)) << width << " x " << height;

  assets_ = make<AssetManager>(2, false);
  platform::fs::File::setApplicationDirectory(dir);
  loadFrom(platform::fs::File::applicationDirectory()->resolvePath("set"));
  platform::fs::File::setApplicationDirectory(ASSETGEN_APP_DIR);
  std::vector<FramePicture> frames;
  for (const assetgen::Picture& picture : pictures) frames.push_back(drawnByGenerator(picture));
  checkFrames("uneven", frames, 2);
}

}  // namespace
