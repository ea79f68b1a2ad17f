#pragma once

#include <span>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObject.h"
#include "platform/fs/File.h"
#include "runtime/core/Function.h"
#include "runtime/formats/XML.h"
#include "runtime/formats/XMLList.h"

namespace components {

class FileDownloader;

// The cross-promotion content: a small web content file (a `timestamp` and the banner's
// address in `minibaner`) and its banner picture, kept in "dwn/" under the application storage
// so that the banner shows without a network, and refreshed when the server's timestamp is
// greater. A check always ends in `complete`, which hands the decoded banner to the mini banner.
//
// The cache never holds a half-written or unchecked file: the content file is parsed and the
// picture's address and bytes checked first, both are downloaded beside the cache, and the
// content file is committed only after its picture. Checks run one at a time: an `update`
// asked for during a check runs when it ends.
class WebProxy : public runtime::Object {
 public:
  static constexpr double MAX_CONTENT_BYTES = 64 * 1024;
  static constexpr double MAX_BANNER_BYTES = 2 * 1024 * 1024;

  // Raises "Error: Instantiation failed" once `init` has made the instance.
  WebProxy();

  // Starts the first check; raises "Error: webcontentUrl cannot be null" without an address.
  static void init();
  // Starts another check; its completion goes to `onUpdateBanner`.
  static void update();
  // "2:[WEB]" and the values joined with ",", to `loger` (and the trace when `verbose`).
  static void print(std::span<const runtime::Value> values);
  template <class... A>
  static void print(const A&... values) {
    runtime::Value list[] = {runtime::Value(), runtime::Value(values)...};
    print(std::span<const runtime::Value>(list + 1, sizeof...(A)));
  }
  // Forgets everything, as at program start (tests).
  static void reset();

  static inline bool isComplete = false;
  static inline bool verbose = false;
  static inline runtime::Ref<runtime::Function> onUpdateBanner;
  static inline runtime::Ref<runtime::Function> onComplete;
  static inline std::string webcontentUrl;
  static inline runtime::Ref<platform::fs::File> appDirectory;
  static inline bool localAssetsExist = false;
  static inline bool updating = false;
  static inline runtime::Ref<runtime::Function> loger;
  static inline runtime::Ref<platform::display::Bitmap> miniBanerBitmap;
  static inline runtime::Ref<platform::display::DisplayObject> miniBannerMovie;
  // Milliseconds without any answer from the content server before a request fails.
  static inline double requestTimeout = 15000;

 private:
  struct Check;
  static Check& state();

  static void check();
  static void loadWebContent(const std::string& url);
  static void compare();
  static void updateWebContent();
  static void loadFailed();
  static void loadUpdatedWebContent();
  static void updateWebAssets(const runtime::Ref<runtime::XML>& staged);
  static void commitWebAssets();
  static void loadLocalAssets();
  static void onMiniBanerComplete(const runtime::Ref<platform::display::DisplayObject>& content);
  static void webLoadingFailed();
  static void complete();

  static runtime::Ref<platform::fs::File> cacheFile(const std::string& name);
  static runtime::Ref<FileDownloader> download(const std::string& url, const std::string& name,
                                               double maxBytes);
  static bool bannerAddressAllowed(const std::string& address);
};

}  // namespace components
