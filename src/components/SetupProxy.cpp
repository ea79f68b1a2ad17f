/*
 * Loads an XML settings file into one shared state and answers lookups from it. init starts the
 * loader, whose events lead to onXmlLoad or errorAction; a parse error is turned into an IO error,
 * so both kinds of failure take the same path. The first failure switches the same loader to the
 * alternative file if one is set, and the next one reaches the owner's callback. Lookups by name
 * read the parsed document directly, without a cache.
 */
#include "components/SetupProxy.h"

#include <cmath>

#include "platform/net/URLRequest.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"
#include "runtime/formats/XMLList.h"
#include "xmlmapper/XmlMapper.h"

namespace components {

using platform::events::Event;
using platform::events::IOErrorEvent;
using platform::net::URLLoader;
using platform::net::URLRequest;
using runtime::Ref;

SetupProxy::State& SetupProxy::state() {
  static State s;
  return s;
}

void SetupProxy::init(const std::string& setupXml, const Ref<runtime::Function>& onComplete,
                      const Ref<runtime::Function>& onError) {
  State& s = state();
  // A loader from an earlier start must not report into this one.
  if (s.xmlLoader) s.xmlLoader->close();
  // The document of an earlier start is not cleared here: the getters go on reading it until a new
  // one has parsed.
  s.setupXml = setupXml;
  s.onComplete = onComplete;
  s.onError = onError;
  s.xmlLoader = runtime::make<URLLoader>();
  s.xmlLoader->addEventListener(Event::COMPLETE, runtime::fn(&SetupProxy::onXmlLoad));
  s.xmlLoader->addEventListener(IOErrorEvent::IO_ERROR, runtime::fn(&SetupProxy::errorAction));
  s.xmlLoader->load(runtime::make<URLRequest>(setupXml));
  s.loadingAlternative = false;
}

// Has to be called before the first file fails, because errorAction reads the name at that moment.
void SetupProxy::setAlternativeXml(const std::string& alternativeXml) {
  state().alternativeXml = alternativeXml;
}

std::optional<std::string> SetupProxy::getString(const std::string& name) {
  const State& s = state();
  if (!s.xml) return std::nullopt;
  return s.xml->child(name)->toString();
}

double SetupProxy::getNumber(const std::string& name) {
  auto text = getString(name);
  return text ? runtime::toNumber(*text) : std::nan("");
}

bool SetupProxy::getBoolean(const std::string& name) {
  auto text = getString(name);
  // The comparison is exact, so "TRUE", "1" and " true" all give false.
  return text && *text == "true";
}

runtime::Value SetupProxy::getObject(const std::string& name) {
  const State& s = state();
  if (!s.xml) return runtime::null;
  auto elements = s.xml->elements(name);
  // Exactly one match can be converted: none raises with "XMLList@0" in the message, two with
  // "XMLList@2".
  if (elements->length() != 1)
    runtime::raise<runtime::TypeError>("Type Coercion failed: cannot convert XMLList@" +
                                           std::to_string(elements->length()) + " to XML.",
                                       1034);
  return xmlmapper::XmlMapper::instance().fromXML(elements->at(0));
}

void SetupProxy::onXmlLoad(Event*) {
  State& s = state();
  Ref<runtime::XML> xml;
  try {
    // The try block covers the parsing alone, so an exception raised by the owner's callback is
    // not mistaken for a malformed file.
    xml = runtime::XML::parse(s.xmlLoader->data().toString());
  } catch (const runtime::Exception& e) {
    // A malformed file is a failed load: try the alternative, then report it.
    Ref<IOErrorEvent> failure = runtime::make<IOErrorEvent>(
        IOErrorEvent::IO_ERROR, false, false, "Malformed setup file: " + std::string(e.what()));
    errorAction(failure.get());
    return;
  }
  // The document and the flag are set before the callback, so the owner can use the getters inside
  // it.
  s.xml = xml;
  s.loaded = true;
  if (s.onComplete) (*s.onComplete)();
}

void SetupProxy::errorAction(IOErrorEvent* e) {
  State& s = state();
  // The flag limits the fallback to one attempt: the first failure sets it and loads the
  // alternative, and a second failure finds it set and goes on to onError.
  if (!s.loadingAlternative && !s.alternativeXml.empty()) {
    s.loadingAlternative = true;
    s.xmlLoader->load(runtime::make<URLRequest>(s.alternativeXml));
    return;
  }
  if (s.onError) (*s.onError)(Ref<IOErrorEvent>(e));
}

void SetupProxy::reset() {
  State& s = state();
  // Closed before the state is dropped, so a load still running does not report into the fresh
  // state.
  if (s.xmlLoader) s.xmlLoader->close();
  s = State{};
}

}  // namespace components
