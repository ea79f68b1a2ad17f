/*
 * Checks the asset manager's naming rule, its stores, its trace output and its queue while no
 * engine is running. CountingTexture records releases in place of a GPU texture, and Manager opens
 * the protected `getName` and `queue` to the tests. Each test gets a new manager with empty
 * stores, but the application directory is set for the whole process, so tests that resolve files
 * point it at a temporary folder first. Assets are only queued here; `loadQueue` is called just to
 * see it refuse.
 */
#include "engine/assets/AssetManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/fs/File.h"
#include "platform/media/Sound.h"
#include "runtime/core/Array.h"
#include "runtime/core/Error.h"
#include "testkit/ErrorOf.h"

namespace {

using engine::assets::AssetManager;
using engine::textures::Texture;
using engine::textures::TextureAtlas;
using platform::fs::File;
using runtime::make;
using runtime::Ref;
using runtime::Value;
using testkit::describedErrorOf;
using Names = std::vector<std::string>;

// A texture that counts its releases, so the stores can be tested without a GPU.
class CountingTexture : public Texture {
 public:
  // Repeated calls count too, so a test can tell one release from two.
  void dispose() override { ++disposals; }
  // A fixed size that has room for the 8 by 8 regions used below.
  double width() const override { return 64; }
  double height() const override { return 64; }
  int disposals = 0;
};

// The protected naming rule and queue, for the tests.
class Manager : public AssetManager {
 public:
  using AssetManager::AssetManager;
  using AssetManager::getName;
  using AssetManager::queue;

