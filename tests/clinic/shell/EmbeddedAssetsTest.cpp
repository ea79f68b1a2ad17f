/*
 * Checks lookup of embedded resources by key: known keys yield parsed XML or PNG bytes, while an
 * unknown one gives an empty find() but an exception from bytes() and xml().
 */
#include "clinic/shell/EmbeddedAssets.h"

#include <gtest/gtest.h>

#include "runtime/core/Error.h"

namespace {

using clinic::shell::EmbeddedAssets;

TEST(EmbeddedAssets, EveryGeneratedResourceIsFoundByItsKey) {
  // Particle documents read as XML, pictures keep their bytes.
  for (const char* pex :
       {"eatingParticle_pex", "finishParticle_pex", "seawaterParticle_pex", "tableParticle_pex"}) {
    EXPECT_EQ(EmbeddedAssets::xml(pex)->name(), "particleEmitterConfig") << pex;
  }
  for (const char* png : {"face_png", "body_onhand_hit_png", "hand_zoom_hit_png",
                          "mouth_inside_embed_png", "newMarker_png"}) {
    const auto bytes = EmbeddedAssets::find(png);
    // A PNG signature takes 8 bytes, with 'P' second. The fatal assert keeps bytes[1] from being
    // read out of range.
    ASSERT_GT(bytes.size(), 8u) << png;
    EXPECT_EQ(bytes[1], 'P') << png;
    EXPECT_EQ(EmbeddedAssets::bytes(png)->length(), bytes.size()) << png;
  }
}

TEST(EmbeddedAssets, AMissingKeyIsAClearError) {
  EXPECT_TRUE(EmbeddedAssets::find("face.png").empty()) << "keys use _ for .";
  // Unary + turns each captureless lambda into the plain function pointer the pair holds.
  const std::pair<void (*)(), std::string> reads[] = {
      {+[] { EmbeddedAssets::bytes("nothing_png"); }, "nothing_png"},
      {+[] { EmbeddedAssets::xml("nothing_pex"); }, "nothing_pex"}};
  for (const auto& [read, key] : reads) {
    try {
      read();
      // Reached only if read() didn't throw; it's non-fatal, so the next key is still tried.
      ADD_FAILURE() << "no error for " << key;
    } catch (const runtime::Exception& e) {
      EXPECT_EQ(e.error()->name(), "ArgumentError");
      EXPECT_EQ(e.error()->message(), "Embedded resource not found: " + key);
    }
  }
}

}  // namespace
