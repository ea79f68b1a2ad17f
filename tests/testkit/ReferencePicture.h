#pragma once

#include <filesystem>
#include <string>

#include "platform/display/BitmapData.h"

namespace testkit {

// A screenshot held against the picture of the same moment that the project keeps in
// tests/references/: both reduced, so that the kept files stay small and the rasteriser's
// rounding averages out, while a garbled texture, a wrong atlas region or a misplaced picture
// still changes whole blocks.
class ReferencePicture {
 public:
  using Bitmap = platform::display::BitmapData;

  // Each side of a screenshot is divided by this (360 × 480 is kept as 180 × 240); each kept
  // pixel is the mean of its block.
  static constexpr int kReduction = 2;
  // The frames of a moment in motion are many and change by whole objects: a third of each side.
  static constexpr int kStripReduction = 3;
  // A kept pixel differs when one of its colours is further than this from the reference's.
  // Mesa's software rasteriser, with the same packages on another machine, may round a filtered
  // or blended value by a level or two: far below this.
  static constexpr int kChannelTolerance = 40;
  // A picture passes with at most this many differing pixels: room for a few pixels flipped on an
  // edge (a quarter of the edge's contrast after the reduction, over the tolerance on the darkest
  // outlines), where a picture moved by one stage unit, a region read a few atlas pixels off or
  // garbled texture coordinates differ in hundreds.
  static constexpr int kAllowedPixels = 8;
  // A colour changed over a whole area (a tint, a paper, a fade's level) stays under the tolerance
  // pixel by pixel: more than one pixel in a hundred differing by more than this fails too. The
  // same build draws each moment alike to the level, so only a change reaches it.
  static constexpr int kFaintTolerance = 8;
  static constexpr int kAllowedFaintShare = 100;

  struct Difference {
    int pixels = 0;                                  // differing pixels
    int faint = 0;                                   // pixels differing by a faint change or more
    int worst = 0;                                   // the largest channel difference
    int left = 0, top = 0, right = -1, bottom = -1;  // their bounding box, inclusive
  };

  static runtime::Ref<Bitmap> reduce(const Bitmap& screenshot, int reduction = kReduction);
  // Both pictures have the same size.
  static Difference compare(const Bitmap& picture, const Bitmap& reference);
  static bool passes(const Difference& d, const Bitmap& picture);
  // `picture` faint and grey, with the differing pixels in red.
  static runtime::Ref<Bitmap> differencePicture(const Bitmap& picture, const Bitmap& reference);

  // Reduces the screenshot `shot` of moment `name` and fails the running test, with a short
  // report and the difference picture beside the screenshot, where it differs from the kept
  // reference. With CLINIC_RENEW_REFERENCES=1 in the environment it renews the reference instead.
  static void check(const std::filesystem::path& shot, const std::string& name,
                    int reduction = kReduction);

  // The folder of tests/references/ that keeps what the running test sees and hears, named
  // after it ("Suite.Test", a parameterised one's "/" as "."), so that two tests never share a
  // kept file.
  static std::filesystem::path folder();
  // Where the running test leaves what it saw and heard: build/screenshots/<the folder's name>/,
  // so that tests side by side never write one file.
  static std::filesystem::path shotFolder();
  // Its screenshot `name` there.
  static std::filesystem::path shotFile(const std::string& name);
  // Whether CLINIC_RENEW_REFERENCES=1 asks the checks to renew what they hold against.
  static bool renewing();
  // Marks a kept file as renewed without writing it: the renew script removes the files that no
  // check marked.
  static void markRenewed(const std::filesystem::path& kept);

 private:
  // Writes `picture` as the reference `kept` unless the kept one still matches it, which is only
  // marked as renewed.
  static void renew(const Bitmap& picture, const Bitmap* reference,
                    const std::filesystem::path& kept);
};

}  // namespace testkit
