/*
 * Parses the generated stage list, setup files, application descriptor, particle documents and LCD
 * font with the runtime's XML classes, and checks the values they hold. The tests only read, and
 * share nothing but the output path and three small helpers, so they can run in any order. Some
 * inputs lie beside the output folder, in fixtures and embedded under its parent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/Conversions.h"
#include "runtime/formats/XML.h"
#include "runtime/formats/XMLList.h"

namespace {

namespace fs = std::filesystem;
using runtime::Ref;
using runtime::XML;

const fs::path kOut = ASSETGEN_OUT;

// A file that cannot be opened gives an empty string and no error here, so a missing file shows
// only in what the caller makes of the empty text. Binary mode keeps the PNG bytes unchanged.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

Ref<XML> load(const fs::path& file) {
  return XML::parse(bytesOf(file));
}

// Takes the first child of that name. The child must exist, since the result is dereferenced at
// once.
std::string textOf(const XML& parent, const char* name) {
  return parent.elements(name)->at(0)->toString();
}

TEST(GeneratedDataTest, StagesListTheSixCasesInTileOrder) {
  // parse returns the document's root element, so stages is a child of the root, not the root
  // itself.
  const Ref<XML> stages = load(kOut / "stages.xml")->elements("stages")->at(0);
  ASSERT_TRUE(stages);
  const Ref<runtime::XMLList> list = stages->elements("stage");
  const std::vector<std::string> ids = {"mushroom", "splinters", "rentgen",
                                        "cold",     "dentist",   "honey"};
  // This has to stop the test on a mismatch: the loop below indexes ids by the list's length and
  // would run past its end if the list were longer.
  ASSERT_EQ(list->length(), ids.size());
  for (uint32_t i = 0; i < list->length(); ++i) {
    EXPECT_EQ(list->at(i)->attribute("id"), ids[i]);
    EXPECT_FALSE(textOf(*list->at(i), "character").empty());
  }
}

TEST(GeneratedDataTest, SetupHasAContentAddressAndNoPushKeys) {
  // The generated setup and the one for tests must meet the same conditions.
  for (const fs::path& file :
       {kOut / "setup.xml", kOut.parent_path() / "fixtures/test/setup.xml"}) {
    SCOPED_TRACE(file.string());
    const Ref<XML> setup = load(file);
    EXPECT_FALSE(textOf(*setup, "minibanner").empty());
    EXPECT_EQ(textOf(*setup, "parse_appid"), "");
    EXPECT_EQ(textOf(*setup, "parse_restapikey"), "");
    EXPECT_EQ(textOf(*setup, "target"), "desktop");
  }
  // The test setup belongs in the fixtures folder and must not land in the output tree.
  EXPECT_FALSE(fs::exists(kOut / "test/setup.xml"));
  const Ref<XML> descriptor = load(kOut / "application.xml");
  EXPECT_FALSE(descriptor->attribute("xmlns").empty());
  EXPECT_EQ(textOf(*descriptor, "versionNumber"), "1.0.0");
}

// Every element the particle system reads holds numbers, and the blend factors are ones it knows.
TEST(GeneratedDataTest, ParticleDocumentsHoldEveryValue) {
  // Each entry pairs an attribute with the elements that must carry it. XML names are
  // case-sensitive, so the capital F of FinishParticleSizeVariance has to stay.
  const std::vector<std::pair<const char*, std::vector<const char*>>> elements = {
      {"value",
       {"emitterType",
        "maxParticles",
        "particleLifeSpan",
        "particleLifespanVariance",
        "startParticleSize",
        "startParticleSizeVariance",
        "finishParticleSize",
        "FinishParticleSizeVariance",
        "angle",
        "angleVariance",
        "rotationStart",
        "rotationStartVariance",
        "rotationEnd",
        "rotationEndVariance",
        "speed",
        "speedVariance",
        "radialAcceleration",
        "radialAccelVariance",
        "tangentialAcceleration",
        "tangentialAccelVariance",
        "maxRadius",
        "maxRadiusVariance",
        "minRadius",
        "rotatePerSecond",
        "rotatePerSecondVariance",
        "blendFuncSource",
        "blendFuncDestination"}},
      {"x", {"sourcePositionVariance", "gravity"}},
      {"y", {"sourcePositionVariance", "gravity"}},
      {"red", {"startColor", "startColorVariance", "finishColor", "finishColorVariance"}},
      {"alpha", {"startColor", "startColorVariance", "finishColor", "finishColorVariance"}},
  };
  // The factors are compared as text, so a value written as 770.0 would fail although it is the
  // same number.
  const std::set<std::string> blends = {"0",   "1",   "768", "769", "770",
                                        "771", "772", "773", "774", "775"};
  const std::pair<const char*, const char*> documents[] = {
      {"eatingParticle.pex", "tableparticleTexture"},
      {"tableParticle.pex", "tableparticleTexture"},
      {"finishParticle.pex", "finishParticleTexture"},
      {"seawaterParticle.pex", "creamTexture"},
  };
  for (const auto& [file, texture] : documents) {
    SCOPED_TRACE(file);
    const Ref<XML> doc = load(kOut.parent_path() / "embedded" / file);
    EXPECT_EQ(doc->elements("texture")->at(0)->attribute("name"), texture);
    for (const auto& [attribute, names] : elements) {
      for (const char* name : names) {
        const Ref<XML> element = doc->elements(name)->at(0);
        // Stops before the next line would dereference a null element.
        ASSERT_TRUE(element) << name;
        // parseFloat answers NaN for text that is no number, so NaN marks a bad value.
        EXPECT_FALSE(std::isnan(runtime::parseFloat(element->attribute(attribute)))) << name;
      }
    }
    EXPECT_TRUE(blends.contains(doc->elements("blendFuncSource")->at(0)->attribute("value")));
    EXPECT_TRUE(blends.contains(doc->elements("blendFuncDestination")->at(0)->attribute("value")));
  }
}

// The thermometer's text "00.0 'C" finds every glyph, each inside the page image.
TEST(GeneratedDataTest, LcdFontCoversTheThermometerText) {
  const fs::path folder = kOut / "assets/fonts/1x";
  const Ref<XML> font = load(folder / "LCD.fnt");
  const std::string page =
      font->elements("pages")->at(0)->elements("page")->at(0)->attribute("file");
  ASSERT_EQ(page, "LCD.png");
  const std::string png = bytesOf(folder / page);
  // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type, 4 bytes each.
  // Width therefore sits at byte 16 and height at byte 20, and both reads end before byte 24.
  ASSERT_GT(png.size(), 24u);
  // Joins four bytes, highest first: 0, 0, 1, 0 give 256. The casts matter where char is signed,
  // because a byte of 128 or more would otherwise turn negative and spoil the higher bits.
  auto big32 = [&](size_t at) {
    return (uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) | (uint8_t(png[at + 2]) << 8) |
           uint8_t(png[at + 3]);
  };
  const int width = static_cast<int>(big32(16));
  const int height = static_cast<int>(big32(20));
  std::set<int> ids;
  const Ref<runtime::XMLList> chars = font->elements("chars")->at(0)->elements("char");
  for (uint32_t i = 0; i < chars->length(); ++i) {
    const XML& c = *chars->at(i);
    ids.insert(std::stoi(c.attribute("id")));
    // The right edge may equal the page width: x 120 with width 8 just fits a page 128 wide.
    EXPECT_LE(std::stoi(c.attribute("x")) + std::stoi(c.attribute("width")), width);
    EXPECT_LE(std::stoi(c.attribute("y")) + std::stoi(c.attribute("height")), height);
  }
  // The ids are character codes, so a char can be looked up directly. All ten digits are needed,
  // as the reading changes.
  for (char c : std::string("0123456789. 'C")) EXPECT_TRUE(ids.contains(c)) << c;
}

}  // namespace
