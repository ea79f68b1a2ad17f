#pragma once

#include <optional>
#include <string>

#include "platform/events/Event.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/net/URLLoader.h"
#include "runtime/core/Function.h"
#include "runtime/formats/XML.h"

namespace components {

// The deployment settings: one XML file whose root's child elements are the keys, read once at
// start-up. Loading is asynchronous and falls back once to an alternative file; the getters give
// their empty values (nullopt, NaN, false) until a document is held.
class SetupProxy {
 public:
  SetupProxy() = default;

  // Starts loading `setupXml` from the resource folder; `onComplete` is called with no arguments
  // once the document is parsed, `onError` with the IO error event when the alternative fails too.
  static void init(const std::string& setupXml, const runtime::Ref<runtime::Function>& onComplete,
                   const runtime::Ref<runtime::Function>& onError);
  // The file to load once when the first one fails.
  static void setAlternativeXml(const std::string& alternativeXml);

  // The text of the child element `name`, "" when there is none.
  static std::optional<std::string> getString(const std::string& name);
  // That text by the whole-string number rule ("" gives 0, no number gives NaN).
  static double getNumber(const std::string& name);
  // True exactly for the text "true".
  static bool getBoolean(const std::string& name);
  // The child element `name` decoded by the XML object mapper, typed by its "class" attribute or
  // its name; null before the document is held. A key that is missing or given twice raises
  // TypeError 1034; one that names no class (every plain setting) TypeError 1007.
  static runtime::Value getObject(const std::string& name);
  // A setup document is held: a file arrived and parsed. A file that does not parse counts as a
  // failed load (the alternative is tried, then `onError` is called), so this stays false.
  static bool loaded() { return state().loaded; }

  // The loader's handlers.
  static void onXmlLoad(platform::events::Event* e);
  static void errorAction(platform::events::IOErrorEvent* e);

  // Forgets the loader, the document, the callbacks and the alternative, as at program start
  // (restarts and tests).
  static void reset();

 private:
  struct State {
    runtime::Ref<platform::net::URLLoader> xmlLoader;
    std::string setupXml;
    runtime::Ref<runtime::XML> xml;
    runtime::Ref<runtime::Function> onComplete;
    runtime::Ref<runtime::Function> onError;
    std::string alternativeXml;
    bool loadingAlternative = false;
    bool loaded = false;
  };
  static State& state();
};

}  // namespace components
