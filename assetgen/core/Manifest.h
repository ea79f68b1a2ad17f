#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/Color.h"

namespace assetgen {

// One line of a manifest: a name followed by key=value fields, e.g.
//   plaster_1 w=120 h=48 shape=plaster color=#ff8fb8
// Getters throw std::runtime_error naming the file and line when a field is missing or malformed.
class ManifestEntry {
 public:
  ManifestEntry(std::string where, std::string name, std::map<std::string, std::string> fields)
      : where_(std::move(where)), name_(std::move(name)), fields_(std::move(fields)) {}

  const std::string& name() const { return name_; }
  bool has(const std::string& key) const { return fields_.count(key) != 0; }
  std::string text(const std::string& key) const;
  std::string text(const std::string& key, const std::string& fallback) const;
  double number(const std::string& key) const;
  double number(const std::string& key, double fallback) const;
  int integer(const std::string& key) const;
  int integer(const std::string& key, int fallback) const;
  Color color(const std::string& key) const;
  Color color(const std::string& key, const Color& fallback) const;

 private:
  [[noreturn]] void fail(const std::string& key, const std::string& problem) const;

  std::string where_;
  std::string name_;
  std::map<std::string, std::string> fields_;
};

// A text manifest: one entry a line; blank lines and lines starting with '#' are skipped.
class Manifest {
 public:
  static Manifest read(const std::filesystem::path& path);
  static Manifest parse(const std::string& text, const std::string& source);

  const std::vector<ManifestEntry>& entries() const { return entries_; }
  // Throws std::runtime_error when no entry has this name.
  const ManifestEntry& entry(const std::string& name) const;

 private:
  std::string source_;
  std::vector<ManifestEntry> entries_;
};

}  // namespace assetgen
