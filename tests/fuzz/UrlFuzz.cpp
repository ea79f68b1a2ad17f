// Addresses and paths: file URLs, paths resolved below a base, percent escapes, query variables.
#include <string>

#include "FuzzTarget.h"
#include "platform/fs/File.h"
#include "platform/fs/UrlCoding.h"
#include "platform/net/URLVariables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using platform::fs::File;
  // A static initialiser runs once, on the first input and before any File is used, so later
  // inputs see the same two base directories.
  static const bool bases = [] {
    File::setApplicationDirectory("/nonexistent/clinic-fuzz/app");
    File::setApplicationStorageDirectory("/nonexistent/clinic-fuzz/storage");
    return true;
  }();
  (void)bases;
  std::string input(fuzz::text(data, size));
  fuzz::expectingRuntimeErrors([&] { File::applicationDirectory()->resolvePath(input)->url(); });
  fuzz::expectingRuntimeErrors([&] { runtime::make<File>(input)->accessPath(); });
  fuzz::expectingRuntimeErrors([&] { runtime::make<platform::net::URLVariables>(input); });
  // Both calls stand outside the wrappers: even a runtime error from them is a finding, so
  // malformed escapes must decode without one.
  platform::fs::percentEncode(platform::fs::percentDecode(input, true));
  return 0;
}
