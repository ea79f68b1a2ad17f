/*
 * Runs a chain of asynchronous loads that keeps a small XML content file and a banner picture on
 * disk in step with a server. A check first looks for the cached content file: if there is one,
 * its timestamp is compared with the server's, otherwise the download starts at once. New files
 * are fetched under staged names, tested, renamed over the cache, and the banner is then decoded
 * from there. A failed download falls back to the cached banner if there is one. The steps share
 * one Check record, and webcontentUrl must be set before init.
 */
#include "components/WebProxy.h"

#include <cmath>
#include <cstring>
#include <filesystem>

#include "components/FileDownloader.h"
#include "platform/display/Loader.h"
#include "platform/display/MovieClip.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/ext/Url.h"
#include "platform/net/URLLoader.h"
#include "runtime/core/Error.h"
#include "runtime/core/Trace.h"

namespace components {

using platform::events::Event;
using platform::events::IOErrorEvent;
using runtime::Ref;

namespace {

constexpr const char* kDownloadFolder = "dwn/";
constexpr const char* kMiniBannerName = "minibaner.png";
constexpr const char* kLocalWebcontentUrl = "webcontent.xml";
constexpr const char* kContentXmlUrl = "data.xml";
// Downloads wait beside the cache under these names until they are checked.
constexpr const char* kStagedSuffix = ".new";

// Folds both kinds of bad document into null: text the parser raises on, and text that parses but
// whose root is no element. Callers then need only one test.
Ref<runtime::XML> parseOrNull(const runtime::Value& data) {
  try {
    Ref<runtime::XML> xml = runtime::XML::parse(data.toString());
    return xml->nodeKind() == "element" ? xml : nullptr;
  } catch (const runtime::Exception&) {
    return nullptr;
  }
}

// A null document gives an empty text, which lets compare ask for the timestamp of a cache that
// could not be read.
std::string childText(const Ref<runtime::XML>& xml, const char* name) {
  return xml ? xml->child(name)->toString() : "";
}

// PNG or JPEG, by their signatures; the decoder checks the rest.
bool isPicture(const std::filesystem::path& path) {
  unsigned char head[8] = {};
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The byte count is tested before the bytes, so a PNG needs all 8 and a JPEG 3; a shorter file
  // fails instead of being judged by the zeros head was filled with.
  return (n == 8 && std::memcmp(head, png, 8) == 0) ||
         (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF);
}

void discard(const Ref<platform::fs::File>& file) {
  std::error_code ignored;
  std::filesystem::remove(file->native(), ignored);
}

}  // namespace

// One check at a time; `generation` tells its late events from those of an earlier one.
struct WebProxy::Check {
  Ref<WebProxy> instance;
  bool allowInstantiation = true;
  bool running = false;
  bool updateQueued = false;
  unsigned generation = 0;
  Ref<runtime::XML> webcontentXml;
  Ref<runtime::XML> localcontentXml;
  // Kept apart from localcontentXml because null there can mean either not read yet or read and
  // unreadable.
  bool localRead = false;
  // Owns the banner decoder while it works, as the event handlers in loadLocalAssets hold just a
  // raw pointer to it.
  Ref<platform::display::Loader> bannerLoader;
};

WebProxy::Check& WebProxy::state() {
  static Check c;
  return c;
}

WebProxy::WebProxy() {
  if (!state().allowInstantiation) runtime::raise("Error: Instantiation failed");
}

// With an address set, a second call returns without effect. The instance is made before
// allowInstantiation is lowered, since the constructor would raise otherwise, and appDirectory is
// set before check, because cacheFile resolves names against it.
void WebProxy::init() {
  if (webcontentUrl.empty()) runtime::raise("Error: webcontentUrl cannot be null");
  if (state().instance) return;
  state().instance = runtime::make<WebProxy>();
  state().allowInstantiation = false;
  appDirectory = platform::fs::File::applicationStorageDirectory();
  check();
}

void WebProxy::update() {
  print("---- UPDATE -----");
  if (!state().instance) {
    print("-- not started still");
    return;
  }
  // Set before the running test and lowered in this class only by reset, so from here on
  // completions go to onUpdateBanner, that of a check already under way included.
  updating = true;
  if (state().running) {
    print("-- check under way, update follows");
    state().updateQueued = true;
    return;
  }
  check();
}

void WebProxy::print(std::span<const runtime::Value> values) {
  std::string joined;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) joined += ",";
    if (!values[i].isNullish()) joined += values[i].toString();
  }
  if (verbose) runtime::traceLine("2:[WEB] " + joined);
  if (loger) (*loger)("2:[WEB]" + joined);
}

