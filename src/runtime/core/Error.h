#pragma once

#include <exception>
#include <string>

#include "runtime/core/Object.h"
#include "runtime/core/Value.h"

namespace runtime {

// The script's Error: a message, a numeric id and the text of the call stack when it was made.
class Error : public Object {
 public:
  explicit Error(std::string message = "", int errorID = 0);

  const std::string& message() const { return message_; }
  void setMessage(std::string m) { message_ = std::move(m); }
  int errorID() const { return errorID_; }
  // The kind's name: "Error", "TypeError", ...; a subclass may rename its instances.
  virtual std::string name() const { return name_.empty() ? defaultName() : name_; }
  void setName(std::string n) { name_ = std::move(n); }
  std::string getStackTrace() const;
  std::string toString() const override;
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClassInfo();

 protected:
  virtual std::string defaultName() const { return "Error"; }

 private:
  std::string message_;
  std::string name_;
  int errorID_;
};

#define RUNTIME_ERROR_KIND(Kind, Base)                         \
  class Kind : public Base {                                   \
   public:                                                     \
    using Base::Base;                                          \
    const ClassInfo& classInfo() const override;               \
    static const ClassInfo& staticClassInfo();                 \
                                                               \
   protected:                                                  \
    std::string defaultName() const override { return #Kind; } \
  };

RUNTIME_ERROR_KIND(ArgumentError, Error)
RUNTIME_ERROR_KIND(RangeError, Error)
RUNTIME_ERROR_KIND(TypeError, Error)
RUNTIME_ERROR_KIND(ReferenceError, Error)
RUNTIME_ERROR_KIND(IllegalOperationError, Error)
RUNTIME_ERROR_KIND(IOError, Error)
RUNTIME_ERROR_KIND(EOFError, IOError)
RUNTIME_ERROR_KIND(SecurityError, Error)
RUNTIME_ERROR_KIND(SyntaxError, Error)
RUNTIME_ERROR_KIND(URIError, Error)
#undef RUNTIME_ERROR_KIND

// The C++ exception that carries any thrown value, usually an Error.
class Exception : public std::exception {
 public:
  explicit Exception(Value thrown);
  const Value& value() const { return value_; }
  // The thrown Error, or null when something else was thrown.
  Error* error() const { return value_.as<Error>(); }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  Value value_;
  std::string text_;
};

// Throws a new error of kind E.
template <class E = Error>
[[noreturn]] void raise(std::string message, int errorID = 0) {
  throw Exception(Value(make<E>(std::move(message), errorID)));
}

// The message of a caught exception of any kind, for logs.
std::string describeException(const std::exception& e);

}  // namespace runtime
