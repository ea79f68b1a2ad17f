/*
 * Checks screenshots against kept pictures, pixel by pixel. `check` decodes a shot, shrinks it by
 * averaging blocks, finds the kept PNG through the running test's name, then either hands both to
 * `renew` or measures them with `compare` and judges the result with `passes`. `compare` and
 * `differencePicture` use the same two thresholds, so the reported counts and the coloured marks
 * agree. Both read the reference at the picture's coordinates, so their callers compare the sizes
 * first. Between calls only the paths already taken in the current test are remembered.
 */
#include "testkit/ReferencePicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string_view>
#include <vector>

#include "platform/display/ImageCodec.h"

namespace testkit {

using platform::display::BitmapData;
using platform::display::ImageCodec;
using runtime::Ref;

namespace {

constexpr int kShifts[] = {0, 8, 16};  // blue, green, red of 0xRRGGBB

int channel(uint32_t rgb, int shift) {
  return static_cast<int>((rgb >> shift) & 0xFF);
}

// The channels are not added up, the largest difference alone decides: 0x102030 against 0x10203A
// gives 10, and so does 0x102030 against 0x1A2A3A.
int channelDifference(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift : kShifts)
    worst = std::max(worst, std::abs(channel(a, shift) - channel(b, shift)));
  return worst;
}

// The mean colour of the block of `shot` that reduced pixel (x, y) stands for.
uint32_t blockMean(const BitmapData& shot, int x, int y, int side) {
  const int block = side * side;
  uint32_t mean = 0;
  for (int shift : kShifts) {
    int sum = 0;
    for (int dy = 0; dy < side; ++dy) {
      for (int dx = 0; dx < side; ++dx)
        sum += channel(shot.getPixel(x * side + dx, y * side + dy), shift);
    }
    // Adding half a block rounds to the nearest level where plain division would cut down: with
    // side 2, a sum of 10 gives (10 + 2) / 4 = 3, not 2. The mean stays within 0 to 255, so the
    // shifted channels don't overlap.
    mean |= static_cast<uint32_t>((sum + block / 2) / block) << shift;
  }
  return mean;
}

Ref<BitmapData> read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened gives no bytes, and the empty vector still goes to the decoder;
  // `check` and `renew` test the resulting picture before they use it.
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return ImageCodec::decode(bytes);
}

}  // namespace

Ref<BitmapData> ReferencePicture::reduce(const Bitmap& screenshot, int reduction) {
  // The division drops a remainder: a shot 361 wide reduced by 2 gives 180 columns, and its last
  // column is not read. This keeps every block inside the screenshot.
  auto reduced = runtime::make<BitmapData>(screenshot.width() / reduction,
                                           screenshot.height() / reduction, false);
  for (int y = 0; y < reduced->height(); ++y) {
    for (int x = 0; x < reduced->width(); ++x)
      reduced->setPixel(x, y, blockMean(screenshot, x, y, reduction));
  }
  return reduced;
}

ReferencePicture::Difference ReferencePicture::compare(const Bitmap& picture,
                                                       const Bitmap& reference) {
  Difference d;
  // The box starts inside out, left and top at the size, right and bottom at -1, so that the first
  // differing pixel sets all four edges. Without one it stays that way.
  d.left = picture.width();
  d.top = picture.height();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const int diff = channelDifference(picture.getPixel(x, y), reference.getPixel(x, y));
      d.worst = std::max(d.worst, diff);
      // Strong differences count here too: 50 raises both `faint` and `pixels`, 20 raises `faint`
      // alone, 8 raises neither.
      if (diff > kFaintTolerance) ++d.faint;
      if (diff <= kChannelTolerance) continue;
      ++d.pixels;
      d.left = std::min(d.left, x);
      d.top = std::min(d.top, y);
      d.right = std::max(d.right, x);
      d.bottom = std::max(d.bottom, y);
    }
  }
  return d;
}

Ref<BitmapData> ReferencePicture::differencePicture(const Bitmap& picture,
                                                    const Bitmap& reference) {
  auto shown = runtime::make<BitmapData>(picture.width(), picture.height(), false);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const uint32_t rgb = picture.getPixel(x, y);
      const int diff = channelDifference(rgb, reference.getPixel(x, y));
      // The stronger threshold comes first, as a difference above it is above the faint one too
      // and would otherwise be drawn in orange.
      if (diff > kChannelTolerance) {
        shown->setPixel(x, y, 0xFF0000);
      } else if (diff > kFaintTolerance) {
        shown->setPixel(x, y, 0xFFA000);
      } else {
        // The channels add up to at most 765, and 765 / 12 is 63, so the grey runs from 192 for
        // black to 255 for white. It fits one byte, so the multiplication below copies it into
        // each channel without a carry.
        const int faint = 192 + (channel(rgb, 0) + channel(rgb, 8) + channel(rgb, 16)) / 12;
        shown->setPixel(x, y, static_cast<uint32_t>(faint) * 0x010101);
      }
    }
  }
  return shown;
}

