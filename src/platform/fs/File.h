#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Object.h"

namespace platform::fs {

// An entry of the file system inside one of the two base directories the application may use:
// the resource folder ("app:/") and the per-user storage folder ("app-storage:/"). A File never
// leaves its base: `resolvePath` refuses absolute names and ".." steps above the base with a
// SecurityError 3001, and a "file://" URL or native path outside both bases is refused likewise.
// Symbolic links are followed only where they stay inside: every access to the disk checks the
// resolved real path against the base's real path.
class File : public runtime::Object {
  RUNTIME_CLASS
 public:
  // An "app:/...", "app-storage:/..." or "file:///..." URL, or an absolute native path; both of
  // the last two must lie inside one of the bases. Anything else raises ArgumentError 2004.
  explicit File(const std::string& urlOrPath);

  // The resource folder: "assets" next to the executable unless the launcher or a test set it.
  static runtime::Ref<File> applicationDirectory();
  static void setApplicationDirectory(const std::filesystem::path& dir);
  // The per-user storage folder: $XDG_DATA_HOME/clinic, else ~/.local/share/clinic.
  static runtime::Ref<File> applicationStorageDirectory();
  static void setApplicationStorageDirectory(const std::filesystem::path& dir);

  // The entry at `path` (relative, "/"-separated, percent escapes not decoded) below this one.
  runtime::Ref<File> resolvePath(const std::string& path) const;

  // "app:/a/b%20c.png", "app-storage:/dwn/x.xml" or "file:///abs/path".
  std::string url() const;
  std::string nativePath() const { return native().string(); }
  // The last part of the path, with its extension.
  std::string name() const;
  // What follows the name's last dot; empty when there is none.
  std::string extension() const;
  // Both false for an entry whose real path leaves the base.
  bool exists() const;
  bool isDirectory() const;
  // Unix rule: the name starts with a dot.
  bool isHidden() const;
  // The operations below raise SecurityError 3001 for an entry whose real path leaves the base.
  // Entries sorted by name; IOError 3003 when missing, 2038 when this is no directory.
  std::vector<runtime::Ref<File>> getDirectoryListing() const;
  // The containing directory; null for a base directory itself.
  runtime::Ref<File> parent() const;
  // Creates this directory and every missing one above it; IOError 2038 when that fails.
  void createDirectory() const;
  // Removes this file; IOError 3003 when missing, 2038 for a directory or a failure.
  void deleteFile() const;
  // Bytes in the file (0 for a directory); IOError 3003 when missing.
  double size() const;

  // The path as named, links not resolved (what `nativePath` shows).
  std::filesystem::path native() const;
  // The path with every link resolved; empty when it leads out of the base's real path, or
  // through a link whose target is missing (a write would create the file wherever it points).
  std::optional<std::filesystem::path> realPath() const;
  // `realPath`, or SecurityError 3001: what every read and write goes through.
  std::filesystem::path accessPath() const;
  std::string toString() const override { return "[object File]"; }

 private:
  enum class Scheme { App, AppStorage, NativeFile };
  File(Scheme scheme, std::filesystem::path base, std::string relative);
  static runtime::Ref<File> baseFile(Scheme scheme);

  Scheme scheme_;
  std::filesystem::path base_;  // absolute, lexically normal
  std::string relative_;        // normalized "a/b/c", empty for the base itself
};

}  // namespace platform::fs
