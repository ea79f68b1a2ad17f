/*
 * Parses manifest text held in strings and checks both the typed values read from it and the exact
 * wording of the errors.
 */
#include "core/Manifest.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace assetgen {
namespace {

TEST(Manifest, ReadsNamesAndTypedFields) {
  // The blank and comment lines add no entry, and the indent before "cup" is dropped. The # inside
  // the colour does not start a comment, since tilt after it is still read.
  const Manifest manifest = Manifest::parse(
      "# comment\n\nplaster w=120 h=48 shape=plaster color=#ff8fb8 tilt=-0.5\n  cup w=10\n",
      "m.txt");
  ASSERT_EQ(manifest.entries().size(), 2u);
  const ManifestEntry& plaster = manifest.entry("plaster");
  EXPECT_EQ(plaster.integer("w"), 120);
  EXPECT_DOUBLE_EQ(plaster.number("tilt"), -0.5);
  EXPECT_EQ(plaster.text("shape"), "plaster");
  EXPECT_NEAR(plaster.color("color").g, 0x8F / 255.0, 1e-9);
  // "cup" has no h, so the fallback 7 is returned.
  EXPECT_EQ(manifest.entry("cup").integer("h", 7), 7);
}

TEST(Manifest, ErrorsNameTheFileLineAndField) {
  // Parsing accepts both values; their types are checked when a field is read.
  const Manifest manifest = Manifest::parse("a w=1.5 c=red\n", "m.txt");
  const auto message = [&](auto call) {
    try {
      call();
    } catch (const std::runtime_error& error) {
      return std::string(error.what());
    }
    // Reached when nothing was thrown, so a missing error shows up as a text mismatch.
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { manifest.entry("a").integer("w"); }),
            "m.txt:1: a: field 'w' is not a whole number");
  EXPECT_EQ(message([&] { manifest.entry("a").number("h"); }), "m.txt:1: a: field 'h' is missing");
  EXPECT_NE(message([&] { manifest.entry("a").color("c"); }).find("not a colour"),
            std::string::npos);
  EXPECT_EQ(message([] { Manifest::parse("x\ny w\n", "n.txt"); }),
            "n.txt:2: expected key=value, got \"w\"");
  EXPECT_EQ(message([&] { manifest.entry("b"); }), "m.txt: no entry named b");
}

}  // namespace
}  // namespace assetgen
