/*
 * Turns inventory text into two lists, single names and expanded frame sequences, each entry
 * tagged with its file and line for later messages. The folder reader picks and sorts the files,
 * then feeds them to the same parser, which only appends, so the results of several files add up.
 * The first malformed line throws and ends the reading.
 */
#include "check/Inventory.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/Files.h"

namespace assetgen::check {

namespace {

const std::set<std::string> kSets{"menu", "common", "character", "audio", "fonts", "file"};

// "0001-0012" -> 0001 ... 0012; "eye0001-eye0013" -> eye0001 ... eye0013; anything else as is.
std::vector<std::string> expandFrames(const std::string& token, const std::string& where) {
  const size_t dash = token.find('-');
  if (dash == std::string::npos) return {token};
  const std::string first = token.substr(0, dash), last = token.substr(dash + 1);
  // Splits the first end into prefix and number: eye0001 gives a prefix of 3 characters and a
  // width of 4. With no non-digit at all, npos + 1 wraps to 0 and the prefix is empty. The second
  // end must have the same length, the same prefix and only digits after it, so a dash in any
  // other token throws.
  const size_t digits = first.find_last_not_of("0123456789") + 1;
  const size_t width = first.size() - digits;
  if (width == 0 || last.size() != first.size() || last.compare(0, digits, first, 0, digits) != 0 ||
      last.find_last_not_of("0123456789") + 1 != digits) {
    throw std::runtime_error(where + ": bad frame range " + token);
  }
  const int from = std::stoi(first.substr(digits)), to = std::stoi(last.substr(digits));
  if (to < from) throw std::runtime_error(where + ": empty frame range " + token);
  std::vector<std::string> frames;
  for (int i = from; i <= to; ++i) {
    std::string number = std::to_string(i);
    // Pads back to the written width: 7 at width 4 gets three zeros. The min keeps the unsigned
    // subtraction from wrapping.
    number.insert(0, width - std::min(width, number.size()), '0');
    frames.push_back(first.substr(0, digits) + number);
  }
  return frames;
}

}  // namespace

void Inventory::parse(const std::string& text, const std::string& source) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string where = source + ":" + std::to_string(number);
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty() || words[0][0] == '#') continue;
    if (words[0] == "sequence") {
      if (words.size() < 4 || !kSets.count(words[1])) {
        throw std::runtime_error(where + ": expected: sequence <set> <prefix> <frame>...");
      }
      Sequence sequence{words[1], words[2], {}, where};
      for (size_t i = 3; i < words.size(); ++i) {
        for (const std::string& frame : expandFrames(words[i], where)) {
          sequence.frames.push_back(words[2] + frame);
        }
      }
      sequences_.push_back(std::move(sequence));
    } else if (words.size() >= 2 && kSets.count(words[0])) {
      // A name runs to the end of the line: some sound names hold blanks.
      const size_t start = line.find_first_not_of(" \t", line.find(words[0]) + words[0].size());
      // getline leaves the carriage return of a CRLF file on the line, so it is cut here.
      const size_t end = line.find_last_not_of(" \t\r");
      names_.push_back({words[0], line.substr(start, end + 1 - start), where});
    } else {
      throw std::runtime_error(where + ": expected: <set> <name>, or a sequence line");
    }
  }
}

Inventory Inventory::readFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("inventory") && entry.path().extension() == ".txt") {
      files.push_back(entry.path());
    }
  }
  // directory_iterator promises no order; sorting keeps the entries, and so the messages, in the
  // same order on each run.
  std::sort(files.begin(), files.end());
  Inventory inventory;
  for (const auto& file : files) inventory.parse(readFile(file), file.filename().string());
  return inventory;
}

}  // namespace assetgen::check
