/*
 * Stores a script array as a vector of values with a parallel vector of hole flags. The flags stay
 * empty until a hole appears; while in use they must match the values in length, so code that
 * moves or resizes the values does the same to the flags. The value under a hole is undefined, so
 * plain reads need no flag check. Access by name tries an index first, then "length", then other
 * names.
 */
#include "runtime/core/Array.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"

namespace runtime {

Array::Array(std::initializer_list<Value> items) : items_(items) {}
Array::Array(std::vector<Value> items) : items_(std::move(items)) {}

// Needs `items_` already at its new size and `to` within it, since the flags are sized from the
// items.
void Array::markHoles(uint32_t from, uint32_t to) {
  if (from >= to) return;
  if (holes_.empty()) holes_.assign(items_.size(), false);
  holes_.resize(items_.size(), false);
  for (uint32_t i = from; i < to; ++i) holes_[i] = true;
}

void Array::setLength(uint32_t n) {
  uint32_t old = length();
  items_.resize(n);
  if (!holes_.empty() || n > old) {
    holes_.resize(n, false);
    markHoles(old, n);
  }
}

Value Array::get(uint32_t i) const {
  return i < items_.size() ? items_[i] : Value();
}

void Array::set(uint32_t i, Value v) {
  // The largest uint is no index: the length past it would wrap to 0.
  if (i == UINT32_MAX)
    raise<RangeError>("Array index is not a positive integer (4294967295).", 1005);
  // Writing index 5 of a two-item array makes the length 6 and flags 2 to 5 as holes; the flag of
  // 5 is cleared below.
  if (i >= items_.size()) setLength(i + 1);
  items_[i] = std::move(v);
  if (!holes_.empty()) holes_[i] = false;
}

uint32_t Array::push(Value v) {
  items_.push_back(std::move(v));
  if (!holes_.empty()) holes_.push_back(false);
  return length();
}

Value Array::pop() {
  if (items_.empty()) return Value();
  Value v = std::move(items_.back());
  items_.pop_back();
  if (!holes_.empty()) holes_.pop_back();
  return v;
}

Value Array::shift() {
  if (items_.empty()) return Value();
  Value v = std::move(items_.front());
  items_.erase(items_.begin());
  if (!holes_.empty()) holes_.erase(holes_.begin());
  return v;
}

uint32_t Array::unshift(Value v) {
  items_.insert(items_.begin(), std::move(v));
  if (!holes_.empty()) holes_.insert(holes_.begin(), false);
  return length();
}

// Maps a relative position to 0..length, so the result may be the end itself. For length 5, -2
// gives 3, -9 gives 0 and 7 gives 5.
uint32_t Array::clampIndex(double rel) const {
  double len = length();
  if (std::isnan(rel)) return 0;
  rel = std::trunc(rel);
  double i = rel < 0 ? std::max(len + rel, 0.0) : std::min(rel, len);
  return static_cast<uint32_t>(i);
}

Ref<Array> Array::splice(double start, double deleteCount, std::span<const Value> insert) {
  uint32_t from = clampIndex(start);
  double count = std::isnan(deleteCount) ? 0 : std::trunc(deleteCount);
  // `from` is at most the length, so the subtraction cannot wrap. With length 5, start 3 and count
  // 10, n is 2; a negative count removes nothing.
  uint32_t n = static_cast<uint32_t>(std::clamp(count, 0.0, static_cast<double>(length() - from)));
  auto removed = make<Array>(std::vector<Value>(items_.begin() + from, items_.begin() + from + n));
  items_.erase(items_.begin() + from, items_.begin() + from + n);
  items_.insert(items_.begin() + from, insert.begin(), insert.end());
  if (!holes_.empty()) {
    holes_.erase(holes_.begin() + from, holes_.begin() + from + n);
    holes_.insert(holes_.begin() + from, insert.size(), false);
  }
  return removed;
}

Ref<Array> Array::slice(double start, double end) const {
  uint32_t from = clampIndex(start), to = clampIndex(end);
  if (to < from) to = from;
  return make<Array>(std::vector<Value>(items_.begin() + from, items_.begin() + to));
}

Ref<Array> Array::concat(std::span<const Value> more) const {
  auto out = make<Array>(items_);
  for (const Value& v : more) {
    // Arrays are flattened one level: an array inside `a` is pushed as a single item.
    if (auto* a = v.as<Array>()) {
      for (const Value& item : a->items_) out->push(item);
    } else {
      out->push(v);
    }
  }
  return out;
}

// Holes are skipped, so a search for undefined finds only an assigned undefined.
int Array::indexOf(const Value& v, int fromIndex) const {
  uint32_t from = clampIndex(fromIndex);
  for (uint32_t i = from; i < length(); ++i)
    if (!isHole(i) && items_[i].strictEquals(v)) return static_cast<int>(i);
  return -1;
}

int Array::lastIndexOf(const Value& v) const {
  for (uint32_t i = length(); i-- > 0;)
    if (!isHole(i) && items_[i].strictEquals(v)) return static_cast<int>(i);
  return -1;
}

std::string Array::join(std::string_view separator) const {
  std::string out;
  for (uint32_t i = 0; i < length(); ++i) {
    if (i) out += separator;
    // Null, undefined and holes add no text but keep their separators: 1, null, 3 joins to "1,,3".
    if (!items_[i].isNullish()) out += items_[i].toString();
  }
  return out;
}

void Array::reverse() {
  std::reverse(items_.begin(), items_.end());
  std::reverse(holes_.begin(), holes_.end());
}

void Array::sort(const std::function<double(const Value&, const Value&)>& compare) {
  auto less = [&](const Value& a, const Value& b) {
    // Undefined is placed here, so the comparator never receives it.
    if (a.isUndefined() || b.isUndefined()) return !a.isUndefined() && b.isUndefined();
    if (compare) return compare(a, b) < 0;
    return a.toString() < b.toString();
  };
  // A bottom-up merge sort on a copy: std::merge stays in bounds whatever a comparator answers
  // (std::stable_sort does not, and script comparators may be inconsistent, e.g. random), the
  // items stay whole when the comparator throws, and a comparator may change the array.
  std::vector<Value> work = items_, merged(items_.size());
  for (size_t width = 1; width < work.size(); width *= 2) {
    for (size_t lo = 0; lo < work.size(); lo += 2 * width) {
      // Both bounds are capped at the size. With 5 items and width 2, the last run (item 4) has no
      // partner and merges with an empty run, which just carries it over.
      size_t mid = std::min(lo + width, work.size()), hi = std::min(lo + 2 * width, work.size());
      std::merge(work.begin() + lo, work.begin() + mid, work.begin() + mid, work.begin() + hi,
                 merged.begin() + lo, less);
    }
    work.swap(merged);
  }
  items_ = std::move(work);
  holes_.clear();  // holes sort to the end as undefined
}

int64_t Array::indexOfName(std::string_view name) {
  // Only the canonical spelling is an index: "7" is, "07" is an ordinary name. The ten-digit limit
  // also keeps the sum well inside int64_t.
  if (name.empty() || name.size() > 10 || (name.size() > 1 && name[0] == '0')) return -1;
  int64_t v = 0;
  for (char ch : name) {
    if (ch < '0' || ch > '9') return -1;
    v = v * 10 + (ch - '0');
  }
  return v < 4294967295LL ? v : -1;
}

Value Array::getProperty(std::string_view name) {
  int64_t i = indexOfName(name);
  if (i >= 0) return get(static_cast<uint32_t>(i));
  if (name == "length") return length();
  // Named properties come before methods, so a value set under "push" hides the method. An unknown
  // name reads as undefined.
  if (named_ && named_->has(name)) return named_->get(name);
  if (classInfo().findMethod(name)) return Object::getProperty(name);
  return Value();
}

void Array::setProperty(std::string_view name, const Value& value) {
  int64_t i = indexOfName(name);
  if (i >= 0) return set(static_cast<uint32_t>(i), value);
  if (name == "length") return setLength(value.toUint32());
  if (!named_) named_ = make<DynamicObject>();
  named_->set(name, value);
}

const DynamicObject::Entries& Array::namedProperties() const {
  static const DynamicObject::Entries none;
  return named_ ? named_->entries() : none;
}

bool Array::hasProperty(std::string_view name) const {
  int64_t i = indexOfName(name);
  if (i >= 0) return hasIndex(static_cast<uint32_t>(i));
  return name == "length" || (named_ && named_->has(name)) || Object::hasProperty(name);
}

bool Array::deleteProperty(std::string_view name) {
  int64_t i = indexOfName(name);
  if (i < 0) return named_ && named_->remove(name);
  if (i >= length()) return false;
  // The length and the later items stay as they are; the value is reset because get() does not
  // consult the flags.
  items_[static_cast<size_t>(i)] = Value();
  markHoles(static_cast<uint32_t>(i), static_cast<uint32_t>(i) + 1);
  return true;
}

// factory() lists no argument types, so constructing through the class ignores the arguments and
// gives an empty array.
RUNTIME_DEFINE_CLASS(Array, "Array",
                     c.base<Object>()
                         .dynamic()
                         .factory()
                         .method("push", &Array::push)
                         .method("pop", &Array::pop)
                         .method("shift", &Array::shift)
                         .method("unshift", &Array::unshift))
const ClassInfo& Array::classInfo() const {
  return staticClassInfo();
}

}  // namespace runtime
