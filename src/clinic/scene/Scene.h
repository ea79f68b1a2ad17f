#pragma once

#include "clinic/scene/Registered.h"

namespace clinic::patient {
class Child;
class BodyDentist;
class BodyRentgen;
class BodyCold;
}  // namespace clinic::patient
namespace clinic::table {
class HoneyTable;
class SplinterTable;
class MushromTable;
class DentistTable;
class RentgenTable;
class ColdTable;
}  // namespace clinic::table

namespace clinic::scene {

class ChildScene;

// The registry through which the parts of a visit reach one another. Each field is written by
// the constructor of its object; the visit's teardown clears them all (`clear`), so no disposed
// object of an earlier visit stays reachable.
class Scene {
 public:
  Scene() = delete;

  static inline Registered<table::HoneyTable> honeyTable;
  static inline Registered<table::SplinterTable> splinterTable;
  static inline Registered<patient::Child> child;
  static inline Registered<ChildScene> childScene;
  static inline Registered<table::MushromTable> mushroomTable;
  static inline Registered<table::DentistTable> dentistTable;
  static inline Registered<patient::BodyDentist> dentistBody;
  static inline Registered<table::RentgenTable> rentgenTable;
  static inline Registered<patient::BodyRentgen> rentgenBody;
  static inline Registered<table::ColdTable> coldTable;
  static inline Registered<patient::BodyCold> coldBody;

  static void clear();
};

}  // namespace clinic::scene
