/*
 * Collects the bytes of a load in a buffer and converts them once, when the transfer completes.
 * The format is read only at that moment, so changing it during a load still counts. Until then
 * `data` keeps the result of the previous load.
 */
#include "platform/net/URLLoader.h"

#include "platform/net/URLLoaderDataFormat.h"
#include "platform/net/URLVariables.h"
#include "runtime/formats/ByteArray.h"
#include "runtime/core/Error.h"

namespace platform::net {

URLLoader::URLLoader(const runtime::Ref<URLRequest>& request) {
  // Null is allowed here and starts nothing, whereas load() raises TypeError 2007 for it.
  if (request) load(request);
}

void URLLoader::setDataFormat(const std::string& format) {
  // Compares the exact text, so "Text" is refused, and the old format then stays in place.
  if (format != URLLoaderDataFormat::TEXT && format != URLLoaderDataFormat::BINARY &&
      format != URLLoaderDataFormat::VARIABLES) {
    runtime::raise<runtime::ArgumentError>(
        "Parameter dataFormat must be one of the accepted values.", 2008);
  }
  dataFormat_ = format;
}

void URLLoader::load(const runtime::Ref<URLRequest>& request) {
  startTransfer(request);
  // Clearing after the start loses nothing, since bytes arrive only later, from the loop.
  buffer_.clear();
}

void URLLoader::received(std::span<const uint8_t> bytes) {
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void URLLoader::completed() {
  // Moves the bytes out and leaves the buffer empty. If decoding variables raises below, `data_`
  // keeps its earlier value.
  auto bytes = runtime::make<runtime::ByteArray>(std::exchange(buffer_, {}));
  if (dataFormat_ == URLLoaderDataFormat::BINARY)
    data_ = bytes;
  else if (dataFormat_ == URLLoaderDataFormat::VARIABLES)
    data_ = runtime::make<URLVariables>(bytes->toString());
  else
    data_ = bytes->toString();
}

RUNTIME_DEFINE_CLASS(URLLoader, "platform.net::URLLoader",
                     c.base<URLConnection>()
                         .factory<runtime::Ref<URLRequest>>()
                         .accessor("dataFormat", &URLLoader::dataFormat, &URLLoader::setDataFormat)
                         .accessor("data", &URLLoader::data)
                         .method("load", &URLLoader::load)
                         .method("close", &URLLoader::close))

}  // namespace platform::net
