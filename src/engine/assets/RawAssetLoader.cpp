/*
 * Carries one raw asset through a chain of event callbacks to one call of the completion callback.
 * `start` branches on the kind of value: a class is constructed on the spot, while a string goes
 * to `loadUrl`, whose bytes `onUrlLoaderComplete` hands to the sound or image decoder or passes on
 * unchanged. The extension in the URL, not the data, picks the decoder. All paths end in
 * `complete`: directly, through `fail`, or through `completeLater` for results known before
 * `start` returns. Each stage takes its listeners off before its outcome is reported.
 */
#include "engine/assets/RawAssetLoader.h"

#include <algorithm>
#include <cctype>

#include "platform/app/Timeouts.h"
#include "platform/display/Loader.h"
#include "platform/display/LoaderContext.h"
#include "platform/events/ErrorEvent.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/events/ProgressEvent.h"
#include "platform/media/Sound.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLLoaderDataFormat.h"
#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"

namespace engine::assets {

using platform::events::Event;
using platform::events::IOErrorEvent;
using platform::events::ProgressEvent;
using runtime::Ref;
using runtime::Value;

namespace {

// An exception without an error object falls back to its `what()` text.
std::string messageOf(const runtime::Exception& e) {
  return e.error() ? e.error()->message() : std::string(e.what());
}

}  // namespace

RawAssetLoader::RawAssetLoader(bool checkPolicyFile, Log log, Progress onProgress,
                               Complete onComplete)
    : checkPolicyFile_(checkPolicyFile),
      log_(std::move(log)),
      onProgress_(std::move(onProgress)),
      onComplete_(std::move(onComplete)) {}

void RawAssetLoader::load(const Value& rawAsset, bool checkPolicyFile, Log log, Progress onProgress,
                          Complete onComplete) {
  // The caller gets no handle to the new object, so the outcome reaches it through the callbacks
  // alone.
  runtime::make<RawAssetLoader>(checkPolicyFile, std::move(log), std::move(onProgress),
                                std::move(onComplete))
      ->start(rawAsset);
}

std::string RawAssetLoader::extensionOf(const std::string& url) {
  // "img/Hero.PNG?v=2" gives "PNG?v=2" here, "png?v=2" after lower-casing and "png" after the cut.
  // A URL without a dot is kept whole.
  std::string extension = url.substr(url.rfind('.') == std::string::npos ? 0 : url.rfind('.') + 1);
  // The lambda takes an unsigned char because `std::tolower` is undefined for negative values,
  // which a plain char of a non-ASCII name can have.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension.substr(0, extension.find('?'));
}

void RawAssetLoader::start(const Value& rawAsset) {
  if (auto* cls = rawAsset.as<runtime::ClassInfo>()) {
    try {
      completeLater(cls->construct());
    } catch (const runtime::Exception& e) {
      log_("Cannot create embedded asset '" + cls->name() + "': " + messageOf(e));
      // Failures complete as well, with null, so a caller that waits for this asset can move on.
      completeLater(nullptr);
    }
  } else if (rawAsset.isString()) {
    loadUrl(rawAsset.asString());
  } else {
    log_("Ignoring unsupported asset type: " + runtime::getQualifiedClassName(rawAsset));
    completeLater(nullptr);
  }
}

void RawAssetLoader::loadUrl(const std::string& url) {
  // Kept in a field because the completion handler is not given the URL again.
  extension_ = extensionOf(url);
  urlLoader_ = runtime::make<platform::net::URLLoader>();
  // `onUrlLoaderComplete` reads the result as a ByteArray, which needs the binary format.
  urlLoader_->setDataFormat(platform::net::URLLoaderDataFormat::BINARY);
  urlLoader_->addEventListener(IOErrorEvent::IO_ERROR,
                               runtime::method(this, &RawAssetLoader::onIoError));
  urlLoader_->addEventListener(ProgressEvent::PROGRESS,
                               runtime::method(this, &RawAssetLoader::onLoadProgress));
  urlLoader_->addEventListener(Event::COMPLETE,
                               runtime::method(this, &RawAssetLoader::onUrlLoaderComplete));
  try {
    urlLoader_->load(runtime::make<platform::net::URLRequest>(url));
  } catch (const runtime::Exception& e) {
    // A request the platform refuses at once fails like one that fails later.
    removeUrlListeners();
    log_("IO error: " + messageOf(e));
    // Not `fail`, which would call the completion callback while the caller is still inside
    // `load`.
    completeLater(nullptr);
  }
}

void RawAssetLoader::onIoError(Event* event) {
  removeUrlListeners();
  auto* error = dynamic_cast<platform::events::ErrorEvent*>(event);
  fail(error ? error->text() : event->type());
}

void RawAssetLoader::onLoadProgress(Event* event) {
  auto* progress = dynamic_cast<ProgressEvent*>(event);
  // An unknown total gives no ratio.
  if (onProgress_ && progress && progress->bytesTotal() > 0) {
    onProgress_(progress->bytesLoaded() / progress->bytesTotal());
  }
}

void RawAssetLoader::onUrlLoaderComplete(Event*) {
  // Takes its own reference to the bytes, which the decoders then empty when they are done.
  Ref<runtime::ByteArray> bytes = urlLoader_->data().asRef<runtime::ByteArray>();
  removeUrlListeners();
  if (extension_ == "mp3") {
    decodeSound(bytes);
  } else if (extension_ == "jpg" || extension_ == "jpeg" || extension_ == "png" ||
             extension_ == "gif") {
    decodeImage(bytes);
  } else {
    // Any other extension leaves the bytes as they are; telling their format is up to the
    // receiver.
    complete(bytes);
  }
}

void RawAssetLoader::decodeSound(const Ref<runtime::ByteArray>& bytes) {
  auto sound = runtime::make<platform::media::Sound>();
  try {
    // Works synchronously, unlike the image path, so this method can report the result itself.
    sound->loadCompressedDataFromByteArray(bytes, bytes->length());
  } catch (const runtime::Exception& e) {
    // The compressed data is emptied on failure as on success, so it does not stay in memory
    // beside the result.
    bytes->clear();
    fail(messageOf(e));
    return;
  }
  bytes->clear();
  complete(sound);
}

void RawAssetLoader::decodeImage(const Ref<runtime::ByteArray>& bytes) {
  // Decoding goes on after this method returns, so the bytes and the loader are kept in fields
  // until one of the two handlers runs.
  bytes_ = bytes;
  loader_ = runtime::make<platform::display::Loader>();
  auto context = runtime::make<platform::display::LoaderContext>(checkPolicyFile_);
  // Has the bitmap decoded before COMPLETE is dispatched instead of when it is first drawn.
  context->imageDecodingPolicy = "onLoad";
  const auto& info = loader_->contentLoaderInfo();
  info->addEventListener(Event::COMPLETE, runtime::method(this, &RawAssetLoader::onLoaderComplete));
  info->addEventListener(IOErrorEvent::IO_ERROR,
                         runtime::method(this, &RawAssetLoader::onLoaderError));
  loader_->loadBytes(bytes, context);
}

void RawAssetLoader::onLoaderComplete(Event*) {
  bytes_->clear();
  removeLoaderListeners();
  complete(loader_->content());
}

void RawAssetLoader::onLoaderError(Event* event) {
  bytes_->clear();
  removeLoaderListeners();
  auto* error = dynamic_cast<platform::events::ErrorEvent*>(event);
  fail(error ? error->text() : event->type());
}

void RawAssetLoader::removeUrlListeners() {
  // Removal relies on `runtime::method` giving a listener that matches the one `loadUrl`
  // registered for the same object and member.
  urlLoader_->removeEventListener(IOErrorEvent::IO_ERROR,
                                  runtime::method(this, &RawAssetLoader::onIoError));
  urlLoader_->removeEventListener(ProgressEvent::PROGRESS,
                                  runtime::method(this, &RawAssetLoader::onLoadProgress));
  urlLoader_->removeEventListener(Event::COMPLETE,
                                  runtime::method(this, &RawAssetLoader::onUrlLoaderComplete));
}

void RawAssetLoader::removeLoaderListeners() {
  const auto& info = loader_->contentLoaderInfo();
  info->removeEventListener(Event::COMPLETE,
                            runtime::method(this, &RawAssetLoader::onLoaderComplete));
  info->removeEventListener(IOErrorEvent::IO_ERROR,
                            runtime::method(this, &RawAssetLoader::onLoaderError));
}

void RawAssetLoader::completeLater(const Value& asset) {
  // The closure's reference keeps this object alive until the timer fires, as `load` holds none
  // after it returns.
  Ref<RawAssetLoader> self(this);
  platform::app::setTimeout(runtime::fn([self, asset] { self->complete(asset); }), 1);
}

void RawAssetLoader::complete(const Value& asset) {
  // Released once used: it holds on to the caller.
  Complete done = std::move(onComplete_);
  done(asset);
}

void RawAssetLoader::fail(const std::string& text) {
  // Decoding errors pass through here too and get the same prefix as failed requests.
  log_("IO error: " + text);
  complete(nullptr);
}

}  // namespace engine::assets
