#pragma once

#include <functional>
#include <string>

#include "runtime/formats/ByteArray.h"
#include "runtime/core/Value.h"

namespace platform::display {
class Loader;
}
namespace platform::events {
class Event;
}
namespace platform::net {
class URLLoader;
}

namespace engine::assets {

// One load of a raw asset for the asset manager: a class of embedded data gives a new instance
// of it, a URL its bytes, of which "mp3" bytes become a Sound and "jpg", "jpeg", "png" and "gif"
// bytes a decoded Bitmap. It completes exactly once, never inside `load`, with the asset or, after
// a failure it has logged, with null.
class RawAssetLoader : public runtime::Object {
 public:
  using Log = std::function<void(const std::string&)>;
  using Progress = std::function<void(double)>;
  using Complete = std::function<void(const runtime::Value&)>;

  // `onProgress` (may be empty) receives the share of a URL's bytes loaded so far.
  static void load(const runtime::Value& rawAsset, bool checkPolicyFile, Log log,
                   Progress onProgress, Complete onComplete);

  // The lower-cased text after the URL's last dot, cut at its first "?".
  static std::string extensionOf(const std::string& url);

  RawAssetLoader(bool checkPolicyFile, Log log, Progress onProgress, Complete onComplete);

 private:
  void start(const runtime::Value& rawAsset);
  void loadUrl(const std::string& url);
  void onIoError(platform::events::Event* event);
  void onLoadProgress(platform::events::Event* event);
  void onUrlLoaderComplete(platform::events::Event* event);
  void decodeSound(const runtime::Ref<runtime::ByteArray>& bytes);
  void decodeImage(const runtime::Ref<runtime::ByteArray>& bytes);
  void onLoaderComplete(platform::events::Event* event);
  void onLoaderError(platform::events::Event* event);
  void removeUrlListeners();
  void removeLoaderListeners();
  // On the next turn of the loop, for results that are already there.
  void completeLater(const runtime::Value& asset);
  void complete(const runtime::Value& asset);
  void fail(const std::string& text);

  bool checkPolicyFile_;
  Log log_;
  Progress onProgress_;
  Complete onComplete_;
  std::string extension_;
  runtime::Ref<platform::net::URLLoader> urlLoader_;
  runtime::Ref<platform::display::Loader> loader_;
  runtime::Ref<runtime::ByteArray> bytes_;
};

}  // namespace engine::assets
