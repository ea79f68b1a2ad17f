/*
 * Names files as a base directory plus a relative path, and keeps them inside the application's or
 * the storage directory. Paths are checked twice. Constructors and `resolvePath` work on the text
 * alone, through `joinWithin`, and refuse steps above the base. Methods that touch the disk then
 * go through `realPath`, which follows links and checks where they end. The two base directories
 * are static settings, filled with defaults on first use.
 */
#include "platform/fs/File.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/fs/UrlCoding.h"
#include "runtime/core/Error.h"

namespace platform::fs {

namespace stdfs = std::filesystem;
using runtime::Ref;

namespace {

constexpr const char* kAppScheme = "app:";
constexpr const char* kStorageScheme = "app-storage:";
constexpr const char* kFileScheme = "file://";
// Characters a path keeps unescaped in a URL.
constexpr const char* kPathKeep = "/!$&'()*+,;=:@";

// A trailing slash would leave an empty last component, so "/data/assets/" becomes "/data/assets".
// The root has no relative part and stays as it is.
stdfs::path normalBase(const stdfs::path& dir) {
  stdfs::path p = stdfs::absolute(dir).lexically_normal();
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

// Empty until a directory is set or `baseFile` first needs one.
std::optional<stdfs::path>& appDirectorySetting() {
  static std::optional<stdfs::path> dir;
  return dir;
}

std::optional<stdfs::path>& storageDirectorySetting() {
  static std::optional<stdfs::path> dir;
  return dir;
}

// Assets lie beside the executable, wherever it is started from; the current directory stands in
// when the link cannot be read.
stdfs::path defaultApplicationDirectory() {
  std::error_code ec;
  stdfs::path exe = stdfs::read_symlink("/proc/self/exe", ec);
  return (ec ? stdfs::current_path() : exe.parent_path()) / "assets";
}

// A relative or empty value in either variable is passed over, as it would make the place depend
// on the current directory.
stdfs::path defaultStorageDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return stdfs::path(xdg) / "clinic";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return stdfs::path(home) / ".local/share/clinic";
  return stdfs::temp_directory_path() / "clinic";
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

[[noreturn]] void refusePath(const std::string& path) {
  runtime::raise<runtime::SecurityError>(
      "File or directory access denied. Path leaves its base directory: " + path, 3001);
}

[[noreturn]] void raiseMissing() {
  runtime::raise<runtime::IOError>("File or directory does not exist.", 3003);
}

[[noreturn]] void raiseIoFailure() {
  runtime::raise<runtime::IOError>("File I/O Error.", 2038);
}

// `relative` joined with `path`, "." and ".." steps applied; refuses absolute paths, steps
// above the base and NUL bytes.
std::string joinWithin(const std::string& relative, const std::string& path) {
  if (startsWith(path, "/") || path.find('\0') != std::string::npos) refusePath(path);
  std::vector<std::string> parts;
  // Steps above the base are refused while `path` is split, not `relative`, which is already
  // normal. With relative "a/b", "../c" gives "a/c"; with relative "a", "../.." empties the list
  // at the first step and is refused at the second.
  auto split = [&parts, &path](const std::string& text, bool checked) {
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = std::min(text.find('/', start), text.size());
      std::string part = text.substr(start, end - start);
      if (part == "..") {
        if (parts.empty() && checked) refusePath(path);
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.push_back(std::move(part));
      }
      start = end + 1;
    }
  };
  split(relative, false);
  split(path, true);
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
  return joined;
}

// Whether a link whose target is missing stands on the way from `base` down `relative`.
bool passesDanglingLink(const stdfs::path& base, const std::string& relative) {
  stdfs::path p = base;
  std::error_code ec;
  for (const stdfs::path& part : stdfs::path(relative)) {
    p /= part;
    // `symlink_status` looks at the link itself and `status` at its target; a link that exists
    // without a target is a dangling one.
    stdfs::file_status own = stdfs::symlink_status(p, ec);
    if (!stdfs::exists(own)) return false;  // nothing exists below here
    if (stdfs::is_symlink(own) && !stdfs::exists(stdfs::status(p, ec))) return true;
  }
  return false;
}

// Compares whole components, so "/data/assets2" is not within "/data/assets": the relative path is
// "../assets2". The base itself gives "." and counts as within. Links are not followed, so callers
// pass resolved paths where links matter.
bool isWithin(const stdfs::path& path, const stdfs::path& base) {
  stdfs::path rel = path.lexically_relative(base);
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

// Does no checks: `relative` must be empty, a result of `joinWithin` or a leading part of one.
File::File(Scheme scheme, stdfs::path base, std::string relative)
    : scheme_(scheme), base_(std::move(base)), relative_(std::move(relative)) {}

File::File(const std::string& urlOrPath) : scheme_(Scheme::NativeFile) {
  auto fromScheme = [this](Scheme scheme, std::string_view rest) {
    Ref<File> base = baseFile(scheme);
    scheme_ = scheme;
    base_ = base->base_;
    // Leading slashes are optional: "app:/a" and "app:a" both give "a". When nothing but slashes
    // is left, the search finds no position and the clamp to the size yields the base.
    size_t skip = rest.find_first_not_of('/');
    // Decoding comes before joining, so that escaped dots and slashes are checked as well.
    relative_ = joinWithin("", percentDecode(rest.substr(std::min(skip, rest.size()))));
  };
  if (startsWith(urlOrPath, kStorageScheme)) {
    fromScheme(Scheme::AppStorage, std::string_view(urlOrPath).substr(12));
    return;
  }
  if (startsWith(urlOrPath, kAppScheme)) {
    fromScheme(Scheme::App, std::string_view(urlOrPath).substr(4));
    return;
  }
  std::string path =
      startsWith(urlOrPath, kFileScheme) ? percentDecode(urlOrPath.substr(7)) : urlOrPath;
  if (!startsWith(path, "/") || path.find('\0') != std::string::npos) {
    runtime::raise<runtime::ArgumentError>("One of the parameters is invalid.", 2004);
  }
  // Normalised first, because a ".." left in the text could pass the containment test and still
  // lead out.
  stdfs::path target = stdfs::path(path).lexically_normal();
  // The application directory is tried first, so it wins if the storage directory lies inside it.
  for (Scheme scheme : {Scheme::App, Scheme::AppStorage}) {
    stdfs::path base = baseFile(scheme)->base_;
    if (!isWithin(target, base)) continue;
    base_ = base;
    // For the base itself the relative path is ".", which joining turns into the empty string.
    relative_ = joinWithin("", target.lexically_relative(base).generic_string());
    return;
  }
  refusePath(urlOrPath);
}

// Each call makes a new File holding a copy of the directory, so changing the setting later leaves
// existing files where they were.
Ref<File> File::baseFile(Scheme scheme) {
  if (scheme == Scheme::App) {
    auto& dir = appDirectorySetting();
    if (!dir) dir = normalBase(defaultApplicationDirectory());
    return runtime::adopt(new File(Scheme::App, *dir, ""));
  }
  auto& dir = storageDirectorySetting();
  if (!dir) dir = normalBase(defaultStorageDirectory());
  return runtime::adopt(new File(Scheme::AppStorage, *dir, ""));
}

Ref<File> File::applicationDirectory() {
  return baseFile(Scheme::App);
}

void File::setApplicationDirectory(const stdfs::path& dir) {
  appDirectorySetting() = normalBase(dir);
}

Ref<File> File::applicationStorageDirectory() {
  return baseFile(Scheme::AppStorage);
}

void File::setApplicationStorageDirectory(const stdfs::path& dir) {
  storageDirectorySetting() = normalBase(dir);
}

// The result keeps the scheme and base. Nothing on disk is looked at, so the file need not exist.
Ref<File> File::resolvePath(const std::string& path) const {
  return runtime::adopt(new File(scheme_, base_, joinWithin(relative_, path)));
}

std::string File::url() const {
  switch (scheme_) {
    case Scheme::App:
      return "app:/" + percentEncode(relative_, kPathKeep);
    case Scheme::AppStorage:
      return "app-storage:/" + percentEncode(relative_, kPathKeep);
    case Scheme::NativeFile:
      break;
  }
  return kFileScheme + percentEncode(native().generic_string(), kPathKeep);
}

// Joining an empty path would add a trailing slash, and `name` would then come out empty.
stdfs::path File::native() const {
  return relative_.empty() ? base_ : base_ / relative_;
}

// Gives the path with links resolved, or nothing when it leads out of the base or cannot be
// resolved. The target itself may be missing, which `createDirectory` relies on.
std::optional<stdfs::path> File::realPath() const {
  std::error_code ec;
  // The base is resolved too: it may lie behind a link itself, and then a resolved file would
  // never seem to be within it.
  stdfs::path base = stdfs::weakly_canonical(base_, ec);
  if (ec) return std::nullopt;
  stdfs::path real = stdfs::weakly_canonical(native(), ec);
  // `weakly_canonical` keeps a dangling link as an ordinary name, which would look contained
  // although creating something there could follow the link out.
  if (ec || !isWithin(real, base) || passesDanglingLink(base_, relative_)) return std::nullopt;
  return real;
}

// For operations that must fail loudly; `exists` and `isDirectory` use `realPath` and answer false
// instead.
stdfs::path File::accessPath() const {
  std::optional<stdfs::path> real = realPath();
  if (!real) refusePath(url());
  return *real;
}

std::string File::name() const {
  return native().filename().string();
}

// Takes what follows the last dot: "a.tar.gz" gives "gz", ".profile" gives "profile", and a name
// without a dot gives the empty string.
std::string File::extension() const {
  std::string n = name();
  size_t dot = n.rfind('.');
  return dot == std::string::npos ? std::string() : n.substr(dot + 1);
}

bool File::exists() const {
  std::optional<stdfs::path> real = realPath();
  std::error_code ec;
  return real && stdfs::exists(*real, ec);
}

bool File::isDirectory() const {
  std::optional<stdfs::path> real = realPath();
  std::error_code ec;
  return real && stdfs::is_directory(*real, ec);
}

bool File::isHidden() const {
  return startsWith(name(), ".");
}

std::vector<Ref<File>> File::getDirectoryListing() const {
  stdfs::path path = accessPath();
  // The order decides the error: a path leading out raises a SecurityError, a missing one 3003,
  // and a plain file 2038.
  if (!exists()) raiseMissing();
  if (!isDirectory()) raiseIoFailure();
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : stdfs::directory_iterator(path, ec)) {
    names.push_back(entry.path().filename().string());
  }
  if (ec) raiseIoFailure();
  // The iterator's order is unspecified; sorting makes listings repeatable.
  std::sort(names.begin(), names.end());
  std::vector<Ref<File>> files;
  for (const std::string& n : names) files.push_back(resolvePath(n));
  return files;
}

// Null at the base, so climbing cannot leave it. "a/b" gives "a", and "a" gives the base itself.
Ref<File> File::parent() const {
  if (relative_.empty()) return nullptr;
  size_t slash = relative_.rfind('/');
  std::string up = slash == std::string::npos ? std::string() : relative_.substr(0, slash);
  return runtime::adopt(new File(scheme_, base_, up));
}

void File::createDirectory() const {
  std::error_code ec;
  stdfs::create_directories(accessPath(), ec);
  // A directory that already exists is no error, so the outcome is checked rather than the call's
  // result.
  if (ec || !isDirectory()) raiseIoFailure();
}

void File::deleteFile() const {
  accessPath();  // refuses a link that leads out; the link itself is what gets removed
  if (!exists()) raiseMissing();
  std::error_code ec;
  // Removes by `native` because the resolved path would delete a link's target. `isDirectory`
  // follows links, so a link to a directory is refused like a directory.
  if (isDirectory() || !stdfs::remove(native(), ec) || ec) raiseIoFailure();
}

// Directories count as 0 bytes, while a missing file raises. The double is exact up to 2^53 bytes.
double File::size() const {
  stdfs::path path = accessPath();
  if (!exists()) raiseMissing();
  if (isDirectory()) return 0;
  std::error_code ec;
  auto bytes = stdfs::file_size(path, ec);
  if (ec) raiseIoFailure();
  return static_cast<double>(bytes);
}

// Reading `size` can raise, unlike `exists`, so runtime callers can test `exists` first.
RUNTIME_DEFINE_CLASS(
    File, "platform.fs::File",
    c.base<runtime::Object>()
        .factory<std::string>()
        .staticProperty("applicationDirectory",
                        [] { return runtime::Value(File::applicationDirectory()); })
        .staticProperty("applicationStorageDirectory",
                        [] { return runtime::Value(File::applicationStorageDirectory()); })
        .accessor("url", &File::url)
        .accessor("nativePath", &File::nativePath)
        .accessor("name", &File::name)
        .accessor("extension", &File::extension)
        .accessor("exists", &File::exists)
        .accessor("isDirectory", &File::isDirectory)
        .accessor("isHidden", &File::isHidden)
        .accessor("parent", &File::parent)
        .accessor("size", &File::size)
        .method("resolvePath", &File::resolvePath)
        .method("createDirectory", &File::createDirectory)
        .method("deleteFile", &File::deleteFile))

}  // namespace platform::fs