void WebProxy::reset() {
  state() = Check{};
  isComplete = verbose = localAssetsExist = updating = false;
  requestTimeout = 15000;
  onUpdateBanner = onComplete = loger = nullptr;
  webcontentUrl.clear();
  appDirectory = nullptr;
  miniBanerBitmap = nullptr;
  miniBannerMovie = nullptr;
}

void WebProxy::check() {
  Check& c = state();
  c.running = true;
  // Handlers capture this number when they are made and compare it on arrival; raising it silences
  // the loads of earlier checks without having to cancel them.
  ++c.generation;
  c.webcontentXml = c.localcontentXml = nullptr;
  c.localRead = false;
  print("ContentXmlUrl ::" + cacheFile(kContentXmlUrl)->url());
  Ref<platform::fs::File> cached = cacheFile(kLocalWebcontentUrl);
  if (cached->exists()) {
    print("Check for update");
    // The content file alone stands for both assets, because commitWebAssets puts it in place only
    // after the picture.
    localAssetsExist = true;
    loadWebContent(cached->url());
  } else {
    print("First loading");
    updateWebContent();
  }
}

// Starts the cached and the server copy side by side; either may finish first. The cached copy
// reports to compare whether or not it could be read, while a failed server copy ends the wait at
// once through webLoadingFailed.
void WebProxy::loadWebContent(const std::string& url) {
  print("-- loadind local & web webcontent.xml files");
  unsigned gen = state().generation;
  auto local = runtime::make<platform::net::URLLoader>();
  auto readLocal = [gen](const Ref<runtime::XML>& xml) {
    if (gen != state().generation) return;
    // An unreadable cache counts as older than anything the server has.
    state().localcontentXml = xml;
    state().localRead = true;
    compare();
  };
  platform::net::URLLoader* localLoader = local.get();  // alive while it dispatches
  local->addEventListener(Event::COMPLETE, runtime::fn([readLocal, localLoader](Event*) {
                            readLocal(parseOrNull(localLoader->data()));
                          }));
  local->addEventListener(IOErrorEvent::IO_ERROR,
                          runtime::fn([readLocal](Event*) { readLocal(nullptr); }));
  local->load(runtime::make<platform::net::URLRequest>(url));

  auto web = runtime::make<platform::net::URLLoader>();
  platform::net::URLLoader* webLoader = web.get();
  web->addEventListener(Event::COMPLETE, runtime::fn([gen, webLoader](Event*) {
                          if (gen != state().generation) return;
                          state().webcontentXml = parseOrNull(webLoader->data());
                          if (state().webcontentXml) return compare();
                          print("IO error: ", "web content is no XML document");
                          webLoadingFailed();
                        }));
  web->addEventListener(IOErrorEvent::IO_ERROR, runtime::fn([gen](IOErrorEvent* e) {
                          if (gen != state().generation) return;
                          print("IO error: " + e->text());
                          webLoadingFailed();
                        }));
  auto request = runtime::make<platform::net::URLRequest>(webcontentUrl);
  request->setIdleTimeout(requestTimeout);
  web->load(request);
}

void WebProxy::compare() {
  Check& c = state();
  if (!c.webcontentXml || !c.localRead) return;
  print("-- loadind webcontent.xml files complete");
  std::string remote = childText(c.webcontentXml, "timestamp");
  std::string cached = childText(c.localcontentXml, "timestamp");
  print("WEB", remote, "::: LOCAL", cached);
  double remoteTime = runtime::Value(remote).toNumber();
  // Without a parsed cache the value is NAN outright, not whatever an empty text would convert to.
  // Cached 1600 against remote 1700 updates, 1700 against 1700 does not, and NAN against a numeric
  // remote value updates.
  double cachedTime = c.localcontentXml ? runtime::Value(cached).toNumber() : NAN;
  // A cached timestamp that is no number counts as older; a remote one never updates.
  if (!std::isnan(remoteTime) && (std::isnan(cachedTime) || remoteTime > cachedTime)) {
    print("-- need update");
    return updateWebContent();
  }
  print("-- do not need update");
  if (miniBanerBitmap || miniBannerMovie) {
    complete();
    print("-- banner alredy loaded");
  } else {
    loadLocalAssets();
  }
}

