/*
 * Parses a line-based text manifest into entries and converts their fields on demand.
 * Manifest::parse stores field values as plain strings, so a malformed number or colour throws
 * only when a getter asks for it. The typed getters build on one another: integer on number, and
 * number and color on text. Their errors go through fail, which adds the source and line recorded
 * during parsing.
 */
#include "core/Manifest.h"

#include <sstream>
#include <stdexcept>

#include "core/Files.h"

namespace assetgen {

std::string ManifestEntry::text(const std::string& key) const {
  const auto it = fields_.find(key);
  if (it == fields_.end()) fail(key, "is missing");
  return it->second;
}

// The fallback, here and in the typed overloads, covers an absent key only; a present but
// malformed value still throws.
std::string ManifestEntry::text(const std::string& key, const std::string& fallback) const {
  return has(key) ? text(key) : fallback;
}

double ManifestEntry::number(const std::string& key) const {
  const std::string value = text(key);
  size_t used = 0;
  double result = 0;
  try {
    result = std::stod(value, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // `used` is where stod stopped, so trailing characters are refused: "12px" gives 2 against a
  // size of 4.
  if (used == 0 || used != value.size()) fail(key, "is not a number: " + value);
  return result;
}

double ManifestEntry::number(const std::string& key, double fallback) const {
  return has(key) ? number(key) : fallback;
}

int ManifestEntry::integer(const std::string& key) const {
  const double value = number(key);
  if (value != double(int(value))) fail(key, "is not a whole number");
  return int(value);
}

int ManifestEntry::integer(const std::string& key, int fallback) const {
  return has(key) ? integer(key) : fallback;
}

Color ManifestEntry::color(const std::string& key) const {
  // Only the parse error is caught and reworded; the runtime_error text() throws for a missing key
  // passes through unchanged.
  try {
    return Color::parse(text(key));
  } catch (const std::invalid_argument& error) {
    fail(key, error.what());
  }
}

Color ManifestEntry::color(const std::string& key, const Color& fallback) const {
  return has(key) ? color(key) : fallback;
}

void ManifestEntry::fail(const std::string& key, const std::string& problem) const {
  throw std::runtime_error(where_ + ": " + name_ + ": field '" + key + "' " + problem);
}

Manifest Manifest::read(const std::filesystem::path& path) {
  return parse(readFile(path), path.string());
}

Manifest Manifest::parse(const std::string& text, const std::string& source) {
  Manifest manifest;
  manifest.source_ = source;
  std::istringstream lines(text);
  std::string line;
  // Skipped lines still advance `number`, so messages match the line in the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string name;
    if (!(words >> name) || name[0] == '#') continue;
    const std::string where = source + ":" + std::to_string(number);
    std::map<std::string, std::string> fields;
    for (std::string word; words >> word;) {
      const size_t equals = word.find('=');
      // The first '=' splits the word: "a=b=c" stores "b=c" under "a", "a=" stores an empty value,
      // and "=b" is refused. Words end at whitespace, so a value cannot contain spaces.
      if (equals == std::string::npos || equals == 0) {
        throw std::runtime_error(where + ": expected key=value, got \"" + word + "\"");
      }
      // A repeated key keeps its last value.
      fields[word.substr(0, equals)] = word.substr(equals + 1);
    }
    manifest.entries_.emplace_back(where, name, std::move(fields));
  }
  return manifest;
}

// With duplicate names the first entry wins. The reference points into this manifest's own vector.
const ManifestEntry& Manifest::entry(const std::string& name) const {
  for (const ManifestEntry& entry : entries_) {
    if (entry.name() == name) return entry;
  }
  throw std::runtime_error(source_ + ": no entry named " + name);
}

}  // namespace assetgen
