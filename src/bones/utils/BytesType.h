#pragma once

#include <string>

#include "runtime/formats/ByteArray.h"

namespace bones::utils {

// Names of the image types a skeleton package may start with.
class BytesType {
 public:
  static constexpr const char* SWF = "swf";
  static constexpr const char* PNG = "png";
  static constexpr const char* JPG = "jpg";
  static constexpr const char* ATF = "atf";
  static constexpr const char* ZIP = "zip";

  // The type recognised by the first four bytes (missing bytes read as 0), or "" for none;
  // the null-reference error for null.
  static std::string getType(const runtime::Ref<runtime::ByteArray>& bytes);
};

}  // namespace bones::utils