// Fetches the content file to disk even when compare has just read it, because the later steps
// work on the staged file. download has already called load when the handlers are set, so this
// relies on FileDownloader reporting after that call returns.
void WebProxy::updateWebContent() {
  print("Updating web content");
  unsigned gen = state().generation;
  auto loader = download(webcontentUrl, kLocalWebcontentUrl, MAX_CONTENT_BYTES);
  loader->onComplete = runtime::fn([gen] {
    if (gen == state().generation) loadUpdatedWebContent();
  });
  loader->onFail = runtime::fn([gen] {
    if (gen == state().generation) loadFailed();
  });
}

// Common end of a failed download, a refused address or a failed commit. The cached content file
// keeps its old timestamp, so a later check that finds a newer one on the server makes another
// attempt.
void WebProxy::loadFailed() {
  print("-- loading failed, localAssetsExist:", localAssetsExist);
  discard(cacheFile(std::string(kLocalWebcontentUrl) + kStagedSuffix));
  discard(cacheFile(std::string(kMiniBannerName) + kStagedSuffix));
  if (localAssetsExist)
    loadLocalAssets();
  else
    complete();
}

// Reads the staged file back from disk and parses it, so what is tested here is the same file that
// commitWebAssets later renames into the cache.
void WebProxy::loadUpdatedWebContent() {
  print("-- complete updating web content");
  print("Loading local webcontent.xml file");
  unsigned gen = state().generation;
  auto loader = runtime::make<platform::net::URLLoader>();
  platform::net::URLLoader* self = loader.get();
  loader->addEventListener(IOErrorEvent::IO_ERROR, runtime::fn([gen](IOErrorEvent* e) {
                             if (gen != state().generation) return;
                             print("ERROR:: Loading local webcontent.xml failed");
                             print("IO error: " + e->text());
                             loadFailed();
                           }));
  loader->addEventListener(Event::COMPLETE, runtime::fn([gen, self](Event*) {
                             if (gen != state().generation) return;
                             Ref<runtime::XML> staged = parseOrNull(self->data());
                             if (staged) return updateWebAssets(staged);
                             print("ERROR:: web content is no XML document");
                             loadFailed();
                           }));
  loader->load(runtime::make<platform::net::URLRequest>(
      cacheFile(std::string(kLocalWebcontentUrl) + kStagedSuffix)->url()));
}

void WebProxy::updateWebAssets(const Ref<runtime::XML>& staged) {
  state().localcontentXml = staged;
  print("-- complete loading local webcontent.xml file");
  print("Updating web assets");
  Ref<platform::fs::File> banner = cacheFile(kMiniBannerName);
  print("appFile::" + banner->url());
  std::string address = childText(staged, "minibaner");
  // The address comes from the server's document, so it is checked before a request is made. A
  // refusal discards the staged content file too and leaves the cache as it was.
  if (!bannerAddressAllowed(address)) {
    print("ERROR:: banner address refused:", address);
    print("ERROR:: data loading failed");
    return loadFailed();
  }
  unsigned gen = state().generation;
  auto loader = download(address, kMiniBannerName, MAX_BANNER_BYTES);
  loader->onComplete = runtime::fn([gen] {
    if (gen == state().generation) commitWebAssets();
  });
  loader->onFail = runtime::fn([gen] {
    if (gen != state().generation) return;
    print("ERROR:: data loading failed");
    loadFailed();
  });
}

// The picture goes into the cache before the content file that names it.
void WebProxy::commitWebAssets() {
  Ref<platform::fs::File> picture = cacheFile(kMiniBannerName);
  Ref<platform::fs::File> content = cacheFile(kLocalWebcontentUrl);
  std::filesystem::path stagedPicture = picture->native().string() + kStagedSuffix;
  std::filesystem::path stagedContent = content->native().string() + kStagedSuffix;
  if (!isPicture(stagedPicture)) {
    print("ERROR:: banner is no PNG or JPEG picture");
    print("ERROR:: data loading failed");
    return loadFailed();
  }
  std::error_code error;
  std::filesystem::rename(stagedPicture, picture->native(), error);
  // Runs only if the picture was renamed. Should this second rename fail, the new picture stands
  // beside the old content file or none, and either way a later check can download again.
  if (!error) std::filesystem::rename(stagedContent, content->native(), error);
  if (error) {
    print("ERROR:: data loading failed");
    return loadFailed();
  }
  localAssetsExist = true;
  print("-- complete updating web assets");
  loadLocalAssets();
}

