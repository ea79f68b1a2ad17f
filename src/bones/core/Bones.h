#pragma once

// Members that the skeleton engine's own classes (factory, readers, runtime) read and write but
// game code must not touch are marked "bones_internal" where they are declared.
namespace bones::core {

// Versions of the skeleton engine and of the data format its readers accept.
class Bones {
 public:
  static constexpr const char* DATA_VERSION = "2.3";
  static constexpr const char* VERSION = "2.3.1";
  static constexpr int VERSION_NUMBER = 2310;
};

}  // namespace bones::core