bool ReferencePicture::passes(const Difference& d, const Bitmap& picture) {
  // Both limits must hold. The share is tested by multiplying, without fractions: 180 × 240 is
  // 43200 pixels, so 432 faint ones pass and 433 fail.
  return d.pixels <= kAllowedPixels &&
         d.faint * kAllowedFaintShare <= picture.width() * picture.height();
}

void ReferencePicture::renew(const Bitmap& picture, const Bitmap* reference,
                             const std::filesystem::path& kept) {
  // A picture that passes keeps its file: only a real change should show in the tree.
  if (reference && reference->width() == picture.width() &&
      reference->height() == picture.height() && passes(compare(picture, *reference), picture)) {
    // The reference was decoded from this file, so it exists; setting the time of a missing file
    // would throw.
    markRenewed(kept);
    return;
  }
  std::filesystem::create_directories(kept.parent_path());
  ImageCodec::writePng(picture, kept.string());
}

bool ReferencePicture::renewing() {
  const char* renew = std::getenv("CLINIC_RENEW_REFERENCES");
  // Only the exact value "1" counts: unset, empty or "0" leaves the checks comparing.
  return renew && std::string_view(renew) == "1";
}

void ReferencePicture::markRenewed(const std::filesystem::path& kept) {
  std::filesystem::last_write_time(kept, std::filesystem::file_time_type::clock::now());
}

std::filesystem::path ReferencePicture::folder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string id = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside";
  // A slash would split the name into nested folders, and `shotFolder`, which takes the last path
  // component, would keep only its tail.
  std::replace(id.begin(), id.end(), '/', '.');
  return std::filesystem::path(CLINIC_REFERENCE_DIR) / id;
}

std::filesystem::path ReferencePicture::shotFolder() {
  return std::filesystem::path(CLINIC_SCREENSHOT_DIR) / folder().filename();
}

std::filesystem::path ReferencePicture::shotFile(const std::string& name) {
  const auto dir = shotFolder();
  std::filesystem::create_directories(dir);
  return dir / (name + ".png");
}

void ReferencePicture::check(const std::filesystem::path& shot, const std::string& name,
                             int reduction) {
  const auto screenshot = read(shot);
  // A failed ASSERT returns from `check` alone; the calling test runs on.
  ASSERT_TRUE(screenshot) << "no screenshot in " << shot;
  const auto picture = reduce(*screenshot, reduction);
  const auto kept = folder() / (name + ".png");
  // Two moments of one test under one name would be held against one picture.
  static std::set<std::filesystem::path> taken;
  static const ::testing::TestInfo* takenBy = nullptr;
  // The statics outlive a test, so a change of the running test empties the set.
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info(); test != takenBy) {
    taken.clear();
    takenBy = test;
  }
  ASSERT_TRUE(taken.insert(kept).second) << "the moment " << name << " is taken twice in this test";
  // Read before the branch, as `renew` needs the old picture too and accepts null for a missing
  // one.
  const auto reference = read(kept);
  if (renewing()) {
    renew(*picture, reference.get(), kept);
    return;
  }
  ASSERT_TRUE(reference) << "no reference picture " << kept
                         << ": ./scripts/renew-references.sh makes it";
  // The sizes must agree before `compare` walks both pictures with one pair of coordinates.
  ASSERT_EQ(picture->width(), reference->width()) << name;
  ASSERT_EQ(picture->height(), reference->height()) << name;
  const Difference d = compare(*picture, *reference);
  if (passes(d, *picture)) return;
  // A shot "door.png" gets "door-difference.png" beside it.
  const auto written = shot.parent_path() / (shot.stem().string() + "-difference.png");
  ImageCodec::writePng(*differencePicture(*picture, *reference), written.string());
  ADD_FAILURE() << name << " differs from its reference in " << d.pixels << " of "
                << picture->width() * picture->height() << " pixels (at most " << kAllowedPixels
                << " may), within x " << d.left << "-" << d.right << ", y " << d.top << "-"
                << d.bottom << " of " << picture->width() << " × " << picture->height()
                << ", by up to " << d.worst << " levels, " << d.faint << " by more than "
                << kFaintTolerance << " (at most one in " << kAllowedFaintShare << " may); see "
                << written;
}

}  // namespace testkit
