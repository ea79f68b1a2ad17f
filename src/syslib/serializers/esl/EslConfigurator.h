#pragma once

#include <span>

#include "syslib/Configurator.h"

namespace syslib::serializers::esl {

// The settings of the esl reader.
class EslConfigurator : public Configurator {
  RUNTIME_CLASS
 public:
  explicit EslConfigurator(const runtime::Value& config = runtime::null) : Configurator(config) {}

  bool security() const { return flag("security"); }
  void setSecurity(bool value) { _config->set("security", value); }
  bool compress() const { return flag("compress"); }
  // Compressed text is the compact layout: pretty printing is its opposite.
  void setCompress(bool value);
  void addAuthorized(std::span<const runtime::Value> paths);
  bool copyObjectByValue() const { return flag("copyObjectByValue"); }
  void setCopyObjectByValue(bool value) { _config->set("copyObjectByValue", value); }
  bool autoAddScopePath() const { return flag("autoAddScopePath"); }
  void setAutoAddScopePath(bool value) { _config->set("autoAddScopePath", value); }
  bool verbose() const { return flag("verbose"); }
  void setVerbose(bool value) { _config->set("verbose", value); }
  runtime::Value undefineable() const { return _config->get("undefineable"); }
  void setUndefineable(runtime::Value value) { _config->set("undefineable", value); }
  // Null when the setting holds null; another kind of value is a coercion error.
  runtime::Ref<runtime::Array> authorized() const;
  void setAuthorized(runtime::Ref<runtime::Array> value) { _config->set("authorized", value); }
  void removeAuthorized(std::span<const runtime::Value> paths);
  bool strictMode() const { return flag("strictMode"); }
  void setStrictMode(bool value) { _config->set("strictMode", value); }
  bool arrayIndexAsBracket() const { return flag("arrayIndexAsBracket"); }
  void setArrayIndexAsBracket(bool value) { _config->set("arrayIndexAsBracket", value); }
  bool allowFunctionCall() const { return flag("allowFunctionCall"); }
  void setAllowFunctionCall(bool value) { _config->set("allowFunctionCall", value); }

  // The authorized list when the setting holds an array, else null.
  runtime::Array* getAuthorizedList() const {
    return _config->get("authorized").as<runtime::Array>();
  }

 private:
  bool flag(const char* name) const { return _config->get(name).toBoolean(); }
};

// The package variable `config` of the esl package, with the reader's defaults.
EslConfigurator& config();

}  // namespace syslib::serializers::esl
