#pragma once

namespace platform::fs {

// How a FileStream opens its file.
class FileMode {
 public:
  // Reading only; the file must exist.
  static constexpr const char* READ = "read";
  // Writing from the start; creates the file (and missing folders) and drops earlier content.
  static constexpr const char* WRITE = "write";
  // Writing at the end; creates the file and missing folders.
  static constexpr const char* APPEND = "append";
  // Reading and writing at the position; creates the file and missing folders, keeps content.
  static constexpr const char* UPDATE = "update";
};

}  // namespace platform::fs
