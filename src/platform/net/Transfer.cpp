/*
 * Chooses the kind of transfer from the address's scheme, starts it and carries its reports to the
 * connection. The connection reference doubles as the state: while it is set the transfer may
 * report, and once cancel() or a final report clears it, later reports do nothing. Subclasses
 * report opening, bytes and status through calls that tell them whether to go on, then end with
 * one completion or failure.
 */
#include "platform/net/Transfer.h"

#include <cctype>

#include "platform/fs/UrlCoding.h"
#include "platform/net/FileTransfer.h"
#include "platform/net/HttpTransfer.h"
#include "platform/net/URLConnection.h"

namespace platform::net {

using runtime::Ref;

namespace {

// The lower-cased scheme of `url`, empty for a relative path.
std::string schemeOf(const std::string& url) {
  size_t colon = url.find(':');
  // A scheme starts with a letter, so "1:a" counts as a relative path.
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
    return "";
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    auto u = static_cast<unsigned char>(c);
    // "img/a:b" is relative because of the slash before its colon, while "App:/x" yields "app".
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return "";
    scheme += static_cast<char>(std::tolower(u));
  }
  return scheme;
}

// The local file a URL names; null for schemes that are neither local nor HTTP. SecurityError
// 3001 for a file outside the bases.
Ref<fs::File> localFile(const std::string& url, const std::string& scheme) {
  // The query and fragment are cut before any decoding, so "a.txt?v=2" names "a.txt" but an
  // encoded "%3F" stays part of the file name.
  std::string path = url.substr(0, url.find_first_of("?#"));
  Ref<fs::File> file;
  if (scheme.empty()) {
    file = fs::File::applicationDirectory()->resolvePath(fs::percentDecode(path));
  } else if (scheme == "app" || scheme == "app-storage" || scheme == "file") {
    file = runtime::make<fs::File>(path);
  }
  if (file) file->accessPath();  // a link that leads out is refused like a ".." step
  return file;
}

}  // namespace

std::string loadErrorText(int errorID, const std::string& url) {
  // Any id other than 2035 gets the stream text, as in "Error #2032: Stream Error. URL: a.txt".
  const char* what = errorID == 2035 ? "URL Not Found." : "Stream Error.";
  return "Error #" + std::to_string(errorID) + ": " + what + " URL: " + url;
}

Ref<Transfer> Transfer::start(const URLRequest& request, URLConnection& connection) {
  std::string scheme = schemeOf(request.url());
  Ref<Transfer> transfer;
  if (scheme == "http" || scheme == "https") {
    transfer = runtime::make<HttpTransfer>(connection, request);
  } else {
    // For an unknown scheme the file is null, and FileTransfer is still created with it.
    transfer =
        runtime::make<FileTransfer>(connection, localFile(request.url(), scheme), request.url());
  }
  // The connection stores the transfer only after this function returns, so begin() must not
  // report directly; reports have to wait for the loop.
  transfer->begin();
  return transfer;
}

// Connection and transfer refer to each other from here on, until cancel() or the final report
// breaks the cycle.
Transfer::Transfer(URLConnection& connection) : connection_(&connection) {}

void Transfer::cancel() {
  if (!connection_) return;
  // Cleared before stop(), so nothing that stop() sets off can still reach the connection. A
  // second call, or one after the final report, returns above.
  connection_ = nullptr;
  stop();
}

template <class F>
bool Transfer::report(F f) {
  // The local reference keeps the connection alive while `f` runs, even if a listener cancels and
  // clears the member.
  Ref<URLConnection> c = connection_;
  if (!c) return false;
  f(*c);
  return !cancelled();
}

bool Transfer::reportOpened() {
  return report([](URLConnection& c) { c.transferOpened(); });
}

bool Transfer::reportReceived(std::span<const uint8_t> bytes, double bytesTotal) {
  return report([&](URLConnection& c) { c.transferReceived(bytes, bytesTotal); });
}

bool Transfer::reportResponded(int status, const Ref<runtime::Array>& headers,
                               const std::string& responseURL, bool redirected) {
  return report(
      [&](URLConnection& c) { c.transferResponded(status, headers, responseURL, redirected); });
}

void Transfer::reportCompleted() {
  // The reference is taken out before the call, so a listener already sees this transfer as over,
  // and a second final report finds null and does nothing.
  if (Ref<URLConnection> c = std::exchange(connection_, nullptr)) c->transferCompleted();
}

void Transfer::reportFailed(const std::string& text, int errorID) {
  if (Ref<URLConnection> c = std::exchange(connection_, nullptr)) c->transferFailed(text, errorID);
}

}  // namespace platform::net
