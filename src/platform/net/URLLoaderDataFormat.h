#pragma once

namespace platform::net {

// What URLLoader.data holds once a load completes.
class URLLoaderDataFormat {
 public:
  static constexpr const char* TEXT = "text";            // a String (UTF-8)
  static constexpr const char* BINARY = "binary";        // a ByteArray
  static constexpr const char* VARIABLES = "variables";  // URLVariables decoded from the text
};

}  // namespace platform::net
