#pragma once

#include <span>
#include <vector>

#include "syslib/Serializable.h"
#include "syslib/Serializer.h"

namespace syslib::serializers::esl {

// Writes any value as ECMAScript literal text and reads such text back.
class EslSerializer : public runtime::Object,
                      public virtual Serializer,
                      public virtual Serializable {
  RUNTIME_CLASS
 public:
  int prettyIndent() const override { return _prettyIndent; }
  void setPrettyIndent(int value) override { _prettyIndent = value; }
  // Edits the authorized paths of the reader's configuration.
  void removeAuthorized(std::span<const runtime::Value> values);
  runtime::Value deserialize(const std::string& source) override;
  std::string indentor() const override { return _indentor; }
  void setIndentor(const std::string& value) override { _indentor = value; }
  void addAuthorized(std::span<const runtime::Value> values);
  std::string serialize(const runtime::Value& value) override;
  bool prettyPrinting() const override { return _prettyPrinting; }
  void setPrettyPrinting(bool value) override { _prettyPrinting = value; }
  // The short banner of the notation; `indent` is not used.
  std::string toSource(int indent = 0) override;

 private:
  friend class BuiltinSerializer;
  // Raises the level for one nested value; it comes back down even when writing fails.
  class Nested {
   public:
    explicit Nested(EslSerializer& owner) : _owner(owner) { ++_owner._prettyIndent; }
    ~Nested() { --_owner._prettyIndent; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

   private:
    EslSerializer& _owner;
  };
  std::string serializeObject(const runtime::Value& value);

  bool _prettyPrinting = false;
  int _prettyIndent = 0;
  std::string _indentor = "    ";
  // The objects being written, outermost first.
  std::vector<const runtime::Object*> _writing;
};

// The package constant `esl`, shared by the whole library.
EslSerializer& esl();

}  // namespace syslib::serializers::esl
