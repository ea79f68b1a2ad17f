/*
 * Converts JSON text to runtime values and back. Parsing feeds the events of nlohmann's SAX parser
 * to a builder that keeps the open containers on its own stack and attaches each new value to the
 * innermost one. Writing recurses through the values and appends to a single string, with the
 * stack of enclosing objects serving to detect cycles. Both directions stop at the same nesting
 * limit.
 */
#include "runtime/formats/JSON.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"

namespace runtime {

namespace {

// Nesting deeper than this is refused rather than risking the native stack.
constexpr size_t kMaxDepth = 1000;

[[noreturn]] void stackOverflow() {
  raise<Error>("Stack overflow occurred.", 1023);
}

// Builds values straight from the parser's events, so that deep nesting costs no native stack.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return add(runtime::null); }
  bool boolean(bool b) override { return add(b); }
  bool number_integer(number_integer_t v) override { return add(static_cast<double>(v)); }
  // Numbers are held as doubles, so large integers lose precision: 9007199254740993 becomes
  // 9007199254740992.
  bool number_unsigned(number_unsigned_t v) override { return add(static_cast<double>(v)); }
  bool number_float(number_float_t v, const string_t&) override { return add(v); }
  bool string(string_t& s) override { return add(std::move(s)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return open(make<DynamicObject>(), nullptr); }
  bool key(string_t& k) override {
    // Kept in the object's own frame until its value arrives, so nested objects with keys of their
    // own do not disturb it.
    frames_.back().key = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(nullptr, make<Array>()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

  const Value& result() const { return result_; }
  bool tooDeep() const { return tooDeep_; }

 private:
  struct Frame {
    Ref<DynamicObject> object;
    Ref<Array> array;
    std::string key;
  };

  // With no container open, the value is the top-level result; otherwise it joins the innermost
  // container, under the key last seen if that is an object.
  bool add(Value v) {
    if (frames_.empty())
      result_ = std::move(v);
    else if (Frame& f = frames_.back(); f.array)
      f.array->push(std::move(v));
    else
      f.object->set(f.key, std::move(v));
    return true;
  }
  bool open(Ref<DynamicObject> object, Ref<Array> array) {
    // 1000 open containers are allowed and the next is refused. Returning false stops the parser,
    // and the flag tells parse why.
    if (frames_.size() >= kMaxDepth) {
      tooDeep_ = true;
      return false;
    }
    // Attached to its parent while still empty and filled later through the frame. It must happen
    // before the push, or the container would be added to itself. For {"a":[1]} the array is set
    // under "a", then 1 is pushed into it.
    add(object ? Value(object) : Value(array));
    frames_.push_back({std::move(object), std::move(array), {}});
    return true;
  }
  bool close() {
    frames_.pop_back();
    return true;
  }

  std::vector<Frame> frames_;
  Value result_;
  bool tooDeep_ = false;
};

void appendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

class Stringifier {
 public:
  std::string text;

  // Appends the JSON form of `v`; false (and nothing appended) when it has none.
  bool append(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Undefined:
        return false;
      case Value::Kind::Null:
        text += "null";
        return true;
      case Value::Kind::Boolean:
        text += v.asBoolean() ? "true" : "false";
        return true;
      case Value::Kind::Number:
        text += std::isfinite(v.asNumber()) ? numberToString(v.asNumber()) : "null";
        return true;
      case Value::Kind::String:
        appendQuoted(text, v.asString());
        return true;
      case Value::Kind::Object:
        return appendObject(*v.asObject());
    }
    return false;
  }

 private:
  // Appends nothing and returns false for a function, which lets the caller choose between leaving
  // it out and writing null.
  bool appendObject(Object& o) {
    if (dynamic_cast<Function*>(&o)) return false;
    // The path holds just the objects being written now, not those already finished, so the same
    // object may appear twice side by side; a cycle is an object inside itself.
    if (std::find(path_.begin(), path_.end(), &o) != path_.end())
      raise<TypeError>("Cyclic structure cannot be converted to JSON string.", 1129);
    if (path_.size() >= kMaxDepth) stackOverflow();
    path_.push_back(&o);
    if (auto* a = dynamic_cast<Array*>(&o)) {
      text += '[';
      for (uint32_t i = 0; i < a->length(); ++i) {
        if (i) text += ',';
        // A null keeps the later elements at their indexes: 1, undefined, 3 becomes [1,null,3].
        if (!append(a->get(i))) text += "null";
      }
      text += ']';
    } else if (auto* d = dynamic_cast<DynamicObject*>(&o)) {
      appendMembers(d->entries());
    } else {
      appendMembers(readableProperties(o));
    }
    path_.pop_back();
    return true;
  }

  void appendMembers(std::span<const DynamicObject::Entry> members) {
    text += '{';
    bool first = true;
    for (const auto& [key, value] : members) {
      // The comma and key are written before it is known whether the value has a JSON form, and
      // are cut off again if not. With `a` undefined and `b` 2, the text goes back to "{" and
      // `first` stays true, giving {"b":2} without a stray comma.
      size_t mark = text.size();
      if (!first) text += ',';
      appendQuoted(text, key);
      text += ':';
      if (append(value))
        first = false;
      else
        text.resize(mark);
    }
    text += '}';
  }

  // The properties with a getter of the object's class and its bases, base classes first.
  static std::vector<DynamicObject::Entry> readableProperties(Object& o) {
    // Collected from the object's class up to its root, then walked in reverse to put the base
    // properties first.
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = &o.classInfo(); c; c = c->base()) chain.push_back(c);
    std::vector<DynamicObject::Entry> members;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      for (const PropertyInfo& p : (*it)->declaredProperties())
        if (p.get) members.emplace_back(p.name, p.get(&o));
    return members;
  }

  // The objects from the top-level one down to the one being written; not owned, and popped when
  // an object is finished.
  std::vector<const Object*> path_;
};

}  // namespace

Value JSON::parse(std::string_view text) {
  ValueBuilder builder;
  if (!nlohmann::json::sax_parse(text, &builder)) {
    // Asked first, because the parser returns false both for malformed text and for a builder that
    // refused to go deeper.
    if (builder.tooDeep()) stackOverflow();
    raise<SyntaxError>("Invalid JSON parse input.", 1132);
  }
  return builder.result();
}

std::string JSON::stringify(const Value& value) {
  Stringifier s;
  if (!s.append(value)) return "null";
  return std::move(s.text);
}

std::string JSON::quote(std::string_view s) {
  std::string out;
  appendQuoted(out, s);
  return out;
}

}  // namespace runtime
