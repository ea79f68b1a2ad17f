/*
 * Compares two values by their text as UTF-16 and offers two shared comparators, one
 * case-sensitive and one not. The sign depends on length first and on content only when lengths
 * match.
 */
#include "syslib/comparators/StringComparator.h"

#include "runtime/core/Conversions.h"
#include "syslib/Strings.h"

namespace syslib::comparators {

int StringComparator::compare(const runtime::Value& o1, const runtime::Value& o2,
                              const runtime::Value& options) {
  // Null is refused up front; it has no place in this order.
  if (o1.isNullish() || o2.isNullish()) runtime::throwNullReference();
  std::u16string a = runtime::toUtf16(o1.toString());
  std::u16string b = runtime::toUtf16(o2.toString());
  // The setting outlives the call, also on the shared comparators.
  if (options.isBoolean()) ignoreCase = options.asBoolean();
  if (ignoreCase) {
    a = Strings::toLower(a);
    b = Strings::toLower(b);
  }
  if (a == b) return 0;
  // Equal lengths sort descending: "a" against "b" gives 1, so "b" comes first.
  if (a.size() == b.size()) return a < b ? 1 : -1;
  return a.size() > b.size() ? 1 : -1;
}

StringComparator& StringComparator::comparator() {
  static runtime::Ref<StringComparator> shared = runtime::make<StringComparator>(false);
  return *shared;
}

StringComparator& StringComparator::ignoreCaseComparator() {
  static runtime::Ref<StringComparator> shared = runtime::make<StringComparator>(true);
  return *shared;
}

RUNTIME_DEFINE_CLASS(StringComparator, "system.comparators::StringComparator",
                     c.base<runtime::Object>().implements<Comparator>().factory<bool>().variable(
                         "ignoreCase", &StringComparator::ignoreCase))

}  // namespace syslib::comparators
