/*
 * Maps blend-mode names to small numbers and those numbers to pairs of GPU blend factors. A name
 * becomes a number through a list that only grows, and the number then indexes one of two tables,
 * chosen by the kind of alpha. Registering a mode numbers its name first and then fills the
 * tables. List and tables are built on first use and shared by all callers.
 */
#include "engine/display/BlendMode.h"

#include <deque>
#include <map>
#include <vector>

#include "runtime/core/Error.h"

namespace engine::display {

namespace {

using platform::gpu::BlendFactor;
using Pair = std::array<BlendFactor, 2>;

// Names by number; a deque keeps the references `name` hands out valid as it grows.
struct Names {
  std::deque<std::string> byId{BlendMode::AUTO, BlendMode::NONE,     BlendMode::NORMAL,
                               BlendMode::ADD,  BlendMode::MULTIPLY, BlendMode::SCREEN,
                               BlendMode::ERASE};
  std::map<std::string, BlendModeId, std::less<>> ids;
  Names() {
    // The position is the number, so the list above must keep the order of BlendModeId: "multiply"
    // at index 4 gets BlendModeId::MULTIPLY.
    for (size_t i = 0; i < byId.size(); ++i) ids.emplace(byId[i], static_cast<BlendModeId>(i));
  }
};

Names& names() {
  static Names n;
  return n;
}

// Entries by mode number; index 0: straight alpha, index 1: premultiplied alpha.
using Table = std::vector<std::optional<BlendMode::Entry>>;

BlendMode::Entry entry(BlendFactor source, BlendFactor destination) {
  const auto& factorNames = platform::gpu::Context3DBlendFactor::names;
  return {{factorNames.name(source), factorNames.name(destination)}, Pair{source, destination}};
}

std::array<Table, 2>& tables() {
  using F = BlendFactor;
  // In the order of BlendModeId, from NONE; AUTO has no entry.
  static std::array<Table, 2> t{
      Table{std::nullopt, entry(F::ONE, F::ZERO), entry(F::SOURCE_ALPHA, F::ONE_MINUS_SOURCE_ALPHA),
            entry(F::SOURCE_ALPHA, F::DESTINATION_ALPHA),
            entry(F::DESTINATION_COLOR, F::ONE_MINUS_SOURCE_ALPHA), entry(F::SOURCE_ALPHA, F::ONE),
            entry(F::ZERO, F::ONE_MINUS_SOURCE_ALPHA)},
      Table{std::nullopt, entry(F::ONE, F::ZERO), entry(F::ONE, F::ONE_MINUS_SOURCE_ALPHA),
            entry(F::ONE, F::ONE), entry(F::DESTINATION_COLOR, F::ONE_MINUS_SOURCE_ALPHA),
            entry(F::ONE, F::ONE_MINUS_SOURCE_COLOR), entry(F::ZERO, F::ONE_MINUS_SOURCE_ALPHA)}};
  return t;
}

// Fills the gap with empty entries when the table is too short: mode 9 on a table of 7 resizes it
// to 10, leaving 7 and 8 empty. Growing can move the entries, which ends references handed out by
// lookup.
std::optional<BlendMode::Entry>& slot(Table& table, BlendModeId mode) {
  const auto index = static_cast<size_t>(mode);
  if (table.size() <= index) table.resize(index + 1);
  return table[index];
}

}  // namespace

BlendModeId BlendMode::id(std::string_view name) {
  Names& n = names();
  auto it = n.ids.find(name);
  if (it != n.ids.end()) return it->second;
  const auto mode = static_cast<BlendModeId>(n.byId.size());
  n.byId.emplace_back(name);
  n.ids.emplace(n.byId.back(), mode);
  return mode;
}

const std::string& BlendMode::name(BlendModeId mode) {
  return names().byId[static_cast<size_t>(mode)];
}

const BlendMode::Factors& BlendMode::getBlendFactors(const std::string& mode,
                                                     bool premultipliedAlpha) {
  // A name not seen before is numbered by id even though lookup then raises.
  return lookup(id(mode), premultipliedAlpha).names;
}

const BlendMode::Entry& BlendMode::lookup(BlendModeId mode, bool premultipliedAlpha) {
  const Table& table = tables()[premultipliedAlpha ? 1 : 0];
  const auto index = static_cast<size_t>(mode);
  // An index past the end is a name numbered but not registered; an empty entry is "auto" or a gap
  // left by slot.
  if (index >= table.size() || !table[index])
    runtime::raise<runtime::ArgumentError>("Invalid blend mode");
  return *table[index];
}

void BlendMode::registerMode(const std::string& name, const std::string& sourceFactor,
                             const std::string& destFactor, bool premultipliedAlpha) {
  const auto& factorNames = platform::gpu::Context3DBlendFactor::names;
  Entry value{{sourceFactor, destFactor}, std::nullopt};
  const auto source = factorNames.find(sourceFactor);
  const auto destination = factorNames.find(destFactor);
  // Factors stay unset unless both names are known; the entry is stored with its names either way.
  if (source && destination) value.factors = Pair{*source, *destination};
  const BlendModeId mode = id(name);
  slot(tables()[premultipliedAlpha ? 1 : 0], mode) = value;
  auto& other = slot(tables()[premultipliedAlpha ? 0 : 1], mode);
  if (!other) other = value;
}

}  // namespace engine::display
