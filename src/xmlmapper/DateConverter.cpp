/*
 * Turns dates into fixed-position text and back. Both directions must agree on the layout, since
 * reading goes by offsets and ignores the separators.
 */
#include "xmlmapper/DateConverter.h"

#include "runtime/core/Conversions.h"
#include "runtime/core/Date.h"
#include "runtime/core/Error.h"

namespace xmlmapper {

bool DateConverter::canConvert(Class type) {
  return TypeRegistry::isKind(type, &runtime::Date::staticClassInfo());
}

std::string DateConverter::addLeadingZero(double number) {
  std::string text = runtime::numberToString(number);
  // Meant for numbers from 0 to 99: 7 becomes "07" and 12 stays "12".
  return text.size() == 2 ? text : "0" + text;
}

std::optional<std::string> DateConverter::toString(const runtime::Value& obj) {
  if (obj.isNullish()) return std::nullopt;
  auto* d = obj.as<runtime::Date>();
  if (!d) runtime::throwNullReference();
  // Months count from 0 in the date, so May is 4 and is written "05". Milliseconds are last and
  // need no padding: 7 is written "7" and read back as 7.
  return runtime::numberToString(d->getFullYear()) + "-" + addLeadingZero(d->getMonth() + 1) + "-" +
         addLeadingZero(d->getDate()) + " " + addLeadingZero(d->getHours()) + ":" +
         addLeadingZero(d->getMinutes()) + ":" + addLeadingZero(d->getSeconds()) + "." +
         runtime::numberToString(d->getMilliseconds());
}

runtime::Value DateConverter::fromString(const std::string& str) {
  auto field = [&](size_t at, size_t length) {
    // The check keeps substr from throwing when the text ends before the field starts.
    return runtime::toNumber(at < str.size() ? str.substr(at, length) : "");
  };
  return runtime::make<runtime::Date>(field(0, 4), field(5, 2) - 1, field(8, 2), field(11, 2),
                                      field(14, 2), field(17, 2), field(20, 3));
}

RUNTIME_DEFINE_CLASS(DateConverter, "xmlmapper::DateConverter",
                     c.base<AbstractSingleValueConverter>().factory())

}  // namespace xmlmapper
