/*
 * Builds the text of script errors and defines the class information of each error kind. Exception
 * carries a thrown value through C++ and converts it to text once, at construction, so what() can
 * return a stored string without throwing. Changing an error after it was thrown therefore alters
 * toString but not what().
 */
#include "runtime/core/Error.h"

#include "runtime/core/ClassInfo.h"

namespace runtime {

Error::Error(std::string message, int errorID) : message_(std::move(message)), errorID_(errorID) {}

std::string Error::toString() const {
  // An empty name, whether never set or set to "", falls back to the kind's defaultName.
  std::string text = name();
  // A TypeError with id 1009 and message "x" gives "TypeError: Error #1009: x". With id 0 the
  // number is left out, and if the message is empty as well only the name remains.
  std::string m = errorID_ != 0 ? "Error #" + std::to_string(errorID_) + ": " + message_ : message_;
  if (!m.empty()) text += ": " + m;
  return text;
}

std::string Error::getStackTrace() const {
  // Built on each call from the current name and message; the frame line is fixed text.
  return toString() + "\n\tat <native>";
}

RUNTIME_DEFINE_CLASS(Error, "Error",
                     c.base<Object>()
                         .factory<std::string, int>()
                         .accessor("message", &Error::message, &Error::setMessage)
                         .accessor("errorID", &Error::errorID)
                         .accessor("name", &Error::name, &Error::setName)
                         .method("getStackTrace", &Error::getStackTrace)
                         .method("toString", &Error::toString))
const ClassInfo& Error::classInfo() const {
  return staticClassInfo();
}

// Base must match the base given to the kind in Error.h, or the registered hierarchy would differ
// from the C++ one.
#define RUNTIME_DEFINE_ERROR(Kind, qualifiedName, Base)                                 \
  RUNTIME_DEFINE_CLASS(Kind, qualifiedName, c.base<Base>().factory<std::string, int>()) \
  const ClassInfo& Kind::classInfo() const {                                            \
    return staticClassInfo();                                                           \
  }

RUNTIME_DEFINE_ERROR(ArgumentError, "ArgumentError", Error)
RUNTIME_DEFINE_ERROR(RangeError, "RangeError", Error)
RUNTIME_DEFINE_ERROR(TypeError, "TypeError", Error)
RUNTIME_DEFINE_ERROR(ReferenceError, "ReferenceError", Error)
RUNTIME_DEFINE_ERROR(SecurityError, "SecurityError", Error)
RUNTIME_DEFINE_ERROR(SyntaxError, "SyntaxError", Error)
RUNTIME_DEFINE_ERROR(URIError, "URIError", Error)
RUNTIME_DEFINE_ERROR(IllegalOperationError, "runtime.errors::IllegalOperationError", Error)
RUNTIME_DEFINE_ERROR(IOError, "runtime.errors::IOError", Error)
RUNTIME_DEFINE_ERROR(EOFError, "runtime.errors::EOFError", IOError)

Exception::Exception(Value thrown) : value_(std::move(thrown)), text_(value_.toString()) {}

std::string describeException(const std::exception& e) {
  return e.what();
}

}  // namespace runtime
