/*
 * Restricts the request method to the two supported values and registers the request's properties
 * with the runtime.
 */
#include "platform/net/URLRequest.h"

#include "platform/net/URLRequestMethod.h"
#include "runtime/core/Error.h"

namespace platform::net {

void URLRequest::setMethod(const std::string& method) {
  // The match is case-sensitive: "post" is refused and the old method kept. HttpTransfer relies on
  // this, as it treats whatever is not POST as a GET.
  if (method != URLRequestMethod::GET && method != URLRequestMethod::POST) {
    runtime::raise<runtime::ArgumentError>("Parameter method must be one of the accepted values.",
                                           2008);
  }
  method_ = method;
}

// Properties are registered with their setters, so the same rules apply here: assigning 0 to
// idleTimeout stores 30000.
RUNTIME_DEFINE_CLASS(URLRequest, "platform.net::URLRequest",
                     c.base<runtime::Object>()
                         .factory<std::string>()
                         .accessor("url", &URLRequest::url, &URLRequest::setUrl)
                         .accessor("method", &URLRequest::method, &URLRequest::setMethod)
                         .accessor("contentType", &URLRequest::contentType,
                                   &URLRequest::setContentType)
                         .accessor("data", &URLRequest::data, &URLRequest::setData)
                         .accessor("idleTimeout", &URLRequest::idleTimeout,
                                   &URLRequest::setIdleTimeout))

}  // namespace platform::net
