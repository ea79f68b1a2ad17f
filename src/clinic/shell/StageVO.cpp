/*
 * Reads one stage element into plain fields: texts from its child elements, the id from an
 * attribute, and one list entry for each symptom element, in the order of the XML.
 */
#include "clinic/shell/StageVO.h"

#include "runtime/formats/XMLList.h"

namespace clinic::shell {

RUNTIME_DEFINE_CLASS(StageVO, "clinic.shell::StageVO", c.base<runtime::Object>())

StageVO::StageVO(const runtime::Ref<runtime::XML>& stage, int position) : position(position) {
  if (!stage) return;
  character = stage->child("character")->toString();
  title = stage->child("title")->toString();
  tools = stage->child("tools")->toString();
  id = stage->attribute("id");
  auto symptoms = stage->child("symptoms")->child("symptom");
  for (const auto& symptom : symptoms->items()) sympthoms.push_back(symptom->toString());
}

}  // namespace clinic::shell
