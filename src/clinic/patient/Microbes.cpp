/*
 * Scatters microbes over the nose and eyes of `face` and takes them away again by part. The create
 * methods hand spot offsets to place and keep the list it returns for the later removal.
 */
#include "clinic/patient/Microbes.h"

#include "clinic/patient/Pictures.h"

namespace clinic::patient {

using runtime::Ref;

RUNTIME_DEFINE_CLASS(Microbes, "clinic.patient::Microbes", c.base<runtime::Object>())

std::vector<Ref<Microbe>> Microbes::place(const engine::display::DisplayObject& at,
                                          std::initializer_list<Spot> spots) {
  std::vector<Ref<Microbe>> list;
  for (const Spot& spot : spots) {
    auto microbe = runtime::make<Microbe>();
    face->addChild(microbe.get());
    // The microbe is a child of the face, so `at` has to be placed in the face's coordinates: an
    // eye at x 50 and a spot at -10 give 40.
    microbe->setX(at.x() + spot.x);
    microbe->setY(at.y() + spot.y);
    Pictures::scale(*microbe, spot.scale);
    list.push_back(microbe);
  }
  return list;
}

void Microbes::createMicrobesInNose() {
  nose_microbes =
      place(*face->nose, {{0, 5, 0.2}, {8, 5, 0.1}, {-3, 5, 0.1}, {-2, 8, 0.15}, {10, 6, 0.2}});
}

void Microbes::createMicrobesInEye() {
  left_eye_microbes = place(*face->hit_left_eye, {{0, 10, 0.5}, {20, 10, 0.2}, {-10, 12, 0.2}});
  right_eye_microbes = place(*face->hit_right_eye, {{-10, 10, 0.5}, {10, 10, 0.2}, {-20, 10, 0.2}});
}

void Microbes::remove(const std::vector<Ref<Microbe>>& microbes) {
  for (const auto& microbe : microbes) {
    if (microbe->parent() == face.get()) face->removeChild(microbe.get());
    microbe->dispose();
  }
}

void Microbes::removeMicrobesInNose() {
  if (!nose_microbes || nose_microbes->empty()) return;
  remove(*nose_microbes);
  // The list stays set but empty, so a repeated call returns early.
  nose_microbes.emplace();
}

void Microbes::removeMicrobesInEye(const std::string& which_eye) {
  // Any name but "left" means the right eye. The list keeps its microbes, yet a second call
  // changes nothing: they have left the face, and Microbe::dispose returns early.
  const auto& list = which_eye == "left" ? left_eye_microbes : right_eye_microbes;
  if (list) remove(*list);
}

}  // namespace clinic::patient
