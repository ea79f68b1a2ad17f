/*
 * Checks how File turns paths and URLs into entries below two base folders, and what it does with
 * those entries on disk. Paths are judged in two stages. Climbing out by name is refused when the
 * File is built or resolved, before the disk matters, while symbolic links are judged when the
 * entry is used. Errors are compared as text made of the type and the id.
 */
#include "platform/fs/File.h"

#include "FsTestKit.h"

namespace {

using fs_test::errorOf;
using platform::fs::File;
using runtime::Ref;

class FileTest : public fs_test::FsTest {};

// One table row. The loops tell the two kinds of result apart by errorOf, which gives "none" when
// nothing was raised; only then is the url compared.
struct ResolveCase {
  // A std::string and not a char pointer, because one row holds a zero byte: the explicit length 4
  // keeps the "b" behind it.
  std::string path;
  const char* result;  // the url, or the error raised
};

// Dots are worked out step by step, so "a/b/../../c" ends as "c", but going above the base at any
// point is an error. The input is a plain path and not a URL: the "%" in "c%20d" is an ordinary
// character and is written as "%25" in the url.
TEST_F(FileTest, ResolvePathStaysInsideItsBase) {
  const ResolveCase cases[] = {
      {"", "app:/"},
      {"a/b/c.xml", "app:/a/b/c.xml"},
      {"./a//b/", "app:/a/b"},
      {"a/../b", "app:/b"},
      {"a/b/../../c", "app:/c"},
      {"a b/c%20d", "app:/a%20b/c%2520d"},
      {"..", "SecurityError 3001"},
      {"../x", "SecurityError 3001"},
      {"a/../../x", "SecurityError 3001"},
      {"a/b/../../..", "SecurityError 3001"},
      {"/etc/passwd", "SecurityError 3001"},
      {"//etc/passwd", "SecurityError 3001"},
      {std::string("a/\0b", 4), "SecurityError 3001"},
  };
  for (const ResolveCase& c : cases) {
    std::string got;
    std::string error =
        errorOf([&] { got = File::applicationDirectory()->resolvePath(c.path)->url(); });
    EXPECT_EQ(error == "none" ? got : error, c.result) << "path " << c.path;
  }
}

// The limit is the base and not the folder resolved from. One step up from "dwn" reaches the base
// itself, which is allowed; a second step would leave it.
TEST_F(FileTest, ResolvingFromASubfolderCannotClimbAboveTheBase) {
  Ref<File> sub = File::applicationStorageDirectory()->resolvePath("dwn");
  EXPECT_EQ(sub->resolvePath("../other")->url(), "app-storage:/other");
  EXPECT_EQ(errorOf([&] { sub->resolvePath("../../other"); }), "SecurityError 3001");
}

// URLs are decoded before the check, so "%2e%2e" counts as "..". An absolute path outside the
// bases is a SecurityError, while text that is neither absolute nor of a known scheme is an
// ArgumentError.
TEST_F(FileTest, UrlsAndNativePathsMapToTheBases) {
  const ResolveCase cases[] = {
      {"app:/setup.xml", "app:/setup.xml"},
      {"app:/assets/click%20soft.mp3", "app:/assets/click%20soft.mp3"},
      {"app-storage:/dwn/minibaner.png", "app-storage:/dwn/minibaner.png"},
      {"app:/../secret", "SecurityError 3001"},
      {"app-storage:/dwn/../../x", "SecurityError 3001"},
      {"app:/%2e%2e/x", "SecurityError 3001"},
      {"file:///etc/passwd", "SecurityError 3001"},
      {"/etc/passwd", "SecurityError 3001"},
      {"relative/name", "ArgumentError 2004"},
      {"http://example.invalid/x", "ArgumentError 2004"},
  };
  for (const ResolveCase& c : cases) {
    std::string got;
    std::string error = errorOf([&] { got = runtime::make<File>(c.path)->url(); });
    EXPECT_EQ(error == "none" ? got : error, c.result) << c.path;
  }
  // A native path below a base folder is accepted, and its url keeps the file scheme instead of
  // turning into app:/. The space is escaped in the url but not in the name or the native path.
  std::string inside = (appDir / "a b.txt").string();
  EXPECT_EQ(runtime::make<File>(inside)->nativePath(), inside);
  EXPECT_EQ(runtime::make<File>("file://" + inside)->name(), "a b.txt");
  EXPECT_EQ(runtime::make<File>(inside)->url(), "file://" + appDir.string() + "/a%20b.txt");
  EXPECT_EQ(runtime::make<File>("app:/x/y")->nativePath(), (appDir / "x/y").string());
}

TEST_F(FileTest, DescribesEntries) {
  writeFile(appDir / "assets/audio/click soft.mp3", "abc");
  writeFile(appDir / "assets/audio/.hidden", "");
  writeFile(appDir / "assets/audio/b.tar.gz", "");
  std::filesystem::create_directories(appDir / "assets/audio/sub");
  Ref<File> dir = File::applicationDirectory()->resolvePath("assets/audio");
  EXPECT_TRUE(dir->exists());
  EXPECT_TRUE(dir->isDirectory());
  EXPECT_EQ(dir->name(), "audio");
  EXPECT_EQ(dir->parent()->url(), "app:/assets");
  // The base has no parent, so walking upwards ends in null and cannot leave it.
  EXPECT_EQ(File::applicationDirectory()->parent(), nullptr);
  EXPECT_EQ(File::applicationDirectory()->name(), "app");

  std::vector<std::string> listing;
  for (const Ref<File>& f : dir->getDirectoryListing()) {
    listing.push_back(f->name() + (f->isHidden() ? " hidden" : "") +
                      (f->isDirectory() ? " dir" : "") + " [" + f->extension() + "]");
  }
  // The files were created in another order, so the listing must be sorted by name. The extension
  // is the text after the last dot: "gz" for "b.tar.gz", "hidden" for ".hidden", and empty for a
  // folder without a dot.
  EXPECT_EQ(listing, (std::vector<std::string>{".hidden hidden [hidden]", "b.tar.gz [gz]",
                                               "click soft.mp3 [mp3]", "sub dir []"}));
  Ref<File> sound = dir->resolvePath("click soft.mp3");
  EXPECT_EQ(sound->url(), "app:/assets/audio/click%20soft.mp3");
  EXPECT_EQ(sound->size(), 3);
  // A folder reports size 0 and does not raise an error.
  EXPECT_EQ(dir->resolvePath("sub")->size(), 0);
}

// Asking whether a missing entry exists or is a folder gives false; acting on it raises 3003. An
// entry that is there but of the wrong kind gives 2038 instead, such as listing a file, making a
// folder below a file, or calling deleteFile on a folder.
TEST_F(FileTest, MissingEntriesAndFailures) {
  Ref<File> missing = File::applicationStorageDirectory()->resolvePath("nope");
  EXPECT_FALSE(missing->exists());
  EXPECT_FALSE(missing->isDirectory());
  EXPECT_EQ(errorOf([&] { missing->size(); }), "IOError 3003");
  EXPECT_EQ(errorOf([&] { missing->deleteFile(); }), "IOError 3003");
  EXPECT_EQ(errorOf([&] { missing->getDirectoryListing(); }), "IOError 3003");

  writeFile(appDir / "plain.txt", "x");
  Ref<File> plain = File::applicationDirectory()->resolvePath("plain.txt");
  EXPECT_EQ(errorOf([&] { plain->getDirectoryListing(); }), "IOError 2038");
  EXPECT_EQ(errorOf([&] { plain->resolvePath("below")->createDirectory(); }), "IOError 2038");
  EXPECT_EQ(errorOf([&] { File::applicationDirectory()->deleteFile(); }), "IOError 2038");
}

TEST_F(FileTest, CreatesAndDeletes) {
  Ref<File> deep = File::applicationStorageDirectory()->resolvePath("a/b/c");
  // Creates the missing parents "a" and "a/b" on the way.
  deep->createDirectory();
  EXPECT_TRUE(deep->isDirectory());
  writeFile(deep->native() / "f.bin", "1");
  Ref<File> file = deep->resolvePath("f.bin");
  file->deleteFile();
  EXPECT_FALSE(file->exists());
}

}  // namespace

