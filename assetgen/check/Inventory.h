#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen::check {

// The names the game loads, read from assets/inventory*.txt (format described in
// assets/inventory.txt).
class Inventory {
 public:
  struct Name {
    std::string set;
    std::string name;
    std::string where;  // file:line, for messages
  };
  struct Sequence {
    std::string set;
    std::string prefix;
    std::vector<std::string> frames;  // full region names in play order
    std::string where;
  };

  // Reads every inventory*.txt of the folder; throws std::runtime_error on a malformed line.
  static Inventory readFolder(const std::filesystem::path& folder);
  void parse(const std::string& text, const std::string& source);

  const std::vector<Name>& names() const { return names_; }
  const std::vector<Sequence>& sequences() const { return sequences_; }

 private:
  std::vector<Name> names_;
  std::vector<Sequence> sequences_;
};

}  // namespace assetgen::check