  // Keeps the order of the queue, so tests can check the order of enqueueing as well as the names.
  Names queuedNames() {
    Names names;
    for (const QueueEntry& entry : queue()) names.push_back(entry.name);
    return names;
  }
};

// `regions` goes between the root tags as it is, so several regions can be joined with +. The
// image path is only text here, since the texture is passed in directly.
Ref<TextureAtlas> atlasWith(const Ref<CountingTexture>& texture, const std::string& regions) {
  return make<TextureAtlas>(texture, runtime::XML::parse("<TextureAtlas imagePath='a.png'>" +
                                                         regions + "</TextureAtlas>"));
}

// The name is put into the attribute without escaping, so it must not contain an apostrophe or
// other XML markup.
std::string region(const std::string& name) {
  return "<SubTexture name='" + name + "' x='0' y='0' width='8' height='8'/>";
}

// The lines `f` writes to the trace output.
template <class F>
std::string traced(F f) {
  // googletest allows one capture of stdout at a time, so `f` must not start its own, and it must
  // return normally for the capture to be closed.
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

class AssetManagerTest : public ::testing::Test {
 protected:
  Ref<Manager> assets = make<Manager>();
};

TEST_F(AssetManagerTest, NamesDropFoldersAndTheLastShortExtension) {
  // Slashes of both kinds end a folder, a query is cut off and percent escapes are decoded. Only
  // the last extension goes, so "a.b.c" gives "a.b". In "dir.old/readme" the last part has no
  // extension, and the name comes from the part before it, which has one.
  struct Case {
    std::string text, name;
  } cases[] = {
      {"textures/1x/menu/atlas.png", "atlas"},
      {"font.fnt.xml", "font.fnt"},
      {"img.png?v=2", "img"},
      {"clip.mpeg4", "clip"},
      {"dir.old/readme", "dir"},
      {"assets/audio/click%20soft.mp3", "click soft"},
      {"C:\\data\\bg.jpg", "bg"},
      {"a.b.c", "a.b"},
      {"app:/assets/x%20y%20z.json", "x y z"},
  };
  for (const Case& c : cases) EXPECT_EQ(assets->getName(Value(c.text)), c.name) << c.text;
  // `mkdtemp` writes the folder's real name over the Xs, so the pattern must be a writable array
  // and not a literal.
  char pattern[] = "/tmp/clinic-names-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  File::setApplicationDirectory(dir);
  // The file does not exist: the name is taken from the path alone.
  EXPECT_EQ(assets->getName(File::applicationDirectory()->resolvePath("sub/bg.png")), "bg");
  std::filesystem::remove_all(dir);
}

TEST_F(AssetManagerTest, NamesThatCannotBeExtractedRaiseArgumentErrors) {
  // In turn: no extension, nothing before the extension, and nothing at all.
  for (std::string text : {"readme", ".png", ""}) {
    EXPECT_EQ(describedErrorOf([&] { assets->getName(Value(text)); }),
              "ArgumentError: Could not extract name from String '" + text + "'");
  }
  EXPECT_EQ(describedErrorOf([&] { assets->getName(Value(42)); }),
            "ArgumentError: Cannot extract names for objects of type 'int'");
}

TEST_F(AssetManagerTest, StoredTexturesComeFirstAndAtlasRegionsAreNewEachTime) {
  auto stored = make<CountingTexture>();
  assets->addTexture("star", stored);
  // The region "star" has the same name as the stored texture, so the lookup below shows which of
  // the two is preferred.
  assets->addTextureAtlas("atlas",
                          atlasWith(make<CountingTexture>(), region("star") + region("moon")));
  EXPECT_EQ(assets->getTexture("star"), stored);
  EXPECT_EQ(assets->getTexture("star"), assets->getTexture("star"));
  Ref<Texture> moon = assets->getTexture("moon");
  ASSERT_TRUE(moon);
  // A region texture is made on each call, so two lookups of "moon" differ, whereas the stored
  // "star" is the same object each time.
  EXPECT_NE(moon, assets->getTexture("moon"));
  EXPECT_EQ(assets->getTexture("sun"), nullptr);
  // Names from the store and from the atlases are listed together without dropping duplicates, so
  // "star" appears twice.
  EXPECT_EQ(assets->getTextureNames(), (Names{"moon", "star", "star"}));
  EXPECT_EQ(assets->getTextures("s").size(), 2u);
  EXPECT_EQ(assets->getTextures("s")[1], stored);
  // The list starts with one null entry, so the added region makes two: results are appended, and
  // the caller's own list is returned by reference.
  AssetManager::Textures textures{nullptr};
  EXPECT_EQ(&assets->getTextures("m", textures), &textures);
  EXPECT_EQ(textures.size(), 2u);

  // A stored null hides the atlas's region.
  assets->addTexture("moon", nullptr);
  EXPECT_EQ(assets->getTexture("moon"), nullptr);
}

TEST_F(AssetManagerTest, ListingsFilterCaseSensitivelyAndSortIgnoringCase) {
  for (const char* name : {"cherry", "Banana", "btn_click", "apple", "Btn_ok"}) {
    assets->addSound(name, make<platform::media::Sound>());
  }
  // Plain byte order would put "Banana" and "Btn_ok" before "apple", since capitals come first in
  // ASCII.
  EXPECT_EQ(assets->getSoundNames(), (Names{"apple", "Banana", "btn_click", "Btn_ok", "cherry"}));
  EXPECT_EQ(assets->getSoundNames("Btn"), (Names{"Btn_ok"}));
  assets->addXml("beta", runtime::XML::parse("<b/>"));
  assets->addXml("Alpha", runtime::XML::parse("<a/>"));
  // A listing fills the caller's own list, keeping what it held, and hands that list back.
  Names mine{"zeta"};
  EXPECT_EQ(&assets->getXmlNames("", mine), &mine);
  // The whole list is sorted, not only the new part: "zeta" was there first and ends up last.
  EXPECT_EQ(mine, (Names{"Alpha", "beta", "zeta"}));
  EXPECT_EQ(&assets->getSoundNames("app", mine), &mine);
  EXPECT_EQ(mine, (Names{"Alpha", "apple", "beta", "zeta"}));
  assets->addObject("config", Value(3));
  assets->addByteArray("blob", make<runtime::ByteArray>());
  EXPECT_EQ(assets->getObjectNames(), (Names{"config"}));
  EXPECT_EQ(assets->getByteArrayNames("b"), (Names{"blob"}));
  EXPECT_EQ(assets->getObject("config").toNumber(), 3);
  // A lookup of an unknown name gives null and does not raise.
  EXPECT_TRUE(assets->getObject("nothing").isNull());
  EXPECT_EQ(assets->playSound("nothing"), nullptr);
}

TEST_F(AssetManagerTest, ReusedNamesReplaceWithAWarningOnlyInVerboseMode) {
  auto first = make<CountingTexture>(), second = make<CountingTexture>();
  std::string quiet = traced([&] {
    assets->addTexture("bg", first);
    assets->addTexture("bg", second);
    assets->removeTexture("none");
  });
  EXPECT_EQ(quiet, "");
  EXPECT_EQ(assets->getTexture("bg"), second);
  // Replacing an entry does not release the old texture; that stays with whoever still holds it.
  EXPECT_EQ(first->disposals, 0);

  assets->setVerbose(true);
  // The texture is the only one of the three that draws a warning. The sound does not, because
  // each kind of asset has names of its own, and the removal is logged although no XML is stored
  // under "bg".
  std::string lines = traced([&] {
    assets->addTexture("bg", first);
    assets->addSound("bg", make<platform::media::Sound>());
    assets->removeXml("bg");
  });
  EXPECT_EQ(lines,
            "[AssetManager] Adding texture 'bg'\n"
            "[AssetManager] Warning: name was already in use; the previous texture will be "
            "replaced.\n"
            "[AssetManager] Adding sound 'bg'\n"
            "[AssetManager] Removing xml 'bg'\n");
}

TEST_F(AssetManagerTest, RemovalReleasesOnlyWhenAsked) {
  auto kept = make<CountingTexture>(), released = make<CountingTexture>();
  assets->addTextureAtlas("kept", atlasWith(kept, region("a")));
  assets->addTextureAtlas("released", atlasWith(released, region("b")));
  // This handle keeps the atlas reachable after its removal, so the test can show that it still
  // hands out regions.
  Ref<TextureAtlas> keptAtlas = assets->getTextureAtlas("kept");
  assets->removeTextureAtlas("kept", false);
  // Without the second argument a removal also releases the asset, as the count of 1 below shows.
  assets->removeTextureAtlas("released");
  EXPECT_EQ(assets->getTextureAtlas("kept"), nullptr);
  EXPECT_EQ(kept->disposals, 0);
  EXPECT_TRUE(keptAtlas->getTexture("a"));
  EXPECT_EQ(released->disposals, 1);

  auto cleared = make<runtime::ByteArray>(std::vector<uint8_t>{1, 2, 3});
  auto left = make<runtime::ByteArray>(std::vector<uint8_t>{1, 2, 3});
  assets->addByteArray("cleared", cleared);
  assets->addByteArray("left", left);
  assets->removeByteArray("cleared");
  assets->removeByteArray("left", false);
  // Releasing a byte array empties it, which is visible through the test's own handle to the same
  // object.
  EXPECT_EQ(cleared->length(), 0u);
  EXPECT_EQ(left->length(), 3u);
  EXPECT_EQ(assets->getByteArray("left"), nullptr);
  // A disposed document is freed at once: the handle keeps only its name.
  auto freed = runtime::XML::parse("<setup a='1'><x/></setup>");
  auto whole = runtime::XML::parse("<setup a='1'><x/></setup>");
  assets->addXml("freed", freed);
  assets->addXml("whole", whole);
  assets->removeXml("freed");
  assets->removeXml("whole", false);
  EXPECT_EQ(freed->toXMLString(), "<setup/>");
  // Removed without release, so the document keeps its child although the manager no longer knows
  // it.
  EXPECT_NE(whole->toXMLString().find("<x/>"), std::string::npos);
  EXPECT_EQ(assets->getXml("whole"), nullptr);
  assets->addObject("o", Value(1));
  assets->removeObject("o");
  EXPECT_EQ(assets->getObjectNames(), Names{});
}

TEST_F(AssetManagerTest, PurgeEmptiesEverythingWhileDisposeOnlyReleases) {
  auto texture = make<CountingTexture>(), atlasTexture = make<CountingTexture>();
  assets->addTexture("t", texture);
  assets->addTextureAtlas("a", atlasWith(atlasTexture, region("r")));
  assets->addSound("s", make<platform::media::Sound>());
  // The file does not exist, which does not matter yet: queueing a path given as text does not
  // look at the disk.
  assets->enqueue("x.png");

  // Stored textures and those behind atlases are released, but the entries and the queue stay, so
  // lookups go on returning textures that have been released.
  assets->dispose();
  EXPECT_EQ(texture->disposals, 1);
  EXPECT_EQ(atlasTexture->disposals, 1);
  EXPECT_EQ(assets->getTexture("t"), texture);
  EXPECT_TRUE(assets->getTextureAtlas("a"));
  EXPECT_EQ(assets->numQueuedAssets(), 1u);

  // Releases whatever is still stored before dropping it. Both textures were released by `dispose`
  // already, so their counts go to 2.
  assets->purge();
  EXPECT_EQ(texture->disposals, 2);
  EXPECT_EQ(atlasTexture->disposals, 2);
  EXPECT_EQ(assets->getTextureNames(), Names{});
  EXPECT_EQ(assets->getTextureAtlas("a"), nullptr);
  EXPECT_EQ(assets->getSoundNames(), Names{});
  EXPECT_EQ(assets->numQueuedAssets(), 0u);
}

TEST_F(AssetManagerTest, EnqueueFlattensArraysWalksFoldersAndSkipsWhatItCannotUse) {
  char pattern[] = "/tmp/clinic-enqueue-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  // A dot at the start of a file or of a folder keeps it out of the queue. The space in "a b.xml"
  // has to come through in the queued name.
  for (const char* file :
       {"set/b.png", "set/a b.xml", "set/sub/c.mp3", "set/.hidden.png", "set/.dir/d.png"}) {
    std::filesystem::create_directories((dir / file).parent_path());
    std::ofstream(dir / file) << "x";
  }
  File::setApplicationDirectory(dir);
  Ref<File> app = File::applicationDirectory();
  assets->setVerbose(true);
  std::string lines = traced([&] {
    // One call with an array inside an array, a folder, a path that does not exist and a number.
    // The last two are logged and skipped, and the others are still queued.
    assets->enqueue(
        make<runtime::Array>(std::initializer_list<Value>{
            Value("z.json"),
            Value(make<runtime::Array>(std::initializer_list<Value>{Value("app:/y.xml")}))}),
        app->resolvePath("set"), app->resolvePath("gone"), Value(7));
  });
  // The arrays are flattened in place, giving z and y. The folder's files follow by name and not
  // in the order in which they were written: "a b" comes before "b".
  EXPECT_EQ(assets->queuedNames(), (Names{"z", "y", "a b", "b", "c"}));
  EXPECT_EQ(assets->queue()[3].asset.toString(), "app:/set/b.png");
  EXPECT_NE(lines.find("[AssetManager] Enqueuing 'a b'\n"), std::string::npos);
  EXPECT_NE(lines.find("[AssetManager] File or directory not found: 'app:/gone'\n"),
            std::string::npos);
  EXPECT_NE(lines.find("[AssetManager] Ignoring unsupported asset type: int\n"), std::string::npos);

  // Quiet again, because the calls below run outside `traced` and would print into the test's own
  // output.
  assets->setVerbose(false);
  // A name that cannot be extracted stops the call; what came before stays queued.
  EXPECT_EQ(describedErrorOf([&] { assets->enqueue("ok.png", "readme", "never.png"); }),
            "ArgumentError: Could not extract name from String 'readme'");
  EXPECT_EQ(assets->queuedNames().back(), "ok");
  // A given name is used as it is, with no extraction, and is handed back to the caller.
  EXPECT_EQ(assets->enqueueWithName(Value("w.png"), "custom"), "custom");
  std::filesystem::remove_all(dir);
}

TEST_F(AssetManagerTest, ClassesQueueTheirStaticClassMembersConstantsFirst) {
  auto embedded = make<runtime::ClassInfo>("tests::Embedded");
  auto holder = make<runtime::ClassInfo>("tests::EmbeddedAssets");
  // Adds one member to the holder class. Each getter ignores the object it is given and returns
  // the same embedded class, which it keeps alive through its captured reference.
  auto member = [&](const char* name, runtime::PropertyKind kind, const char* type) {
    runtime::PropertyInfo info;
    info.name = name;
    info.kind = kind;
    info.type = type;
    info.get = [embedded](runtime::Object*) { return Value(*embedded); };
    holder->addProperty(std::move(info), true);
  };
  // "Later" is added first but is a variable, so it follows the two constants. "Count" is a
  // constant but no class, and is left out.
  member("Later", runtime::PropertyKind::Variable, "Class");
  member("Logo", runtime::PropertyKind::Constant, "Class");
  member("Count", runtime::PropertyKind::Constant, "int");
  member("Music", runtime::PropertyKind::Constant, "Class");
  assets->enqueue(Value(*holder));
  EXPECT_EQ(assets->queuedNames(), (Names{"Logo", "Music", "Later"}));
  // The queue holds the class itself; no instance is made at this point.
  EXPECT_EQ(assets->queue()[0].asset.as<runtime::ClassInfo>(), embedded.get());
}

TEST_F(AssetManagerTest, LoadQueueNeedsAGpuContext) {
  // An engine left over from another test would change the outcome below, so the test stops here
  // if there is one.
  ASSERT_EQ(engine::core::Engine::current(), nullptr);
  assets->enqueue("a.png");
  EXPECT_EQ(describedErrorOf([&] { assets->loadQueue(nullptr); }),
            "Error: The Engine instance needs to be ready before textures can be loaded.");
  // The refused call leaves the queue as it was, so the assets can still be loaded later.
  EXPECT_EQ(assets->numQueuedAssets(), 1u);
}

TEST_F(AssetManagerTest, ScaleFactorOfZeroOrLessTakesTheEngines) {
  EXPECT_EQ(make<AssetManager>(2)->scaleFactor(), 2);
  EXPECT_EQ(make<AssetManager>(0)->scaleFactor(), 1);  // no engine: its default
  // The second argument turns mipmaps on, and it is kept even when the factor is not.
  EXPECT_EQ(make<AssetManager>(-3, true)->useMipMaps(), true);
}

}  // namespace
