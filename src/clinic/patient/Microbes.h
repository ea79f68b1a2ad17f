#pragma once

#include <optional>
#include <string>
#include <vector>

#include "clinic/patient/Face.h"
#include "clinic/patient/Microbe.h"

namespace clinic::patient {

// Puts little microbes in the patient's nose and eyes and takes them away again.
class Microbes : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit Microbes(runtime::Ref<Face> face) : face(std::move(face)) {}

  void createMicrobesInNose();
  void createMicrobesInEye();
  void removeMicrobesInNose();
  // "left" picks the left eye; any other value the right one.
  void removeMicrobesInEye(const std::string& which_eye);

  runtime::Ref<Face> face;
  std::optional<std::vector<runtime::Ref<Microbe>>> left_eye_microbes;
  std::optional<std::vector<runtime::Ref<Microbe>>> right_eye_microbes;
  std::optional<std::vector<runtime::Ref<Microbe>>> nose_microbes;

 private:
  struct Spot {
    double x, y, scale;
  };
  std::vector<runtime::Ref<Microbe>> place(const engine::display::DisplayObject& at,
                                           std::initializer_list<Spot> spots);
  void remove(const std::vector<runtime::Ref<Microbe>>& microbes);
};

}  // namespace clinic::patient