// Three links are set up: "in" leads to a folder inside the storage, "out" leads outside it, and
// "dangling" names an outside file that does not exist. Only the first may be followed.
TEST_F(FileTest, LinksAreFollowedOnlyWhileTheyStayInsideTheBase) {
  namespace stdfs = std::filesystem;
  writeFile(root / "outside" / "secret.txt", "secret");
  writeFile(storageDir / "real" / "inner.txt", "inner");
  stdfs::create_directory_symlink(root / "outside", storageDir / "out");
  stdfs::create_directory_symlink(storageDir / "real", storageDir / "in");
  stdfs::create_symlink(root / "outside" / "new.txt", storageDir / "dangling");
  Ref<File> base = File::applicationStorageDirectory();

  EXPECT_TRUE(base->resolvePath("in/inner.txt")->exists());
  EXPECT_EQ(base->resolvePath("in/inner.txt")->size(), 5);
  for (const char* path : {"out", "out/secret.txt", "out/new.txt", "dangling"}) {
    // Resolving the name does not raise anything. The two queries below answer false, and the
    // operations raise 3001 even where the target is missing, so the error does not tell whether
    // an outside file exists.
    Ref<File> file = base->resolvePath(path);
    EXPECT_FALSE(file->exists()) << path;
    EXPECT_FALSE(file->isDirectory()) << path;
    EXPECT_EQ(errorOf([&] { file->size(); }), "SecurityError 3001") << path;
    EXPECT_EQ(errorOf([&] { file->deleteFile(); }), "SecurityError 3001") << path;
    EXPECT_EQ(errorOf([&] { file->createDirectory(); }), "SecurityError 3001") << path;
  }
  EXPECT_EQ(errorOf([&] { base->resolvePath("out")->getDirectoryListing(); }),
            "SecurityError 3001");
  // The same rule must hold when the File is built from a file URL and not resolved from the base.
  EXPECT_EQ(errorOf([&] { File("file://" + (storageDir / "out/secret.txt").string()).size(); }),
            "SecurityError 3001");
  EXPECT_TRUE(stdfs::exists(root / "outside" / "secret.txt"));
  // Creating a file or folder through "dangling" or "out/new.txt" would have made this entry
  // appear.
  EXPECT_FALSE(stdfs::exists(root / "outside" / "new.txt"));
}