// Works in two steps: a URLLoader reads the cached picture as bytes, then a display Loader decodes
// them. An error event in either step completes the check without a new banner.
void WebProxy::loadLocalAssets() {
  print("Loading local assets");
  Ref<platform::fs::File> banner = cacheFile(kMiniBannerName);
  print("Local assets:", banner->nativePath());
  unsigned gen = state().generation;
  auto decoder = runtime::make<platform::display::Loader>();
  state().bannerLoader = decoder;
  platform::display::Loader* loader = decoder.get();
  decoder->contentLoaderInfo()->addEventListener(Event::COMPLETE,
                                                 runtime::fn([gen, loader](Event*) {
                                                   if (gen == state().generation)
                                                     onMiniBanerComplete(loader->content());
                                                 }));
  decoder->contentLoaderInfo()->addEventListener(IOErrorEvent::IO_ERROR, runtime::fn([gen](Event*) {
                                                   if (gen == state().generation) complete();
                                                 }));
  auto bytes = runtime::make<platform::net::URLLoader>();
  bytes->setDataFormat("binary");
  platform::net::URLLoader* reader = bytes.get();
  bytes->addEventListener(Event::COMPLETE, runtime::fn([gen, reader, loader](Event*) {
                            // This test also guards the raw decoder pointer: complete raises the
                            // generation and then drops bannerLoader, so a late event returns
                            // before touching it.
                            if (gen != state().generation) return;
                            loader->loadBytes(reader->data().asRef<runtime::ByteArray>());
                          }));
  bytes->addEventListener(IOErrorEvent::IO_ERROR, runtime::fn([gen](Event*) {
                            if (gen == state().generation) complete();
                          }));
  bytes->load(runtime::make<platform::net::URLRequest>(banner->url()));
}

void WebProxy::onMiniBanerComplete(const Ref<platform::display::DisplayObject>& content) {
  if (auto movie = runtime::dynamicRef<platform::display::MovieClip>(content)) {
    miniBannerMovie = movie;
  } else if (auto bitmap = runtime::dynamicRef<platform::display::Bitmap>(content)) {
    miniBanerBitmap = runtime::make<platform::display::Bitmap>(bitmap->bitmapData(), "auto", true);
  }
  complete();
}

// Reached only from loadWebContent, before this check has staged anything, so unlike loadFailed it
// has nothing to discard. A banner already in memory is kept.
void WebProxy::webLoadingFailed() {
  print("-- web loading failed, localAssetsExist:", localAssetsExist);
  if (localAssetsExist) {
    if (!miniBanerBitmap && !miniBannerMovie) return loadLocalAssets();
    print("-- banner alredy loaded");
  }
  complete();
}

// The record is settled before the callback runs: with running already false, a callback that
// calls update starts a new check at once instead of queueing one.
void WebProxy::complete() {
  Check& c = state();
  ++c.generation;  // whatever of this check is still under way reports nothing more
  c.running = false;
  c.bannerLoader = nullptr;
  print("COMPLETE", miniBanerBitmap, miniBannerMovie);
  isComplete = true;
  Ref<runtime::Function> callback = updating ? onUpdateBanner : onComplete;
  if (callback) (*callback)();
  if (std::exchange(c.updateQueued, false)) check();
}

Ref<platform::fs::File> WebProxy::cacheFile(const std::string& name) {
  return appDirectory->resolvePath(std::string(kDownloadFolder) + name);
}

// Downloads into the staging name beside the cache file `name`.
Ref<FileDownloader> WebProxy::download(const std::string& url, const std::string& name,
                                       double maxBytes) {
  auto loader = runtime::make<FileDownloader>(url, cacheFile(name + kStagedSuffix), maxBytes);
  loader->idleTimeout = requestTimeout;
  loader->load();
  return loader;
}

// Only a web address on the content server itself, over https or the content file's own scheme.
bool WebProxy::bannerAddressAllowed(const std::string& address) {
  platform::ext::Url banner = platform::ext::Url::parse(address);
  platform::ext::Url content = platform::ext::Url::parse(webcontentUrl);
  bool web = banner.scheme == "https" || banner.scheme == "http";
  // An empty host is refused, so two addresses without a host cannot match each other. If the
  // content file is on https, an http banner on the same authority is refused; if it is on http,
  // both schemes pass.
  return web && !banner.host.empty() && banner.authority() == content.authority() &&
         (banner.scheme == "https" || banner.scheme == content.scheme);
}

}  // namespace components
